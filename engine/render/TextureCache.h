// Textures by file name (found through the asset search paths) or by a given key.
// A missing or corrupt picture logs one line naming it and yields the magenta placeholder
// (cached under the asked name, so the log is not repeated every frame). Pictures loaded from
// files keep no pixels in memory once they are on GL.
#pragma once
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "render/Image.h"
#include "render/Texture.h"

namespace pw {

class TextureCache {
 public:
  static TextureCache& shared();

  Texture* addImage(const std::string& fileName);  // never null
  // Decodes pictures on worker threads, in the order given, ahead of their first addImage (the
  // pictures of a screen about to come): addImage then takes the pixels, or waits only for what
  // is left, and says and logs what it always does. Those not asked for by the next scene
  // change are dropped. Pictures already cached are kept as if decoded ahead.
  // One worker suits pictures decoded while frames go on; a screen made at once, whose build
  // waits for them, takes several. Those in whenAsked are decoded after the others but kept
  // off GL and out of the cache's memory until addImage takes them (pictures of which the
  // screen may need only one).
  // With shared pages, the small pictures among fileNames (not those in whenAsked) are taken
  // to be drawn together: they share pages sized to hold them (atlases), planned here from
  // their sizes and filled as each is loaded, so that a screen's small pictures draw in few
  // draw calls. A page goes when the last picture in it is dropped.
  void prefetch(const std::vector<std::string>& fileNames, int workers = 1,
                const std::vector<std::string>& whenAsked = {});
  static constexpr int kPagedSide = 256;    // pictures at most this wide and high share pages
  static constexpr int kMaxPageSide = 2048;  // within what every ES 2 device of the game's kind holds
  size_t pageCount() const { return pages_.size(); }
  // Off by default: a picture drawn from a page is sampled at coordinates offset into the page,
  // whose float rounding differs from its own texture's, so linear sampling between texels can
  // come out one level apart in a few pixels (pixel-exact pictures are the default's promise).
  enum class Pages { Own, Shared };
  void setPages(Pages p) { pagesMode_ = p; }  // for pictures asked ahead from now on
  Pages pages() const { return pagesMode_; }
  // Takes pictures decoded ahead into the cache and puts up to about maxBytes of pixels a call
  // on GL (the director calls it once a frame): the next screen's first, then pictures loaded
  // but not drawn yet, a big one over several calls. So no frame uploads much, and a screen's
  // first frame uploads none of its pictures. They are kept for the next scene change, then
  // dropped like any picture no scene uses.
  void uploadPrefetched(size_t maxBytes);
  // Pictures loaded but not all on GL, and the last uploadPrefetched got on with them: a
  // transition waits with making its scene, whose build would send the rest at once.
  bool goingUp() const { return goingUp_; }
  // The picture the PNG file at fullPath holds, given decoded (one just saved, say): cached
  // under fullPath as if addImage had read it, so its pixels go once it is on GL and come back
  // from the file after a context loss.
  Texture* addPicture(const std::string& fullPath, Image img);
  Texture* addTexture(Texture* tex, const std::string& key);  // stores under key, retains
  Texture* textureForKey(const std::string& key) const;  // null when absent
  void removeTextureForKey(const std::string& key);
  void removeAllTextures();     // the cache lets go; textures still in use stay alive
  void removeUnusedTextures();  // drops those only the cache holds
  // Drops the pictures loaded from files that only the cache holds (they load again when asked
  // for); kept: textures stored under a key, which cannot be loaded again, and placeholders, so
  // a missing file is not logged again. The director runs it after each scene change.
  enum class Prefetches { Drop, Keep };  // Keep: a scene about to be made may still take them
  void removeUnusedPictures(Prefetches prefetches = Prefetches::Drop);
  // The same for one picture a screen has stopped showing (it loads again if asked for).
  void removeUnusedPicture(const std::string& fileName);
  size_t count() const { return textures_.size(); }
  size_t byteSize() const;      // sum of cached textures' pixel bytes
  void releaseAllGL();          // GL context lost; pictures from files are read again when drawn

  static constexpr int kPlaceholderSize = 64;  // the magenta square, pixels

  // Observer for the runner and tests: every name asked for and whether the pack had it.
  using LoadObserver = void (*)(const std::string& name, bool found);
  void setLoadObserver(LoadObserver o) { observer_ = o; }

 private:
  std::map<std::string, Texture*> textures_;
  struct Decoded {
    std::string path;  // "" when not found
    Image img;
    bool ok = false;
    std::string error;
  };
  static Decoded decode(std::string path, std::vector<uint8_t> bytes, bool read);  // any thread
  // A picture to decode ahead: whoever takes it first decodes it, a worker or a build that
  // needs it before any worker came to it.
  struct Slot {
    std::string path;
    std::vector<uint8_t> bytes;
    bool read = false;
    std::atomic<bool> taken{false};
    std::promise<std::shared_ptr<Decoded>> done;  // set when a worker took it
    std::shared_future<std::shared_ptr<Decoded>> picture;
  };
  struct Pending {
    std::shared_ptr<Slot> slot;
    std::shared_ptr<std::vector<std::shared_future<void>>> workers;  // kept until all are done
    enum class Upload { Ahead, WhenAsked } upload = Upload::Ahead;
  };
  using Upload = Pending::Upload;
  static Decoded take(Pending& p);  // decodes it here, or waits for its worker
  std::map<std::string, Pending> prefetched_;
  // Where a picture asked ahead is to go: its page, its place and its size as its file says.
  struct Place {
    Texture* page;
    int x, y, w, h;
  };
  std::map<std::string, Place> places_;
  std::vector<Texture*> pages_;  // retained; each also by the pictures in it
  Pages pagesMode_ = Pages::Own;
  void planPages(const std::vector<std::pair<std::string, std::pair<int, int>>>& sizes);
  void dropEmptyPages();  // those no picture is in and none is planned for
  Texture* adopt(const std::string& fileName, Decoded& d);  // takes its pixels; cached as from a file
  std::set<std::string> ahead_;      // uploaded by uploadPrefetched, not yet past a scene change
  std::set<std::string> fromFiles_;  // keys of pictures loaded by addImage (their pixels freed once on GL)
  LoadObserver observer_ = nullptr;
  bool goingUp_ = false;  // as of the last uploadPrefetched
};

}  // namespace pw
