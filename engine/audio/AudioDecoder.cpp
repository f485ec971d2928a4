/*
 * Decodes the best audio stream of a file into interleaved 16-bit samples at the requested rate
 * and channel count. Packets are read from the container, sent to the decoder, and the frames that
 * come out are resampled and appended to the output. At the end both the decoder and the resampler
 * are flushed, in that order, since each may hold back samples. FFmpeg objects are held by
 * unique_ptr, so the early returns release them.
 */
#include "audio/AudioDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <memory>

namespace pw {
namespace {

std::string avError(int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, buf, sizeof buf);
  return buf;
}

// FFmpeg's free functions take the address of the pointer in order to null it; here that is the
// deleter's own copy.
struct FormatCloser { void operator()(AVFormatContext* f) const { avformat_close_input(&f); } };
struct CodecFreer { void operator()(AVCodecContext* c) const { avcodec_free_context(&c); } };
struct SwrFreer { void operator()(SwrContext* s) const { swr_free(&s); } };
struct PacketFreer { void operator()(AVPacket* p) const { av_packet_free(&p); } };
struct FrameFreer { void operator()(AVFrame* f) const { av_frame_free(&f); } };

// Converts `inCount` input frames (or drains the resampler when `in` is null) and appends.
bool appendConverted(SwrContext* swr, const uint8_t** in, int inCount, int channels,
                     std::vector<int16_t>& out, std::string& error) {
  // An upper bound that includes samples still buffered in the resampler. Counts are per channel:
  // if room is 1120 and 1115 arrive in stereo, the vector grows by 2240 values and is cut back to
  // 2230.
  const int room = swr_get_out_samples(swr, inCount);
  if (room < 0) { error = "resampler: " + avError(room); return false; }
  if (room == 0) return true;
  const size_t start = out.size();
  out.resize(start + size_t(room) * size_t(channels));
  // One destination pointer is enough, because the output format is packed: all channels share one
  // plane.
  uint8_t* dst = reinterpret_cast<uint8_t*>(out.data() + start);
  const int got = swr_convert(swr, &dst, room, in, inCount);
  if (got < 0) { out.resize(start); error = "resampler: " + avError(got); return false; }
  out.resize(start + size_t(got) * size_t(channels));
  return true;
}

}  // namespace

// On failure returns false with a message in error and leaves out empty; on success error is not
// touched.
bool decodeAudioFile(const std::string& fullPath, int rate, int channels, std::vector<int16_t>& out,
                     std::string& error) {
  out.clear();
  // Our own log line names the file; FFmpeg's chatter about bad frames would only add noise.
  av_log_set_level(AV_LOG_QUIET);

  AVFormatContext* rawFormat = nullptr;
  int rc = avformat_open_input(&rawFormat, fullPath.c_str(), nullptr, nullptr);
  if (rc < 0) { error = "cannot open: " + avError(rc); return false; }
  // Ownership is taken only after a successful open, as a failed one leaves nothing to close.
  std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
  if ((rc = avformat_find_stream_info(format.get(), nullptr)) < 0) {
    error = "no stream info: " + avError(rc);
    return false;
  }
  const AVCodec* codec = nullptr;
  const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (stream < 0 || !codec) { error = "no audio stream"; return false; }

  std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
  if (!decoder) { error = "out of memory"; return false; }
  if ((rc = avcodec_parameters_to_context(decoder.get(), format->streams[stream]->codecpar)) < 0 ||
      (rc = avcodec_open2(decoder.get(), codec, nullptr)) < 0) {
    error = std::string("cannot open decoder ") + codec->name + ": " + avError(rc);
    return false;
  }

  std::unique_ptr<SwrContext, SwrFreer> swr;
  std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
  if (!packet || !frame) { error = "out of memory"; return false; }

  AVChannelLayout outLayout;
  av_channel_layout_default(&outLayout, channels);

  // Drains every frame the decoder has ready into `out`.
  auto receive = [&]() -> bool {
    for (;;) {
      int r = avcodec_receive_frame(decoder.get(), frame.get());
      // EAGAIN means the decoder needs another packet, EOF that it has been flushed completely.
      // Both are a normal end of this round.
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) { error = "decode: " + avError(r); return false; }
      if (!swr) {
        // Set up from the first frame: some streams only tell their layout there.
        SwrContext* s = nullptr;
        AVChannelLayout inLayout;
        if (frame->ch_layout.nb_channels > 0) av_channel_layout_copy(&inLayout, &frame->ch_layout);
        else av_channel_layout_default(&inLayout, decoder->ch_layout.nb_channels);
        r = swr_alloc_set_opts2(&s, &outLayout, AV_SAMPLE_FMT_S16, rate, &inLayout,
                                AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&inLayout);
        if (r < 0 || !s || (r = swr_init(s)) < 0) {
          swr_free(&s);
          error = "resampler setup: " + avError(r);
          return false;
        }
        swr.reset(s);
      }
      // extended_data and not data, because planar audio with more than 8 channels does not fit
      // into the latter.
      const bool ok = appendConverted(swr.get(), const_cast<const uint8_t**>(frame->extended_data),
                                      frame->nb_samples, channels, out, error);
      av_frame_unref(frame.get());
      if (!ok) return false;
    }
  };

  bool ok = true;
  while (ok && av_read_frame(format.get(), packet.get()) >= 0) {
    if (packet->stream_index == stream) {
      // A damaged packet is skipped: the rest of the file may still play.
      if (avcodec_send_packet(decoder.get(), packet.get()) >= 0) ok = receive();
    }
    // Needed for packets of other streams too, since av_read_frame hands over a new reference each
    // time.
    av_packet_unref(packet.get());
  }
  if (ok) {
    // A null packet switches the decoder to draining, so receive() gets the frames it had delayed.
    avcodec_send_packet(decoder.get(), nullptr);
    ok = receive();
  }
  // The resampler exists only if at least one frame was decoded. A null input makes it give up its
  // buffered tail, without which the sound could end slightly early.
  if (ok && swr) ok = appendConverted(swr.get(), nullptr, 0, channels, out, error);
  av_channel_layout_uninit(&outLayout);
  // Drops partial output, so that a caller does not get half a sound after an error.
  if (!ok) { out.clear(); return false; }
  if (out.empty()) { error = "no audio frames"; return false; }
  return true;
}

}  // namespace pw
