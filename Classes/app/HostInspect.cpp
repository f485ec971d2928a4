/*
 * Answers questions about the running game by reading the director's scene tree at the moment of
 * the call, and hands the game's outside events to a test driver's callbacks. The lookups start
 * from the running scene and differ in how they treat a transition: settled() gives nothing,
 * incoming() gives the scene being brought in, and find() searches both sides. A scene's screen is
 * its first layer child, and the class name reported for it comes from run-time type information.
 * watch() puts observers on the shared services and unwatch() clears them.
 */
#include "app/HostInspect.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/ScreenMembers.h"
#include "audio/AudioEngine.h"
#include "bridge/HostCalls.h"
#include "content/Patients.h"
#include "plaster/Playarea2.h"
#include "platform/FileUtils.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "scene/Transition.h"
#include "treatment/Playarea1.h"
#include "treatment/bandage_class.h"

namespace hostInspect {
namespace {
std::string demangle(const char* mangled) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  // The returned string copies the text before out releases the buffer; a name that cannot be
  // demangled comes back as it was.
  return status == 0 && out ? out.get() : mangled;
}

pw::Scene* running() { return pw::Director::shared()->getRunningScene(); }

// The first layer child of a scene (the screen), or null.
pw::Node* screenLayer(pw::Scene* scene) {
  if (!scene) return nullptr;
  for (pw::Node* child : scene->getChildren())
    if (dynamic_cast<pw::Layer*>(child)) return child;
  return nullptr;
}

std::string nameOf(pw::Scene* scene) {
  if (!scene) return "";
  pw::Node* layer = screenLayer(scene);
  // typeid on a dereferenced node gives its dynamic class. The cast gives both arms the type
  // pw::Node&, and a scene without a layer is named by its own class.
  return demangle(typeid(layer ? *layer : static_cast<pw::Node&>(*scene)).name());
}

pw::Scene* incoming() {
  pw::Scene* s = running();
  // The incoming scene may be null; nameOf() and screenLayer() both accept that, so callers need
  // no check of their own.
  if (auto* t = dynamic_cast<pw::TransitionScene*>(s)) return t->getInScene();
  return s;
}

// The running scene, none while a transition runs.
pw::Scene* settled() {
  pw::Scene* s = running();
  return dynamic_cast<pw::TransitionScene*>(s) ? nullptr : s;
}

pw::Node* find(const std::string& name) {
  pw::Scene* s = running();
  if (!s) return nullptr;
  if (auto* t = dynamic_cast<pw::TransitionScene*>(s)) {
    // The incoming scene is searched first, so a name present in both scenes resolves to the new
    // screen's node. A miss there falls through to the outgoing scene.
    if (t->getInScene())
      if (pw::Node* n = t->getInScene()->findNodeByName(name)) return n;
    if (t->getOutScene()) return t->getOutScene()->findNodeByName(name);
    return nullptr;
  }
  return s->findNodeByName(name);
}

pw::Vec2 centreOf(pw::Node* n) {
  // Uses the world box rather than the position, so the anchor point and the parents' transforms
  // are accounted for.
  pw::Rect b = n->worldBoundingBox();
  return {b.midX(), b.midY()};
}

bool usable(pw::Node* n) {
  if (!n) return false;
  // Walks up to the root because a hidden or zero-scaled ancestor hides the node too. Only a scale
  // of exactly 0 counts; a tiny one passes.
  for (pw::Node* p = n; p; p = p->getParent())
    if (!p->isVisible() || p->getScaleX() == 0 || p->getScaleY() == 0) return false;
  if (auto* item = dynamic_cast<pw::MenuItem*>(n); item && !item->isEnabled()) return false;
  pw::Vec2 c = centreOf(n);
  const pw::Size design = pw::Director::shared()->getWinSize();
  // The far edges are excluded: on a design width of 768, x = 0 is inside and x = 768 is outside.
  return c.x >= 0 && c.y >= 0 && c.x < design.width && c.y < design.height;
}

void collect(pw::Node* n, std::vector<pw::Rect>& buttons, std::vector<pw::Rect>& pictures) {
  // A hidden node ends the walk for its whole subtree.
  if (!n->isVisible()) return;
  if (dynamic_cast<pw::MenuItem*>(n)) {
    if (usable(n)) buttons.push_back(n->worldBoundingBox());
  } else if (dynamic_cast<pw::Sprite*>(n) && !n->getName().empty() && n->getOpacity() > 0 && usable(n)) {
    pictures.push_back(n->worldBoundingBox());
  }
  // Children are visited even when the node itself was not usable, since a child's centre may lie
  // inside the design space while its parent's lies outside.
  for (pw::Node* c : n->getChildren()) collect(c, buttons, pictures);
}
}  // namespace

double gameSeconds() { return pw::Director::shared()->totalTime(); }
unsigned sceneSwitches() { return pw::Director::shared()->sceneSwitchCount(); }
unsigned frameCount() { return pw::Director::shared()->frameCount(); }
unsigned drawnFrameCount() { return pw::Director::shared()->drawnFrameCount(); }

std::string runningScreen() { return nameOf(running()); }
bool transitionRunning() { return running() && running()->isTransition(); }
std::string incomingScreen() { return nameOf(incoming()); }

std::string screenInFront() {
  pw::Scene* s = settled();
  if (!s) return "";
  pw::Node* layer = screenLayer(s);
  if (auto* p = dynamic_cast<Playarea1*>(layer)) {
    // The bandage overlay is tested before the board, so it is the one reported if both are up.
    if (p->bandageOverlay() && p->bandageOverlay()->isVisible()) return "bandage_class";
    if (p->isBoardOpen()) return "CompleteBoard";
  } else if (auto* p2 = dynamic_cast<Playarea2*>(layer); p2 && p2->isBoardOpen()) {
    return "CompleteBoard";
  }
  return nameOf(s);
}

void listState(const ValueSink& globals, const ValueSink& members) {
  listGameGlobals(globals);
  if (pw::Node* layer = screenLayer(incoming())) listScreenMembers(*layer, members);
}

std::optional<Value> member(const std::string& name) {
  std::optional<Value> found;
  if (pw::Node* layer = screenLayer(incoming()))
    listScreenMembers(*layer, [&](const std::string& n, Value v) {
      // The lister runs to its end regardless, so the check on found keeps the first value when a
      // name is listed twice.
      if (!found && n == name) found = v;
    });
  return found;
}

std::optional<NodeInfo> node(const std::string& name) {
  pw::Node* n = find(name);
  if (!n) return std::nullopt;
  NodeInfo i;
  pw::Sprite* sprite = dynamic_cast<pw::Sprite*>(n);
  // An image button is not read as a sprite itself; its texture key comes from its normal image.
  if (auto* item = dynamic_cast<pw::MenuItemImage*>(n)) sprite = item->getNormalImage();
  if (sprite && sprite->getTexture()) i.texture = sprite->getTexture()->key();
  // Position, scale and rotation are the node's own values, not combined with its parents'; box is
  // the world box.
  i.x = n->getPositionX(), i.y = n->getPositionY();
  i.scaleX = n->getScaleX(), i.scaleY = n->getScaleY();
  i.rotation = n->getRotation();
  i.opacity = int(n->getOpacity());
  i.visible = n->isVisible();
  i.z = n->getZOrder();
  i.box = n->worldBoundingBox();
  i.actions = int(n->numberOfRunningActions());
  return i;
}

std::optional<pw::Rect> nodeBox(const std::string& name) {
  if (pw::Node* n = find(name)) return n->worldBoundingBox();
  return std::nullopt;
}

std::optional<pw::Vec2> nodeCentre(const std::string& name) {
  if (pw::Node* n = find(name)) return centreOf(n);
  return std::nullopt;
}

// An unknown name makes find() return null, which usable() answers with false.
bool nodeUsable(const std::string& name) { return usable(find(name)); }

void fingerTargets(std::vector<pw::Rect>& buttons, std::vector<pw::Rect>& pictures) {
  // Results are appended and the vectors are not cleared first; during a transition they are left
  // as they were.
  if (pw::Scene* s = settled()) collect(s, buttons, pictures);
}

const std::vector<std::string>& patientButtons() {
  // Built on the first call and kept, so the returned reference stays valid between calls.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (int i = 0; i < int(patients::kPatientCount); ++i) v.push_back(patients::kPatients[i].itemName);
    return v;
  }();
  return names;
}

void watch(Watchers w) {
  if (w.sound)
    pw::AudioEngine::shared().setObserver([f = w.sound](const pw::AudioEvent& e) {
      f(Sound{e.op, e.file, e.loop, e.id, e.value});
    });
  if (w.hostCall)
    setHostCallObserver([f = w.hostCall](const HostCall& c) {
      f(HostCallSeen{c.className, c.method, c.signature, c.args, c.found});
    });
  if (w.setting) pw::SettingsStore::shared().setObserver(w.setting);
  if (w.messageBox) pw::setMessageBoxObserver(w.messageBox);
  if (w.fileWrite) pw::FileUtils::shared().setWriteObserver(w.fileWrite);
}

void unwatch() {
  // Clears all five observers, whichever of them watch() had set.
  pw::AudioEngine::shared().setObserver(nullptr);
  setHostCallObserver(nullptr);
  pw::SettingsStore::shared().setObserver(nullptr);
  pw::setMessageBoxObserver(nullptr);
  pw::FileUtils::shared().setWriteObserver(nullptr);
}

}  // namespace hostInspect
