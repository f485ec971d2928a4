#include "render/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "base/Log.h"
#include "base/Worker.h"
#include "platform/FileUtils.h"
#include "render/Image.h"

namespace pw {

TextureCache& TextureCache::shared() {
  static TextureCache c;
  return c;
}

namespace {
Texture* makePlaceholder(const std::string& key) {
  const int n = TextureCache::kPlaceholderSize;
  std::vector<uint8_t> px(size_t(n) * n * 4);
  for (size_t i = 0; i < px.size(); i += 4) { px[i] = 255; px[i + 1] = 0; px[i + 2] = 255; px[i + 3] = 255; }
  Texture* t = Texture::createWithRGBA(n, n, px.data(), key);
  t->setPlaceholder(true);
  return t;
}
}  // namespace

Texture* TextureCache::addImage(const std::string& fileName) {
  if (Texture* t = textureForKey(fileName)) {
    if (observer_) observer_(fileName, !t->isPlaceholder());
    return t;
  }
  Decoded d;
  if (auto job = prefetched_.find(fileName); job != prefetched_.end()) {
    d = std::move((*job->second.batch.get())[job->second.index]);
    prefetched_.erase(job);
  } else {
    std::string path = FileUtils::shared().fullPathFor(fileName);
    std::vector<uint8_t> bytes;
    bool read = !path.empty() && FileUtils::shared().readFile(path, bytes);
    d = decode(path, std::move(bytes), read);
  }
  Texture* tex = d.ok ? adopt(fileName, d) : nullptr;
  if (!tex) {
    logLine("TextureCache", "cannot load picture %s: %s", fileName.c_str(), d.error.c_str());
    addTexture(tex = makePlaceholder(fileName), fileName);
  }
  if (observer_) observer_(fileName, !tex->isPlaceholder());
  return tex;
}

Texture* TextureCache::adopt(const std::string& fileName, Decoded& d) {
  Texture* tex = Texture::createWithRGBA(d.img.width, d.img.height, std::move(d.img.pixels), fileName);
  addTexture(tex, fileName);
  tex->setKeepPixels(false, d.path);
  fromFiles_.insert(fileName);
  return tex;
}

Texture* TextureCache::addPicture(const std::string& fullPath, Image img) {
  PW_ASSERT(!img.empty(), "an empty picture given for " + fullPath);
  Texture* tex = Texture::createWithRGBA(img.width, img.height, std::move(img.pixels), fullPath);
  addTexture(tex, fullPath);
  tex->setKeepPixels(false, fullPath);
  fromFiles_.insert(fullPath);
  return tex;
}

void TextureCache::uploadPrefetched(size_t maxBytes) {
  size_t bytes = 0;
  for (auto it = prefetched_.begin(); it != prefetched_.end() && bytes < maxBytes;) {
    const std::shared_future<Batch>& batch = it->second.batch;
    if (batch.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    Decoded& d = (*batch.get())[it->second.index];
    if (!d.ok) {  // addImage says why, when it is asked for
      ++it;
      continue;
    }
    bytes += d.img.pixels.size();
    adopt(it->first, d);  // takes the pixels
    ahead_.insert(it->first);
    it = prefetched_.erase(it);
  }
}

TextureCache::Decoded TextureCache::decode(std::string path, std::vector<uint8_t> bytes, bool read) {
  Decoded d;
  d.path = std::move(path);
  if (d.path.empty()) d.error = "not found in the search paths";
  else if (!read) d.error = "file not found";  // as Image::loadPNGFile says it
  else d.ok = Image::decodePNG(bytes.data(), bytes.size(), d.img, d.error);
  return d;
}

void TextureCache::prefetch(const std::vector<std::string>& fileNames) {
  // Finding and reading the files stay here (the file layer is the main loop's); the decoding
  // goes to one worker, in the order asked: a thread per picture would crowd out the frames
  // still being drawn meanwhile.
  struct Job {
    std::string path;
    std::vector<uint8_t> bytes;
    bool read;
  };
  std::vector<Job> jobs;
  std::vector<std::string> names;
  for (const std::string& name : fileNames) {
    if (textures_.count(name)) {  // on GL already: it stays for the screen to come
      if (fromFiles_.count(name)) ahead_.insert(name);
      continue;
    }
    if (prefetched_.count(name) || std::find(names.begin(), names.end(), name) != names.end()) continue;
    Job j;
    j.path = FileUtils::shared().fullPathFor(name);
    j.read = !j.path.empty() && FileUtils::shared().readFile(j.path, j.bytes);
    jobs.push_back(std::move(j));
    names.push_back(name);
  }
  if (jobs.empty()) return;
  std::shared_future<Batch> batch = runOnWorker([jobs = std::move(jobs)]() mutable {
    auto out = std::make_shared<std::vector<Decoded>>();
    for (Job& j : jobs) {
      out->push_back(decode(std::move(j.path), std::move(j.bytes), j.read));
      std::vector<uint8_t>().swap(j.bytes);  // the file's bytes go as soon as they are decoded
    }
    return out;
  }).share();
  for (size_t i = 0; i < names.size(); ++i) prefetched_[names[i]] = {batch, i};
}

Texture* TextureCache::addTexture(Texture* tex, const std::string& key) {
  auto it = textures_.find(key);
  if (it != textures_.end()) {
    if (it->second == tex) return tex;
    it->second->release();
    textures_.erase(it);
  }
  tex->retain();
  textures_[key] = tex;
  fromFiles_.erase(key);
  return tex;
}

Texture* TextureCache::textureForKey(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
  auto it = textures_.find(key);
  if (it == textures_.end()) return;
  it->second->release();
  textures_.erase(it);
  fromFiles_.erase(key);
}

void TextureCache::removeAllTextures() {
  prefetched_.clear();
  ahead_.clear();
  for (auto& [k, t] : textures_) t->release();
  textures_.clear();
  fromFiles_.clear();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->refCount() == 1) {
      it->second->release();
      fromFiles_.erase(it->first);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeUnusedPictures(Prefetches prefetches) {
  bool keep = prefetches == Prefetches::Keep;
  if (!keep) prefetched_.clear();  // the screen they were for has been built
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->refCount() == 1 && fromFiles_.count(it->first) && !(keep && ahead_.count(it->first))) {
      it->second->release();
      fromFiles_.erase(it->first);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  if (!keep) ahead_.clear();
}

size_t TextureCache::byteSize() const {
  size_t n = 0;
  for (auto& [k, t] : textures_) n += t->byteSize();
  return n;
}

void TextureCache::releaseAllGL() {
  for (auto& [k, t] : textures_) t->releaseGL();  // pictures from files read them again when next drawn
}

}  // namespace pw
