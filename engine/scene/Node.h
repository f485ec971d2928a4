// The scene-graph node: transform, tree, z-order, actions, scheduled call-backs, lifecycle.
// Children are retained by their parent; equal z keeps the order of adding. Position is the
// anchor point's place in the parent (or the bottom-left corner, for nodes that ignore the
// anchor for position, like scenes and layers); rotation is in degrees, clockwise.
// Drawing is the renderer's business: visit() walks the tree, draw() is per node type.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/FrameChanges.h"

namespace pw {

class Action;
class GridEffect;
class Renderer;

class Node : public Ref {
 public:
  using Callback = std::function<void(float dt)>;
  static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

  static Node* create();
  Node();
  ~Node() override;
  virtual bool init() { return true; }

  // Tree. addChild retains; removal releases (and with cleanup stops actions and call-backs).
  virtual void addChild(Node* child, int z, int tag);
  void addChild(Node* child) { addChild(child, child->zOrder_, child->tag_); }
  void addChild(Node* child, int z) { addChild(child, z, child->tag_); }
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  void removeAllChildren(bool cleanup = true);
  void reorderChild(Node* child, int z);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;  // direct children only
  Node* findNodeByName(const std::string& name);         // this node and below, depth first
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }

  // Geometry.
  void setPosition(const Vec2& p) { changeTo(position_, p); }
  void setPosition(float x, float y) { changeTo(position_, Vec2{x, y}); }
  // Puts a node out of use at a far-away place: what was moving it stops, so no move still on
  // its way brings it back.
  void park(const Vec2& p);
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { changeTo(position_.x, x); }
  void setPositionY(float y) { changeTo(position_.y, y); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setAnchorPoint(const Vec2& a) { changeTo(anchor_, a); }
  const Vec2& getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
  virtual void setContentSize(const Size& s) { changeTo(contentSize_, s); }
  const Size& getContentSize() const { return contentSize_; }
  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy) { changeTo(scaleX_, sx), changeTo(scaleY_, sy); }
  void setScaleX(float s) { changeTo(scaleX_, s); }
  void setScaleY(float s) { changeTo(scaleY_, s); }
  float getScale() const { return scaleX_; }  // the x factor when they differ
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  void setRotation(float deg) { changeTo(rotation_, deg); }
  float getRotation() const { return rotation_; }
  virtual void setVisible(bool v) { changeTo(visible_, v); }
  bool isVisible() const { return visible_; }
  void setZOrder(int z);
  int getZOrder() const { return zOrder_; }
  void setTag(int t) { tag_ = t; }
  int getTag() const { return tag_; }
  void setName(const std::string& n) { name_ = n; }
  const std::string& getName() const { return name_; }
  void setIgnoreAnchorPointForPosition(bool ignore) { changeTo(ignoreAnchor_, ignore); }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  // Opacity 0..255 and tint; sprites draw with them, menus and items pass them down.
  virtual void setOpacity(uint8_t o) { changeTo(opacity_, o); }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(const Color3B& c) { changeTo(color_, c); }
  const Color3B& getColor() const { return color_; }

  Affine nodeToParentTransform() const;
  Affine nodeToWorldTransform() const;
  Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(const Vec2& world) const { return worldToNodeTransform().apply(world); }
  Vec2 convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }
  Rect boundingBox() const;       // in the parent's space; the box around the corners
  Rect worldBoundingBox() const;  // in world (window) space

  // Actions. An action added while the node is not running waits for onEnter.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  unsigned numberOfRunningActions() const;

  // Scheduled call-backs, keyed per node. repeat counts extra runs (kRepeatForever for ever).
  void schedule(Callback fn, const std::string& key, float interval = 0, unsigned repeat = kRepeatForever,
                float delay = 0);
  void scheduleOnce(Callback fn, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;
  void scheduleUpdate();  // update(dt) every frame
  void unscheduleUpdate() { unschedule("__update"); }
  virtual void update(float dt) {}

  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();

  // Lifecycle, called by the director down the tree.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  virtual void cleanup();  // stops actions and call-backs, recursively
  bool isRunning() const { return running_; }

  // Drawing.
  virtual void visit(Renderer& r, const Affine& parentWorld);
  // The node's own drawing and its children's at the given world transform, with no grid effect.
  void visitContent(Renderer& r, const Affine& world);
  virtual void draw(Renderer& r, const Affine& world) {}
  // A grid effect (waves) draws the node and its children through an offscreen picture.
  void setGrid(GridEffect* grid);  // retains; null removes
  GridEffect* getGrid() const { return grid_; }

 protected:
  void sortChildren();
  // Sets a drawn property; a real change marks the frame as changed.
  template <class T>
  static void changeTo(T& field, const T& value) {
    if (field == value) return;
    field = value;
    FrameChanges::mark();
  }

  std::vector<Node*> children_;
  Node* parent_ = nullptr;
  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  int zOrder_ = 0;
  int tag_ = -1;
  uint64_t arrival_ = 0;  // order of adding, ties of z
  std::string name_;
  bool visible_ = true;
  bool running_ = false;
  bool ignoreAnchor_ = false;
  bool childrenDirty_ = false;
  uint8_t opacity_ = 255;
  Color3B color_;
  GridEffect* grid_ = nullptr;
};

}  // namespace pw
