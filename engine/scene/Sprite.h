// A textured quad: texture and texture rect, flip, blend function, opacity and tint (from
// Node), nearest sampling. Its content size is the rect's pixel size. Anchor defaults to the
// centre. A sprite made from a missing file shows the renderer's placeholder.
#pragma once
#include <string>

#include "render/Renderer.h"
#include "scene/Node.h"

namespace pw {

class Texture;

class Sprite : public Node {
 public:
  static Sprite* create();                              // no texture, draws nothing
  static Sprite* create(const std::string& fileName);   // through the texture cache
  static Sprite* createWithTexture(Texture* tex);
  static Sprite* createWithTexture(Texture* tex, const Rect& rectInPixels);
  ~Sprite() override;

  bool initWithTexture(Texture* tex, const Rect& rectInPixels);
  void setTexture(Texture* tex);  // whole picture; content size follows
  void setTexture(const std::string& fileName);
  Texture* getTexture() const { return texture_; }
  void setTextureRect(const Rect& rectInPixels);
  const Rect& getTextureRect() const { return rect_; }

  void setFlipX(bool f) { changeTo(flipX_, f); }
  void setFlipY(bool f) { changeTo(flipY_, f); }
  bool isFlipX() const { return flipX_; }
  bool isFlipY() const { return flipY_; }
  void setBlendFunc(BlendFunc b) { changeTo(blend_, b); }
  BlendFunc getBlendFunc() const { return blend_; }
  void setNearestSampling(bool nearest);  // sets it on the texture, as the GL state lives there

  void draw(Renderer& r, const Affine& world) override;
  // The four corners in world space and their colours, as draw() hands them to the renderer.
  void quadVertices(const Affine& world, QuadVertex out[4]) const;

 private:
  Texture* texture_ = nullptr;  // retained
  Rect rect_;
  bool flipX_ = false, flipY_ = false;
  BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace pw
