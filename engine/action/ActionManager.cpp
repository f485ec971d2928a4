/*
 * Keeps a list of running actions, each with its target, and steps them once per update. Removal
 * happens in two stages: an entry is marked and its action stopped at once, while erasing and
 * releasing are left to compact(). During an update compact() does nothing, so indices stay valid
 * while call-backs add or remove actions; update() compacts at the end.
 */
#include "action/ActionManager.h"

#include <algorithm>

#include "action/Action.h"
#include "base/Log.h"
#include "scene/Node.h"

namespace pw {

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  PW_ASSERT(action && target, "addAction needs an action and a target");
  action->retain();
  entries_.push_back({action, target, paused, false});
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  for (auto& e : entries_)
    if (e.action == action && !e.removed) {
      // Marked before stop(), so that a removal triggered from inside it skips this entry.
      e.removed = true;
      e.action->stop();
    }
  compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  for (auto& e : entries_)
    if (e.target == target && !e.removed) {
      e.removed = true;
      e.action->stop();
    }
  compact();
}

void ActionManager::removeMovingActionsFromTarget(Node* target) {
  for (auto& e : entries_)
    if (e.target == target && !e.removed && e.action->movesTarget()) {
      e.removed = true;
      e.action->stop();
    }
  compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  for (auto& e : entries_)
    if (e.target == target && !e.removed && e.action->getTag() == tag) {
      e.removed = true;
      e.action->stop();
      break;
    }
  compact();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
  // Returns the oldest match, without a reference for the caller.
  for (auto& e : entries_)
    if (e.target == target && !e.removed && e.action->getTag() == tag) return e.action;
  return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  unsigned n = 0;
  for (auto& e : entries_)
    if (e.target == target && !e.removed) ++n;
  return n;
}

void ActionManager::pauseTarget(Node* target) {
  // Pausing marks existing entries only; an action added later follows its own paused argument.
  for (auto& e : entries_)
    if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  for (auto& e : entries_)
    if (e.target == target) e.paused = false;
}

void ActionManager::removeAll() {
  for (auto& e : entries_)
    if (!e.removed) {
      e.removed = true;
      e.action->stop();
    }
  compact();
}

void ActionManager::compact() {
  if (updating_) return;  // update() compacts when it is done
  std::vector<Action*> dead;
  std::erase_if(entries_, [&](const Entry& e) {
    if (e.removed) dead.push_back(e.action);
    return e.removed;
  });
  // Released only after the erase, because a destructor may call back into the manager and must
  // find the list consistent.
  for (auto* a : dead) a->release();
}

void ActionManager::update(float dt) {
  updating_ = true;
  // Actions started during this update begin next frame; entries may be marked removed by
  // call-backs (a node stopping its own actions, or being freed) while we walk.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    // Entries are reached by index throughout, as a step may add actions and so reallocate the
    // vector.
    if (entries_[i].removed || entries_[i].paused) continue;
    Action* a = entries_[i].action;
    a->retain();
    FrameChanges::mark();
    a->step(dt);
    // An action removed during its own step was already stopped, so it is not stopped again.
    if (!entries_[i].removed && a->isDone()) {
      entries_[i].removed = true;
      a->stop();
    }
    a->release();
  }
  updating_ = false;
  compact();
}

}  // namespace pw
