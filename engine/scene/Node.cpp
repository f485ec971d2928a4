/*
 * Keeps the node tree and carries lifecycle, drawing and timing through it. Actions and call-backs
 * live in the director's action manager and scheduler, keyed by node; running_ decides whether new
 * ones start paused, and onEnter and onExit resume and pause them. Lifecycle walks use a retained
 * copy of the children, since call-backs may edit the list. Changes to the tree only set
 * childrenDirty_, and the sort waits until visit or findNodeByName needs the order.
 */
#include "scene/Node.h"

#include <algorithm>

#include "action/Action.h"
#include "action/ActionManager.h"
#include "base/Log.h"
#include "scene/GridEffect.h"
#include "sched/Scheduler.h"
#include "scene/Director.h"

namespace pw {
namespace {
// A counter shared by all nodes that starts at 1; it breaks ties between siblings of equal z.
uint64_t nextArrival() {
  static uint64_t n = 0;
  return ++n;
}
Scheduler& scheduler() { return Director::shared()->scheduler(); }
ActionManager& actions() { return Director::shared()->actionManager(); }
}  // namespace

Node* Node::create() {
  auto* n = new Node();
  n->init();
  return autoreleased(n);
}

Node::Node() = default;

Node::~Node() {
  // Children may still be running when a whole tree is dropped; they lose their parent first.
  for (Node* c : children_) {
    // A child retained elsewhere outlives this node and must not keep a pointer to it.
    c->parent_ = nullptr;
    c->release();
  }
  children_.clear();
  actions().removeAllActionsFromTarget(this);
  scheduler().unscheduleAll(this);
  if (grid_) grid_->release();
}

void Node::addChild(Node* child, int z, int tag) {
  PW_ASSERT(child != nullptr, "addChild of null");
  PW_ASSERT(child->parent_ == nullptr, "child already has a parent: " + child->name_);
  PW_ASSERT(child != this, "a node cannot be its own child");
  child->retain();
  child->parent_ = this;
  child->zOrder_ = z;
  child->tag_ = tag;
  child->arrival_ = nextArrival();
  children_.push_back(child);
  childrenDirty_ = true;
  FrameChanges::mark();
  // Under a running parent the child enters at once; otherwise it waits for the parent's onEnter.
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

// Without cleanup the child's actions and call-backs are only paused by onExit, and go on if it is
// added again while something else retains it. A node that is not a child here is ignored.
void Node::removeChild(Node* child, bool cleanup) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  if (running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  child->parent_ = nullptr;
  // Searched again because the exit and cleanup call-backs may have changed children_, which makes
  // the earlier iterator stale.
  children_.erase(std::find(children_.begin(), children_.end(), child));
  // Comes last, as it may destroy the child.
  child->release();
  FrameChanges::mark();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

// Reads children_ afresh on each pass, so call-backs that remove siblings do no harm.
void Node::removeAllChildren(bool cleanup) {
  while (!children_.empty()) removeChild(children_.back(), cleanup);
}

void Node::reorderChild(Node* child, int z) {
  PW_ASSERT(child && child->parent_ == this, "reorderChild of a node that is not a child");
  child->zOrder_ = z;
  // A fresh arrival number puts the child after its equals, even when z is unchanged.
  child->arrival_ = nextArrival();
  childrenDirty_ = true;
  FrameChanges::mark();
}

void Node::setZOrder(int z) {
  if (parent_) parent_->reorderChild(this, z);
  else zOrder_ = z;
}

void Node::sortChildren() {
  if (!childrenDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    // Orders by z, then by arrival: (z 1, arrival 3), (z 0, arrival 5), (z 0, arrival 4) becomes
    // arrivals 4, 5, 3.
    return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
  });
  childrenDirty_ = false;
}

Node* Node::getChildByTag(int tag) const {
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

Node* Node::findNodeByName(const std::string& name) {
  if (name_ == name) return this;
  // Sorted first so that, among equal names, the search follows z order.
  sortChildren();
  for (Node* c : children_)
    if (Node* n = c->findNodeByName(name)) return n;
  return nullptr;
}

// Read right to left: the anchor goes to the origin, then scale, turn and move. A 100 x 50 node
// with anchor 0.5, position (10, 20) and ignoreAnchor_ has origin (60, 45), so unscaled its corner
// lands on (10, 20); at scale 2 the centre holds and the corner moves to (-40, -5).
Affine Node::nodeToParentTransform() const {
  Vec2 ap = getAnchorPointInPoints();
  Vec2 origin = ignoreAnchor_ ? position_ + ap : position_;
  return Affine::translate(origin.x, origin.y) * Affine::rotateClockwiseDeg(rotation_) *
         Affine::scale(scaleX_, scaleY_) * Affine::translate(-ap.x, -ap.y);
}

Affine Node::nodeToWorldTransform() const {
  Affine t = nodeToParentTransform();
  // Each ancestor multiplies on the left, so the nearest parent is applied first.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::worldBoundingBox() const {
  return nodeToWorldTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- Actions ---
Action* Node::runAction(Action* action) {
  PW_ASSERT(action != nullptr, "runAction of null on " + name_);
  // The last argument adds it paused when the node is not running; onEnter resumes it.
  actions().addAction(action, this, !running_);
  return action;
}
void Node::park(const Vec2& p) {
  // Stopped before the position is set, so no later step of a move overwrites it.
  actions().removeMovingActionsFromTarget(this);
  setPosition(p);
}
void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, const_cast<Node*>(this)); }
unsigned Node::numberOfRunningActions() const { return actions().numberOfRunningActionsInTarget(this); }

// --- Scheduling ---
void Node::schedule(Callback fn, const std::string& key, float interval, unsigned repeat, float delay) {
  scheduler().schedule(this, key, std::move(fn), interval, repeat, delay, !running_);
}
// Interval 0 and repeat 0 mean one run after the delay, with no extra ones.
void Node::scheduleOnce(Callback fn, float delay, const std::string& key) { schedule(std::move(fn), key, 0, 0, delay); }
void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAll(this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }
void Node::scheduleUpdate() {
  schedule([this](float dt) { update(dt); }, "__update", 0);
}

void Node::pauseSchedulerAndActions() {
  scheduler().pauseTarget(this);
  actions().pauseTarget(this);
}
void Node::resumeSchedulerAndActions() {
  scheduler().resumeTarget(this);
  actions().resumeTarget(this);
}

// --- Lifecycle ---
void Node::onEnter() {
  // Set before the walk, so a child added by a sibling's onEnter enters through addChild.
  running_ = true;
  resumeSchedulerAndActions();
  // Children may add or remove siblings while entering; walk a retained copy.
  auto kids = children_;
  for (Node* c : kids) c->retain();
  for (Node* c : kids) {
    // Skips a child that was removed meanwhile or has already entered, so none enters twice.
    if (c->parent_ == this && !c->running_) c->onEnter();
    c->release();
  }
}

void Node::onEnterTransitionDidFinish() {
  auto kids = children_;
  for (Node* c : kids) c->retain();
  for (Node* c : kids) {
    if (c->parent_ == this) c->onEnterTransitionDidFinish();
    c->release();
  }
}

void Node::onExitTransitionDidStart() {
  auto kids = children_;
  for (Node* c : kids) c->retain();
  for (Node* c : kids) {
    if (c->parent_ == this) c->onExitTransitionDidStart();
    c->release();
  }
}

void Node::onExit() {
  pauseSchedulerAndActions();
  running_ = false;
  auto kids = children_;
  for (Node* c : kids) c->retain();
  for (Node* c : kids) {
    if (c->parent_ == this && c->running_) c->onExit();
    c->release();
  }
}

// Works on nodes that are not running too; it leaves the tree itself as it is.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  auto kids = children_;
  for (Node* c : kids) c->retain();
  for (Node* c : kids) {
    c->cleanup();
    c->release();
  }
}

// --- Drawing ---
void Node::setGrid(GridEffect* grid) {
  // Retained before the old one is released, so setting the same effect again cannot destroy it.
  if (grid) grid->retain();
  if (grid_) grid_->release();
  grid_ = grid;
  FrameChanges::mark();
}

void Node::visit(Renderer& r, const Affine& parentWorld) {
  if (!visible_) return;
  sortChildren();
  Affine world = parentWorld * nodeToParentTransform();
  bool gridOn = grid_ && grid_->active();
  GridEffect* grid = grid_;
  GridEffect::Pass pass = GridEffect::Pass::Plain;
  if (gridOn) {
    // Held until afterDraw, in case drawing the node replaces its grid.
    grid->retain();
    pass = grid->beforeDraw(r, this, world);
    gridOn = pass != GridEffect::Pass::Plain;
    if (!gridOn) grid->release();
  }
  // Plain and Offscreen both draw the content; Cached reuses the earlier picture, and afterDraw
  // alone puts it on screen.
  if (pass != GridEffect::Pass::Cached) visitContent(r, world);
  if (gridOn) {
    grid->afterDraw(r, this);
    grid->release();
  }
}

// Draws children with negative z behind the node and the rest in front: z of -1, 0, 2 gives -1,
// the node, 0, 2. Relies on visit having sorted children_.
void Node::visitContent(Renderer& r, const Affine& world) {
  size_t i = 0;
  for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(r, world);
  draw(r, world);
  for (; i < children_.size(); ++i) children_[i]->visit(r, world);
}

}  // namespace pw
