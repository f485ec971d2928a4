#include "render/Texture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/Log.h"
#include "render/Image.h"
#include "render/Renderer.h"

namespace pw {

namespace {

// The largest rectangle of cells whose texels are all opaque (premultiplied RGBA8, row 0 first).
Texture::TexelBox largestOpaqueBox(const uint8_t* px, int w, int h) {
  const int c = Texture::kOpaqueCell, cw = w / c, ch = h / c;
  std::vector<int> run(size_t(cw) + 1, 0);  // per cell column: opaque cells ending at this row
  std::vector<int> stack;
  Texture::TexelBox best;
  long bestArea = 0;
  for (int cy = 0; cy < ch; ++cy) {
    for (int cx = 0; cx < cw; ++cx) {
      bool all = true;
      for (int y = cy * c; all && y < (cy + 1) * c; ++y) {
        const uint8_t* p = px + (size_t(y) * size_t(w) + size_t(cx) * c) * 4 + 3;
        for (int x = 0; all && x < c; ++x) all = p[size_t(x) * 4] == 255;
      }
      run[size_t(cx)] = all ? run[size_t(cx)] + 1 : 0;
    }
    // Largest rectangle under the histogram of runs, with a stack of rising columns.
    stack.clear();
    for (int cx = 0; cx <= cw; ++cx) {
      const int hgt = cx < cw ? run[size_t(cx)] : 0;
      while (!stack.empty() && run[size_t(stack.back())] >= hgt) {
        const int top = stack.back();
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const long area = long(run[size_t(top)]) * (cx - left);
        if (area > bestArea) {
          bestArea = area;
          best = {left * c, (cy + 1 - run[size_t(top)]) * c, cx * c, (cy + 1) * c};
        }
      }
      stack.push_back(cx);
    }
  }
  return best;
}

// Per cell, the texels of the cell and one round it (clamped at the picture's edge): all clear,
// all opaque, or mixed. Whole texels are folded with OR and AND, which compilers vectorize: the
// map costs a small part of the picture's upload.
Texture::CellMap cellMapOf(const uint8_t* px, int w, int h) {
  const int c = Texture::kCell;
  Texture::CellMap m;
  m.cols = (w + c - 1) / c, m.rows = (h + c - 1) / c;
  m.cells.resize(size_t(m.cols) * size_t(m.rows));
  const uint8_t alphaBytes[4] = {0, 0, 0, 255};
  uint32_t alpha;
  std::memcpy(&alpha, alphaBytes, 4);
  std::vector<uint32_t> row(static_cast<size_t>(w));
  std::vector<uint8_t> any(static_cast<size_t>(m.cols)), all(static_cast<size_t>(m.cols));
  for (int cy = 0; cy < m.rows; ++cy) {
    std::fill(any.begin(), any.end(), 0);
    std::fill(all.begin(), all.end(), 1);
    const int y0 = std::max(cy * c - 1, 0), y1 = std::min((cy + 1) * c + 1, h);
    for (int y = y0; y < y1; ++y) {
      std::memcpy(row.data(), px + size_t(y) * size_t(w) * 4, size_t(w) * 4);
      for (int cx = 0; cx < m.cols; ++cx) {
        const int x0 = std::max(cx * c - 1, 0), x1 = std::min((cx + 1) * c + 1, w);
        uint32_t ored = 0, anded = ~0u;
        for (int x = x0; x < x1; ++x) ored |= row[size_t(x)], anded &= row[size_t(x)];
        any[size_t(cx)] |= (ored & alpha) != 0;
        all[size_t(cx)] &= (anded & alpha) == alpha;
      }
    }
    for (int cx = 0; cx < m.cols; ++cx)
      m.cells[size_t(cy) * size_t(m.cols) + size_t(cx)] =
          !any[size_t(cx)] ? Texture::Cell::Clear : all[size_t(cx)] ? Texture::Cell::Opaque : Texture::Cell::Mixed;
  }
  return m;
}

bool allTexelsAlike(const uint8_t* px, size_t count) {
  uint32_t first;
  std::memcpy(&first, px, 4);
  for (size_t i = 1; i < count; ++i) {
    uint32_t t;
    std::memcpy(&t, px + i * 4, 4);
    if (t != first) return false;
  }
  return true;
}

}  // namespace

Texture* Texture::createWithRGBA(int width, int height, const uint8_t* rgba, const std::string& key) {
  return createWithRGBA(width, height, std::vector<uint8_t>(rgba, rgba + size_t(width) * size_t(height) * 4), key);
}

Texture* Texture::createWithRGBA(int width, int height, std::vector<uint8_t>&& rgba, const std::string& key) {
  PW_ASSERT(rgba.size() == size_t(width) * size_t(height) * 4, "texture pixels do not match its size: " + key);
  auto* t = new Texture();
  t->width_ = width;
  t->height_ = height;
  t->key_ = key;
  t->pixels_ = std::move(rgba);
  premultiplyRGBA(t->pixels_.data(), size_t(width) * height);
  // One pass over alpha: whether every texel is opaque, and the box of those that are not clear.
  const uint8_t* px = t->pixels_.data();
  bool opaque = width > 0 && height > 0;
  TexelBox box{width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = px + size_t(y) * size_t(width) * 4;
    int first = 0, last = width - 1;
    while (first < width && row[size_t(first) * 4 + 3] == 0) ++first;
    if (first == width) {
      opaque = false;
      continue;
    }
    while (row[size_t(last) * 4 + 3] == 0) --last;
    if (opaque) {
      for (int x = 0; x < width && opaque; ++x) opaque = row[size_t(x) * 4 + 3] == 255;
    }
    box.x0 = std::min(box.x0, first), box.x1 = std::max(box.x1, last + 1);
    box.y0 = std::min(box.y0, y), box.y1 = y + 1;
  }
  if (box.empty()) box = TexelBox{};
  t->opaque_ = opaque;
  t->content_ = box;
  t->contentKnown_ = true;
  if (!opaque && width >= 4 * kOpaqueCell && height >= 4 * kOpaqueCell) t->opaqueBox_ = largestOpaqueBox(px, width, height);
  if (!opaque && !box.empty() && width >= 4 * kCell && height >= 4 * kCell) t->cells_ = cellMapOf(px, width, height);
  if (width >= kSolidSide && height >= kSolidSide && allTexelsAlike(px, size_t(width) * size_t(height))) {
    t->solid_ = true;
    std::memcpy(t->solidTexel_, px, 4);
    std::vector<uint8_t>().swap(t->pixels_);
  }
  return autoreleased(t);
}

Texture* Texture::createWithGL(unsigned glId, int width, int height, bool flippedY) {
  auto* t = new Texture();
  t->width_ = width;
  t->height_ = height;
  t->glId_ = glId;
  t->ownsGL_ = false;
  t->flippedY_ = flippedY;
  return autoreleased(t);
}

Texture* Texture::createBlankGL(int width, int height, bool flippedY) {
  auto* t = new Texture();
  t->width_ = width;
  t->height_ = height;
  t->blank_ = true;
  t->flippedY_ = flippedY;
  return autoreleased(t);
}

Texture::~Texture() {
  if (page_) page_->release();  // the page deletes its GL object when its last picture goes
  // Without a renderer the context is gone and so is the GL object.
  if (glId_ && ownsGL_ && Renderer::current()) {
    Renderer::current()->flush();  // batches kept by the renderer may still name it
    Renderer::current()->forgetTexture(glId_);
    GLuint id = glId_;
    glDeleteTextures(1, &id);
  }
}

void Texture::setNearest(bool nearest) { nearest_ = nearest; }

void Texture::placeInPage(Texture* page, int x, int y) {
  PW_ASSERT(!page_ && glId_ == 0 && rowsUp_ == 0 && ownsGL_ && !blank_ && !solid_, "a picture placed in a page after its upload: " + key_);
  PW_ASSERT(page && page->blank_ && x >= kPageBorder && y >= kPageBorder && x + width_ + kPageBorder <= page->width_ &&
                y + height_ + kPageBorder <= page->height_,
            "a picture placed outside its page: " + key_);
  page->retain();
  page_ = page;
  pageX_ = x, pageY_ = y;
}

unsigned Texture::pageGL() {
  const unsigned id = page_->glId();
  if (id && pageMade_ != page_->made_) {  // a page made again (the context was lost) holds none of it
    pageMade_ = page_->made_;
    rowsUp_ = 0;
  }
  return id;
}

void Texture::sendPageRows(int upTo) {
  // Rows rowsUp_..upTo, each with its first and last texel repeated beside it, and the first and
  // last rows repeated above and below the picture.
  const int w = width_, top = rowsUp_ == 0 ? -kPageBorder : rowsUp_, bottom = upTo == height_ ? height_ + kPageBorder : upTo;
  const size_t rowBytes = size_t(w + 2 * kPageBorder) * 4;
  std::vector<uint8_t> rows(rowBytes * size_t(bottom - top));
  for (int r = top; r < bottom; ++r) {
    const uint8_t* from = pixels_.data() + size_t(std::clamp(r, 0, height_ - 1)) * size_t(w) * 4;
    uint8_t* to = rows.data() + size_t(r - top) * rowBytes;
    for (int b = 0; b < kPageBorder; ++b) {
      std::memcpy(to + size_t(b) * 4, from, 4);
      std::memcpy(to + size_t(w + kPageBorder + b) * 4, from + size_t(w - 1) * 4, 4);
    }
    std::memcpy(to + size_t(kPageBorder) * 4, from, size_t(w) * 4);
  }
  glBindTexture(GL_TEXTURE_2D, page_->glId_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, pageX_ - kPageBorder, pageY_ + top, w + 2 * kPageBorder, bottom - top, GL_RGBA,
                  GL_UNSIGNED_BYTE, rows.data());
  uploaded_ += rows.size();
  rowsUp_ = upTo;
  if (rowsUp_ >= height_) uploadedAll();
}

bool Texture::makeGL(bool withPixels) {
  if (!ownsGL_) return false;
  if (!blank_ && !solid_ && pixels_.empty() && (reloadPath_.empty() || !reloadPixels())) return false;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool whole = withPixels || solid_ || blank_;
  if (solid_)  // clamped at the edge, one texel samples as the whole picture at any coordinate
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, solidTexel_);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 blank_ || !whole ? nullptr : pixels_.data());
  if (whole && !blank_) uploaded_ += byteSize();
  rowsUp_ = whole ? height_ : 0;
  // Non-power-of-two pictures need edge clamping and no mipmaps in ES 2.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GLint f = nearest_ ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  nearestApplied_ = nearest_;
  glId_ = id;
  ++made_;
  if (whole) uploadedAll();
  return true;
}

void Texture::sendRows(int upTo) {
  if (page_) return sendPageRows(upTo);
  glBindTexture(GL_TEXTURE_2D, glId_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const size_t row = size_t(width_) * 4;
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rowsUp_, width_, upTo - rowsUp_, GL_RGBA, GL_UNSIGNED_BYTE,
                  pixels_.data() + row * size_t(rowsUp_));
  uploaded_ += row * size_t(upTo - rowsUp_);
  rowsUp_ = upTo;
  if (rowsUp_ >= height_) uploadedAll();
}

void Texture::uploadedAll() {
  if (!keepPixels_) std::vector<uint8_t>().swap(pixels_);
}

size_t Texture::uploadPart(size_t maxBytes) {
  if (allUploaded() || blank_) return 0;
  const uint64_t before = uploaded_;
  const size_t row = size_t(width_) * 4;
  if (page_) {
    if (!pageGL() || allUploaded() || (pixels_.empty() && (reloadPath_.empty() || !reloadPixels()))) return 0;
  } else if (glId_ == 0 && !makeGL(byteSize() <= maxBytes)) {
    return 0;
  }
  const size_t rows = std::clamp(maxBytes / row, size_t(1), size_t(height_ - rowsUp_));
  if (rowsUp_ < height_) sendRows(rowsUp_ + int(rows));
  return size_t(uploaded_ - before);
}

unsigned Texture::glId() {
  if (page_) {
    const unsigned id = pageGL();
    if (id && rowsUp_ < height_ && (!pixels_.empty() || (!reloadPath_.empty() && reloadPixels()))) sendRows(height_);
    return id;
  }
  if (glId_ == 0) {
    if (!makeGL(true)) return 0;
  } else if (rowsUp_ < height_ && !blank_) {
    sendRows(height_);  // the rest of a picture begun ahead: drawn now, so all of it
  }
  if (nearest_ != nearestApplied_) {
    glBindTexture(GL_TEXTURE_2D, glId_);
    GLint f = nearest_ ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    nearestApplied_ = nearest_;
  }
  return glId_;
}

void Texture::setKeepPixels(bool keep, const std::string& reloadPath) {
  keepPixels_ = keep;
  reloadPath_ = reloadPath;
}

bool Texture::reloadPixels() {
  Image img;
  std::string error;
  if (!Image::loadPNGFile(reloadPath_, img, error) || img.width != width_ || img.height != height_) {
    logLine("Texture", "cannot load picture %s again after the GL context was lost: %s", reloadPath_.c_str(),
            error.empty() ? "its size changed" : error.c_str());
    reloadPath_.clear();  // logged once; the picture stays undrawn
    return false;
  }
  pixels_ = std::move(img.pixels);
  premultiplyRGBA(pixels_.data(), size_t(width_) * height_);
  return true;
}

void Texture::releaseGL() {
  if (page_) page_->releaseGL();  // the page's storage went with the context
  glId_ = 0;
  rowsUp_ = 0;
  nearestApplied_ = false;
}

}  // namespace pw
