#include "EventLog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/ScreenMembers.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bridge/HostCalls.h"
#include "platform/FileUtils.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "scene/Transition.h"

namespace {
std::string demangle(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? out.get() : mangled;
}

void addSetting(JsonObject& o, const pw::SettingsStore::Value& v) {
  if (auto b = std::get_if<bool>(&v)) o.add("value", *b);
  else if (auto i = std::get_if<int>(&v)) o.add("value", *i);
  else if (auto f = std::get_if<float>(&v)) o.add("value", double(*f));
  else o.add("value", std::get<std::string>(v));
}

void addMember(JsonObject& o, const std::string& name, const MemberValue& v) {
  if (auto b = std::get_if<bool>(&v)) o.add(name, *b);
  else if (auto i = std::get_if<int>(&v)) o.add(name, *i);
  else o.add(name, double(std::get<float>(v)));
}

// Names relative to the writable directory, as the game names them.
std::string writableName(const std::string& fullPath) {
  const std::string& dir = pw::FileUtils::shared().writablePath();
  if (!dir.empty() && fullPath.compare(0, dir.size(), dir) == 0) return fullPath.substr(dir.size());
  return fullPath;
}
}  // namespace

pw::Node* screenLayer(pw::Scene* scene) {
  if (!scene) return nullptr;
  for (pw::Node* child : scene->getChildren())
    if (dynamic_cast<pw::Layer*>(child)) return child;
  return nullptr;
}

std::string screenName(pw::Scene* scene) {
  if (!scene) return "";
  pw::Node* layer = screenLayer(scene);
  return demangle(typeid(layer ? *layer : static_cast<pw::Node&>(*scene)).name());
}

pw::Node* findRunningNode(const std::string& name) {
  pw::Scene* s = pw::Director::shared()->getRunningScene();
  if (!s) return nullptr;
  if (auto* t = dynamic_cast<pw::TransitionScene*>(s)) {
    if (t->getInScene())
      if (pw::Node* n = t->getInScene()->findNodeByName(name)) return n;
    if (t->getOutScene()) return t->getOutScene()->findNodeByName(name);
    return nullptr;
  }
  return s->findNodeByName(name);
}

void EventLog::attach() {
  if (attached_) return;
  attached_ = true;
  pw::setLogObserver([this](const std::string& tag, const std::string& text) {
    emit("log", JsonObject().add("tag", tag).add("text", text));
  });
  pw::AudioEngine::shared().setObserver([this](const pw::AudioEvent& e) {
    JsonObject o;
    o.add("op", e.op);
    if (e.op == "play" || e.op == "music") o.add("file", e.file).add("loop", e.loop);
    if (e.op == "play" || e.op == "stop") o.add("id", e.id);
    if (e.op == "musicVolume" || e.op == "effectsVolume") o.add("value", double(e.value));
    emit("sound", std::move(o));
  });
  setHostCallObserver([this](const HostCall& c) {
    emit("host", JsonObject()
                     .add("class", c.className)
                     .add("method", c.method)
                     .add("signature", c.signature)
                     .add("args", c.args)
                     .add("found", c.found));
  });
  pw::SettingsStore::shared().setObserver([this](const std::string& key, const pw::SettingsStore::Value& v) {
    JsonObject o;
    o.add("key", key);
    addSetting(o, v);
    emit("setting", std::move(o));
  });
  pw::setMessageBoxObserver([this](const std::string& title, const std::string& text) {
    emit("messagebox", JsonObject().add("title", title).add("text", text));
  });
  pw::FileUtils::shared().setWriteObserver([this](const std::string& path, bool ok) {
    if (!filesMuted_) emit("file", JsonObject().add("op", "write").add("name", writableName(path)).add("ok", ok));
  });
}

void EventLog::detach() {
  if (!attached_) return;
  attached_ = false;
  pw::setLogObserver(nullptr);
  pw::AudioEngine::shared().setObserver(nullptr);
  setHostCallObserver(nullptr);
  pw::SettingsStore::shared().setObserver(nullptr);
  pw::setMessageBoxObserver(nullptr);
  pw::FileUtils::shared().setWriteObserver(nullptr);
}

void EventLog::emit(const std::string& ev, JsonObject fields) {
  JsonObject head;
  head.addFixed("t", pw::Director::shared()->totalTime(), 3).add("ev", ev);
  std::string line = head.str();
  std::string rest = fields.str();
  if (rest.size() > 2) line = line.substr(0, line.size() - 1) + "," + rest.substr(1);
  std::fputs(line.c_str(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
  ++count_;
}

void EventLog::watchScene() {
  pw::Scene* s = pw::Director::shared()->getRunningScene();
  // A scene made after the one it replaces was freed may get its address: count switches.
  unsigned n = pw::Director::shared()->sceneSwitchCount();
  if (!s || s->isTransition() || (toldAny_ && n == lastSwitch_)) return;
  lastSwitch_ = n, toldAny_ = true;
  emit("scene", JsonObject().add("name", screenName(s)));
}

void EventLog::state() {
  pw::Scene* s = pw::Director::shared()->getRunningScene();
  pw::Scene* shown = s;
  if (auto* t = dynamic_cast<pw::TransitionScene*>(s)) shown = t->getInScene();
  JsonObject globals, members;
  listGameGlobals([&](const std::string& n, MemberValue v) { addMember(globals, n, v); });
  if (pw::Node* layer = screenLayer(shown))
    listScreenMembers(*layer, [&](const std::string& n, MemberValue v) { addMember(members, n, v); });
  emit("state", JsonObject().add("scene", screenName(shown)).add("globals", globals).add("members", members));
}

void EventLog::node(const std::string& name) {
  pw::Node* n = findRunningNode(name);
  JsonObject o;
  o.add("name", name).add("found", n != nullptr);
  if (n) {
    pw::Rect box = n->worldBoundingBox();
    std::string texture;
    pw::Sprite* sprite = dynamic_cast<pw::Sprite*>(n);
    if (auto* item = dynamic_cast<pw::MenuItemImage*>(n)) sprite = item->getNormalImage();
    if (sprite && sprite->getTexture()) texture = sprite->getTexture()->key();
    o.add("x", double(n->getPositionX()))
        .add("y", double(n->getPositionY()))
        .add("scaleX", double(n->getScaleX()))
        .add("scaleY", double(n->getScaleY()))
        .add("rotation", double(n->getRotation()))
        .add("opacity", int(n->getOpacity()))
        .add("visible", n->isVisible())
        .add("z", n->getZOrder())
        .add("box", std::vector<double>{box.origin.x, box.origin.y, box.size.width, box.size.height})
        .add("texture", texture)
        .add("actions", n->numberOfRunningActions());
  }
  emit("node", std::move(o));
}
