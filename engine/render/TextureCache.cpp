#include "render/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

#include "base/Log.h"
#include "base/Worker.h"
#include "platform/FileUtils.h"
#include "render/Image.h"
#include "render/Renderer.h"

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
    d = take(job->second);
    prefetched_.erase(job);
  } else {
    std::string path = FileUtils::shared().fullPathFor(fileName);
    std::vector<uint8_t> bytes;
    bool read = !path.empty() && FileUtils::shared().readFile(path, bytes);
    d = decode(path, std::move(bytes), read);
  }
  // A failed decode leaves tex null, and the placeholder is then stored without a fromFiles_ mark,
  // so removeUnusedPictures passes over it.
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
  if (auto place = places_.find(fileName); place != places_.end()) {
    const Place& p = place->second;
    // A picture of one colour keeps one texel of its own; one whose file changed keeps its own.
    if (!tex->solid() && p.w == tex->width() && p.h == tex->height()) tex->placeInPage(p.page, p.x, p.y);
    places_.erase(place);
  }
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
  size_t taken = 0;
  for (auto it = prefetched_.begin(); it != prefetched_.end() && taken < maxBytes;) {
    const auto& picture = it->second.slot->picture;
    if (it->second.upload == Upload::WhenAsked || picture.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    Decoded& d = *picture.get();
    if (!d.ok) {  // addImage says why, when it is asked for
      ++it;
      continue;
    }
    taken += d.img.pixels.size();
    adopt(it->first, d);  // takes the pixels
    ahead_.insert(it->first);
    it = prefetched_.erase(it);
  }
  goingUp_ = false;
  if (!Renderer::current()) return;
  // The next screen's pictures first, then any loaded but not drawn yet.
  size_t bytes = 0;
  for (bool next : {true, false})
    for (const std::string& name : fromFiles_) {
      if (ahead_.count(name) != size_t(next)) continue;
      Texture* t = textures_.at(name);
      if (t->allUploaded() || (t->pixels().empty() && !t->solid())) continue;
      if (bytes >= maxBytes) {
        goingUp_ = bytes > 0;
        return;
      }
      bytes += t->uploadPart(maxBytes - bytes);
      // One that cannot go up (no GL storage) holds nothing back.
      goingUp_ = goingUp_ || (bytes > 0 && !t->allUploaded());
    }
}

TextureCache::Decoded TextureCache::take(Pending& p) {
  Slot& s = *p.slot;
  // exchange returns the old flag. False means this thread has just claimed the slot: it decodes
  // here, workers pass it by, and the promise stays unset, so the caller must drop the entry. True
  // means a worker has it, and get() below blocks until the result is set.
  if (!s.taken.exchange(true)) return decode(std::move(s.path), std::move(s.bytes), s.read);  // no worker came to it yet
  return std::move(*s.picture.get());
}

TextureCache::Decoded TextureCache::decode(std::string path, std::vector<uint8_t> bytes, bool read) {
  Decoded d;
  d.path = std::move(path);
  if (d.path.empty()) d.error = "not found in the search paths";
  else if (!read) d.error = "file not found";  // as Image::loadPNGFile says it
  else d.ok = Image::decodePNG(bytes.data(), bytes.size(), d.img, d.error);
  return d;
}

namespace {
// Width and height from a PNG file's header; false when it is no PNG.
bool pngSize(const std::vector<uint8_t>& b, int& w, int& h) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() < 24 || !std::equal(kSignature, kSignature + 8, b.begin()) || std::memcmp(&b[12], "IHDR", 4) != 0) return false;
  auto be = [&](size_t at) { return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3]; };
  const uint32_t bw = be(16), bh = be(20);
  if (bw == 0 || bh == 0 || bw > 1u << 15 || bh > 1u << 15) return false;
  w = int(bw), h = int(bh);
  return true;
}

// Pictures (each with its border) placed across a page `width` wide, in the order given (the
// tallest first), each where its top comes lowest on the skyline of those placed before it: the
// height used, and each picture's place (of its first texel) in `at`; 0 when one is wider.
int pack(const std::vector<std::pair<int, int>>& sizes, int width, std::vector<std::pair<int, int>>& at) {
  const int b = Texture::kPageBorder;
  struct Span {
    int x, y, w;  // the skyline is at height y over [x, x + w)
  };
  std::vector<Span> sky = {{0, 0, width}};
  at.assign(sizes.size(), {0, 0});
  int used = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    const int w = sizes[i].first + 2 * b, h = sizes[i].second + 2 * b;
    if (w > width) return 0;
    size_t best = sky.size();
    int bestY = 0;
    for (size_t k = 0; k < sky.size(); ++k) {
      if (sky[k].x + w > width) break;
      int y = 0;  // the highest span under [x, x + w)
      for (size_t j = k, covered = 0; covered < size_t(w); ++j) y = std::max(y, sky[j].y), covered = size_t(sky[j].x + sky[j].w - sky[k].x);
      if (best == sky.size() || y < bestY) best = k, bestY = y;
    }
    const int x = sky[best].x;
    at[i] = {x + b, bestY + b};
    used = std::max(used, bestY + h);
    // The spans under it give way to one at its top.
    std::vector<Span> next(sky.begin(), sky.begin() + long(best));
    next.push_back({x, bestY + h, w});
    for (size_t j = best; j < sky.size(); ++j) {
      const int end = sky[j].x + sky[j].w;
      if (end <= x + w) continue;
      const int from = std::max(sky[j].x, x + w);
      next.push_back({from, sky[j].y, end - from});
    }
    sky.clear();
    for (const Span& sp : next)  // spans of one height side by side merge
      if (!sky.empty() && sky.back().y == sp.y) sky.back().w += sp.w;
      else sky.push_back(sp);
  }
  return used;
}
}  // namespace

void TextureCache::planPages(const std::vector<std::pair<std::string, std::pair<int, int>>>& pictures) {
  // The pictures fill pages in turn, each page as small as packing them allows (the least area
  // of the widths and orders tried), so that a page costs about what its pictures alone would.
  using Size2 = std::pair<int, int>;
  using Picture = std::pair<std::string, Size2>;
  using Order = bool (*)(const Size2&, const Size2&);
  const Order orders[] = {
      [](const Size2& a, const Size2& b) { return a.second > b.second; },
      [](const Size2& a, const Size2& b) { return a.first > b.first; },
      [](const Size2& a, const Size2& b) { return a.first * a.second > b.first * b.second; },
      [](const Size2& a, const Size2& b) { return std::max(a.first, a.second) > std::max(b.first, b.second); },
  };
  auto sorted = [](std::vector<Picture> list, Order order) {
    std::stable_sort(list.begin(), list.end(), [&](const Picture& a, const Picture& b) { return order(a.second, b.second); });
    return list;
  };
  auto sizesOf = [](const std::vector<Picture>& list) {
    std::vector<Size2> sizes;
    for (const Picture& p : list) sizes.push_back(p.second);
    return sizes;
  };
  std::vector<Picture> left = sorted(pictures, orders[0]);
  std::vector<Size2> at;
  while (!left.empty()) {
    size_t n = left.size();  // as many as fit a page of the largest side
    for (; n > 1; --n) {
      const int h = pack(sizesOf(std::vector<Picture>(left.begin(), left.begin() + long(n))), kMaxPageSide, at);
      if (h > 0 && h <= kMaxPageSide) break;
    }
    std::vector<Picture> rest(left.begin() + long(n), left.end());
    left.resize(n);
    int bestW = 0, bestH = 0, widest = 0;
    Order best = orders[0];
    for (const Picture& p : left) widest = std::max(widest, p.second.first + 2 * Texture::kPageBorder);
    for (Order order : orders) {
      const std::vector<Size2> sizes = sizesOf(sorted(left, order));
      for (int w = widest; w <= kMaxPageSide; w += 4) {
        const int h = pack(sizes, w, at);
        if (h > 0 && h <= kMaxPageSide && (bestW == 0 || (long long)w * h < (long long)bestW * bestH))
          bestW = w, bestH = h, best = order;
      }
    }
    if (bestW == 0) bestW = widest, bestH = left.front().second.second + 2 * Texture::kPageBorder;  // one too big for any page
    const std::vector<Picture> placed = sorted(left, best);
    pack(sizesOf(placed), bestW, at);
    Texture* page = Texture::createBlankGL(bestW, bestH, false);
    page->retain();
    pages_.push_back(page);
    for (size_t i = 0; i < n; ++i)
      places_[placed[i].first] = Place{page, at[i].first, at[i].second, placed[i].second.first, placed[i].second.second};
    left = std::move(rest);  // still the tallest first
  }
}

void TextureCache::dropEmptyPages() {
  for (auto it = pages_.begin(); it != pages_.end();) {
    const bool planned = std::any_of(places_.begin(), places_.end(), [&](const auto& p) { return p.second.page == *it; });
    if ((*it)->refCount() == 1 && !planned) {
      (*it)->release();
      it = pages_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::prefetch(const std::vector<std::string>& fileNames, int workers,
                            const std::vector<std::string>& whenAsked) {
  // Finding and reading the files stay here (the file layer is the main loop's); the decoding
  // goes to the workers asked for, in the order asked: a thread per picture would crowd out
  // the frames still being drawn meanwhile.
  auto slots = std::make_shared<std::vector<std::shared_ptr<Slot>>>();
  std::vector<std::string> names;
  std::vector<std::pair<std::string, std::pair<int, int>>> paged;  // small pictures, to share pages
  std::vector<std::string> all = fileNames;
  all.insert(all.end(), whenAsked.begin(), whenAsked.end());
  for (const std::string& name : all) {
    if (textures_.count(name)) {  // on GL already: it stays for the screen to come
      if (fromFiles_.count(name)) ahead_.insert(name);
      continue;
    }
    if (prefetched_.count(name) || std::find(names.begin(), names.end(), name) != names.end()) continue;
    auto slot = std::make_shared<Slot>();
    slot->path = FileUtils::shared().fullPathFor(name);
    slot->read = !slot->path.empty() && FileUtils::shared().readFile(slot->path, slot->bytes);
    slot->picture = slot->done.get_future().share();
    int w = 0, h = 0;
    if (pagesMode_ == Pages::Shared && std::find(fileNames.begin(), fileNames.end(), name) != fileNames.end() &&
        slot->read && pngSize(slot->bytes, w, h) && w <= kPagedSide && h <= kPagedSide)
      paged.push_back({name, {w, h}});
    slots->push_back(std::move(slot));
    names.push_back(name);
  }
  if (!paged.empty()) planPages(paged);
  if (slots->empty()) return;
  // Each worker takes the next picture no one has taken, the biggest first.
  auto running = std::make_shared<std::vector<std::shared_future<void>>>();
  for (int w = std::clamp(workers, 1, int(slots->size())); w > 0; --w)
    running->push_back(runOnWorker([slots] {
      for (const std::shared_ptr<Slot>& s : *slots)
        if (!s->taken.exchange(true)) s->done.set_value(std::make_shared<Decoded>(decode(std::move(s->path), std::move(s->bytes), s->read)));
    }).share());
  for (size_t i = 0; i < names.size(); ++i) {
    const bool asked = std::find(whenAsked.begin(), whenAsked.end(), names[i]) != whenAsked.end() &&
                       std::find(fileNames.begin(), fileNames.end(), names[i]) == fileNames.end();
    prefetched_[names[i]] = {(*slots)[i], running, asked ? Upload::WhenAsked : Upload::Ahead};
  }
}

Texture* TextureCache::addTexture(Texture* tex, const std::string& key) {
  auto it = textures_.find(key);
  if (it != textures_.end()) {
    // Storing the same texture again must not retain it twice; its fromFiles_ mark stays too.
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
  places_.clear();
  ahead_.clear();
  for (auto& [k, t] : textures_) t->release();
  textures_.clear();
  fromFiles_.clear();
  dropEmptyPages();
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
  dropEmptyPages();
}

void TextureCache::removeUnusedPictures(Prefetches prefetches) {
  bool keep = prefetches == Prefetches::Keep;
  if (!keep) prefetched_.clear(), places_.clear();  // the screen they were for has been built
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
  dropEmptyPages();
}

void TextureCache::removeUnusedPicture(const std::string& fileName) {
  auto it = textures_.find(fileName);
  if (it == textures_.end() || it->second->refCount() != 1 || !fromFiles_.count(fileName) || ahead_.count(fileName)) return;
  it->second->release();
  fromFiles_.erase(fileName);
  textures_.erase(it);
  dropEmptyPages();
}

size_t TextureCache::byteSize() const {
  size_t n = 0;
  for (auto& [k, t] : textures_) n += t->byteSize();
  for (const Texture* p : pages_)  // its storage, made at the first upload of a picture in it
    if (p->uploaded()) n += p->byteSize();
  return n;
}

void TextureCache::releaseAllGL() {
  for (auto& [k, t] : textures_) t->releaseGL();  // pictures from files read them again when next drawn
  for (Texture* p : pages_) p->releaseGL();
}

}  // namespace pw
