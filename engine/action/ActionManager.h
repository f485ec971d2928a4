// Runs the actions of every node, in the order they were started. A paused target keeps its
// actions where they are. Targets are not retained: a node removes its actions when freed.
#pragma once
#include <vector>

namespace pw {

class Action;
class Node;

class ActionManager {
 public:
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeMovingActionsFromTarget(Node* target);  // those whose movesTarget() holds
  void removeActionByTag(int tag, Node* target);
  Action* getActionByTag(int tag, Node* target) const;
  unsigned numberOfRunningActionsInTarget(const Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  void removeAll();

  void update(float dt);

 private:
  struct Entry {
    Action* action;  // retained
    Node* target;
    bool paused;
    bool removed;
  };
  std::vector<Entry> entries_;
  bool updating_ = false;
  void compact();
};

}  // namespace pw
