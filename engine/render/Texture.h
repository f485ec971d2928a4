// A picture on the GPU. Pixels are kept premultiplied by alpha; the GL object is made lazily at
// the first draw (or ahead of it, in parts), so nodes can be built and hit-tested without a GL
// context (pure logic tests).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace pw {

class Texture : public Ref {
 public:
  // From straight-alpha RGBA8 pixels (rows bottom-up is NOT assumed: row 0 is the top row).
  static Texture* createWithRGBA(int width, int height, const uint8_t* rgba, const std::string& key = "");
  // The same, taking over the buffer (width x height x 4 bytes) rather than copying it.
  static Texture* createWithRGBA(int width, int height, std::vector<uint8_t>&& rgba, const std::string& key = "");
  // Wraps a GL texture owned elsewhere (render targets); flippedY for FBO textures.
  static Texture* createWithGL(unsigned glId, int width, int height, bool flippedY);
  // GL storage of width x height made at first use, no pixels kept (render targets draw into it).
  static Texture* createBlankGL(int width, int height, bool flippedY);
  ~Texture() override;

  int width() const { return width_; }    // pixels
  int height() const { return height_; }  // pixels
  Size contentSize() const { return Size(float(width_), float(height_)); }
  const std::string& key() const { return key_; }  // file name or given key; "" if none
  bool flippedY() const { return flippedY_; }      // true for render-target textures
  // Every pixel fully opaque (known for pictures made from pixels; never for render targets):
  // drawn at full opacity it replaces what is under it, so it needs no blending.
  bool opaque() const { return opaque_; }
  // The smallest box holding every texel that is not fully transparent, in texels with rows in
  // upload order (row 0 = the picture's top row); known for pictures made from pixels only.
  // Drawn with a blend that leaves the destination under a transparent texel as it is, a quad
  // need not cover the rest.
  struct TexelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };
  bool contentKnown() const { return contentKnown_; }
  const TexelBox& contentBox() const { return content_; }
  // A large box (on a grid of kOpaqueCell texels) whose texels are all opaque: drawn at full
  // opacity, that part replaces what is under it. Empty when none is found or the picture is
  // small or wholly opaque (then opaque() says it all).
  const TexelBox& opaqueBox() const { return opaqueBox_; }
  static constexpr int kOpaqueCell = 8;
  // The picture in cells of kCell x kCell texels (the last row and column may be smaller), each
  // with what linear sampling may read in it: the cell and one texel round it. A quad drawn
  // with a blend that keeps the destination under clear texels can leave out clear cells and
  // draw opaque ones without blending. Empty (no columns) for small or wholly opaque pictures.
  enum class Cell : uint8_t { Clear, Mixed, Opaque };
  struct CellMap {
    int cols = 0, rows = 0;
    std::vector<Cell> cells;  // row by row, row 0 at the picture's top
    Cell at(int cx, int cy) const { return cells[size_t(cy) * size_t(cols) + size_t(cx)]; }
  };
  const CellMap& cellMap() const { return cells_; }
  static constexpr int kCell = 32;
  // Every texel the same (a picture of at least kSolidSide x kSolidSide): the GPU keeps one
  // texel, which samples to exactly what the whole picture would, and the CPU keeps none.
  bool solid() const { return solid_; }
  static constexpr int kSolidSide = 16;
  bool isPlaceholder() const { return placeholder_; }
  void setPlaceholder(bool p) { placeholder_ = p; }

  // A picture kept in a part of a page shared with pictures drawn beside it (an atlas): it is
  // drawn from the page's GL texture, so quads of any of them batch into one draw call. Texel
  // (0, 0) lies at (x, y) of the page, the picture's edge texels repeated once round it, so
  // linear sampling at its edge reads what clamping to it would. Before the first upload only.
  void placeInPage(Texture* page, int x, int y);
  const Texture* page() const { return page_; }
  // Coordinates of the picture (0..1 across it) as coordinates of its page.
  float pageU(float u) const { return (float(pageX_) + u * float(width_)) / float(page_->width_); }
  float pageV(float v) const { return (float(pageY_) + v * float(height_)) / float(page_->height_); }
  static constexpr int kPageBorder = 1;  // texels repeated round a picture in a page

  void setNearest(bool nearest);  // sampling; linear by default
  bool nearest() const { return nearest_; }

  unsigned glId();  // uploads on first use (what is not up yet); needs a current GL context
  bool uploaded() const { return page_ ? rowsUp_ > 0 && page_->glId_ != 0 : glId_ != 0; }
  // Uploads the next rows of the picture, about maxBytes of them (at least one row), so a big
  // picture goes up over several frames before its first draw; returns the bytes sent.
  // Needs a current GL context; does nothing for a picture all on GL or with no pixels here.
  size_t uploadPart(size_t maxBytes);
  bool allUploaded() const { return (page_ ? page_->glId_ : glId_) != 0 && rowsUp_ >= height_; }
  void releaseGL();  // the context is gone: forget the id (re-uploads from pixels if kept)
  // Off: the pixels are freed once uploaded; after a context loss they are read again from
  // the PNG file at reloadPath (at the next upload). On by default.
  void setKeepPixels(bool keep, const std::string& reloadPath = "");
  bool keepsPixels() const { return keepPixels_; }
  // Premultiplied RGBA8; empty after a GL-only wrap, an upload without keeping, or for a solid one.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // GL storage (none of its own for a picture in a page: the page's is counted once)
  size_t byteSize() const { return page_ ? 0 : solid_ ? 4 : size_t(width_) * size_t(height_) * 4; }
  // Pixel bytes handed to GL by every upload so far (storage made blank for drawing into sends
  // none): what a frame adds to it is what that frame uploaded.
  static uint64_t bytesUploaded() { return uploaded_; }

 private:
  bool reloadPixels();  // from reloadPath_; false (logged) when the file no longer fits
  static inline uint64_t uploaded_ = 0;  // the frame's thread only
  bool makeGL(bool withPixels);  // the GL object, with all pixels or with storage alone
  void sendRows(int upTo);       // rows rowsUp_..upTo of pixels_ into the storage
  void sendPageRows(int upTo);   // the same into the page, with the repeated border
  Texture* page_ = nullptr;      // retained
  int pageX_ = 0, pageY_ = 0;
  unsigned made_ = 0;            // GL objects made for it so far (a page's, after lost contexts)
  unsigned pageMade_ = 0;        // of the page's, the one this picture's rows went into
  unsigned pageGL();             // the page's GL object, this picture's rows to send again when it is new
  void uploadedAll();            // frees the pixels unless kept
  int rowsUp_ = 0;               // rows of pixels_ on GL (all of them once made whole)
  int width_ = 0, height_ = 0;
  std::string key_;
  std::vector<uint8_t> pixels_;
  unsigned glId_ = 0;
  bool ownsGL_ = true;
  bool flippedY_ = false;
  bool nearest_ = false;
  bool nearestApplied_ = false;
  bool placeholder_ = false;
  bool solid_ = false;
  uint8_t solidTexel_[4] = {0, 0, 0, 0};  // premultiplied
  bool opaque_ = false;
  bool contentKnown_ = false;
  TexelBox content_;
  TexelBox opaqueBox_;
  CellMap cells_;
  bool blank_ = false;  // storage without pixels, made by createBlankGL
  bool keepPixels_ = true;
  std::string reloadPath_;  // the file the freed pixels come from
};

}  // namespace pw
