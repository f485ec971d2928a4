// Menus of image buttons. A menu is a single-touch layer (priority -128, swallowing, both
// settable) whose origin sits at the window centre, so item positions are offsets from it.
// The item under the finger is selected while tracking; lifting inside it activates it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "scene/Layer.h"

namespace pw {

class Sprite;

// A node that can be pressed. It holds the flags and the handler but draws nothing itself; Menu
// drives it through selected(), unselected() and activate().
class MenuItem : public Node {
 public:
  using Handler = std::function<void(Ref* sender)>;
  void setCallback(Handler h) { handler_ = std::move(h); }
  // Runs the handler with this item as sender; does nothing when disabled or when no handler is
  // set.
  virtual void activate();
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  Rect rect() const;  // in the parent's space

 protected:
  Handler handler_;
  // Pressed state while a finger is on the item, not a lasting choice: Menu clears it before
  // activating.
  bool selected_ = false;
  bool enabled_ = true;
};

// Shows its state through child sprites. Whatever changes a flag or a picture must end in
// updateImages(), or the wrong sprite stays visible.
class MenuItemImage : public MenuItem {
 public:
  static MenuItemImage* create(const std::string& normal, const std::string& selected, Handler h);
  static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                               Handler h);
  // selected and disabled may be null. The sprites become children, so they must have no parent
  // yet.
  static MenuItemImage* createWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled, Handler h);
  bool initWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled, Handler h);

  void selected() override;
  void unselected() override;
  void setEnabled(bool on) override;
  void setOpacity(uint8_t o) override;
  void setColor(const Color3B& c) override;
  void setNormalImage(Sprite* s);
  void setSelectedImage(Sprite* s);
  void setDisabledImage(Sprite* s);
  Sprite* getNormalImage() const { return normal_; }
  Sprite* getSelectedImage() const { return selected_img_; }

 private:
  void updateImages();
  // slot is a reference to one of the three pointers below, so the member itself is updated.
  void replace(Sprite*& slot, Sprite* s);
  Sprite* normal_ = nullptr;        // children, not retained twice
  // The picture for the pressed state; the inherited selected_ is the flag.
  Sprite* selected_img_ = nullptr;
  Sprite* disabled_ = nullptr;
};

class Menu : public Layer {
 public:
  static constexpr int kHandlerPriority = -128;
  // Tracking lasts from a claimed touch until that touch ends or is cancelled, or the menu exits.
  enum class State { Waiting, Tracking };

  static Menu* create();
  static Menu* createWithItems(std::initializer_list<MenuItem*> items);  // nulls are skipped
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  virtual bool initWithArray(const std::vector<MenuItem*>& items);

  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  void setHandlerPriority(int p) { setTouchPriority(p); }
  void setSwallowsTouches(bool s);
  bool swallowsTouches() const { return swallowsTouches_; }
  State state() const { return state_; }
  MenuItem* selectedItem() const { return selectedItem_; }
  // Says which points (design space) something drawn over the menu covers: a touch that
  // begins there is left to whatever lies on top, as a finger there sees no button.
  using CoverTest = std::function<bool(Vec2 world)>;
  void setCoverTest(CoverTest covered) { covered_ = std::move(covered); }

  void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
  void alignItemsHorizontallyWithPadding(float padding);
  void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
  void alignItemsVerticallyWithPadding(float padding);

  // Passed to the items present now; ones added later keep their own opacity.
  void setOpacity(uint8_t o) override;
  void setColor(const Color3B& c) override;

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;
  void onExit() override;

 protected:
  MenuItem* itemForTouch(Touch* touch) const;
  bool canTakeTouches() const;  // visible, enabled, every ancestor visible
  bool enabled_ = true;
  State state_ = State::Waiting;
  MenuItem* selectedItem_ = nullptr;
  int trackedId_ = -1;
  CoverTest covered_;
};

}  // namespace pw
