/*
 * Turns what the game does into JSON lines on one stream. attach() hands out callbacks that
 * capture this object; each gathers its fields and passes them to emit(), which puts time and name
 * in front, writes and flushes. Scene, state and node lines are pulled instead: the caller asks,
 * and hostInspect is read at that moment. The callbacks hold this object's address, so detach()
 * has to run before it goes, which the destructor sees to.
 */
#include "EventLog.h"

#include "app/HostInspect.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace {
// The last branch takes whatever is left for a string, and std::get throws on another kind: a new
// kind of setting needs its own branch.
void addSetting(JsonObject& o, const hostInspect::SettingValue& v) {
  if (auto b = std::get_if<bool>(&v)) o.add("value", *b);
  else if (auto i = std::get_if<int>(&v)) o.add("value", *i);
  else if (auto f = std::get_if<float>(&v)) o.add("value", double(*f));
  else o.add("value", std::get<std::string>(v));
}

void addMember(JsonObject& o, const std::string& name, const hostInspect::Value& v) {
  if (auto b = std::get_if<bool>(&v)) o.add(name, *b);
  else if (auto i = std::get_if<int>(&v)) o.add(name, *i);
  else o.add(name, double(std::get<float>(v)));
}

// Names relative to the writable directory, as the game names them.
std::string writableName(const std::string& fullPath) {
  // With "/data/" as the directory, "/data/a.txt" becomes "a.txt"; a path outside it stays whole.
  const std::string& dir = pw::FileUtils::shared().writablePath();
  if (!dir.empty() && fullPath.compare(0, dir.size(), dir) == 0) return fullPath.substr(dir.size());
  return fullPath;
}
}  // namespace

void EventLog::attach() {
  if (attached_) return;
  attached_ = true;
  pw::setLogObserver([this](const std::string& tag, const std::string& text) {
    emit("log", JsonObject().add("tag", tag).add("text", text));
  });
  hostInspect::Watchers w;
  w.sound = [this](const hostInspect::Sound& e) {
    JsonObject o;
    o.add("op", e.op);
    // The operation decides the fields: "play" has file, loop and id, "music" no id, "stop" the id
    // alone.
    if (e.op == "play" || e.op == "music") o.add("file", e.file).add("loop", e.loop);
    if (e.op == "play" || e.op == "stop") o.add("id", e.id);
    if (e.op == "musicVolume" || e.op == "effectsVolume") o.add("value", double(e.value));
    emit("sound", std::move(o));
  };
  w.hostCall = [this](const hostInspect::HostCallSeen& c) {
    emit("host", JsonObject()
                     .add("class", c.className)
                     .add("method", c.method)
                     .add("signature", c.signature)
                     .add("args", c.args)
                     .add("found", c.found));
  };
  w.setting = [this](const std::string& key, const hostInspect::SettingValue& v) {
    JsonObject o;
    o.add("key", key);
    addSetting(o, v);
    emit("setting", std::move(o));
  };
  w.messageBox = [this](const std::string& title, const std::string& text) {
    emit("messagebox", JsonObject().add("title", title).add("text", text));
  };
  w.fileWrite = [this](const std::string& path, bool ok) {
    // The mute is looked at on each write, so switching it needs no new attach().
    if (!filesMuted_) emit("file", JsonObject().add("op", "write").add("name", writableName(path)).add("ok", ok));
  };
  hostInspect::watch(std::move(w));
}

void EventLog::detach() {
  // Without this guard, destroying a log that never attached would clear observers set by someone
  // else.
  if (!attached_) return;
  attached_ = false;
  pw::setLogObserver(nullptr);
  hostInspect::unwatch();
}

void EventLog::emit(const std::string& ev, JsonObject fields) {
  JsonObject head;
  head.addFixed("t", hostInspect::gameSeconds(), 3).add("ev", ev);
  std::string line = head.str();
  std::string rest = fields.str();
  // Joins two finished objects by dropping the braces between them: {"t":1.250,"ev":"x"} and
  // {"a":1} give {"t":1.250,"ev":"x","a":1}. Empty fields are "{}", two characters, and add
  // nothing, not even a comma.
  if (rest.size() > 2) line = line.substr(0, line.size() - 1) + "," + rest.substr(1);
  std::fputs(line.c_str(), out_);
  std::fputc('\n', out_);
  // Flushed line by line, so a reader on a pipe gets each event at once.
  std::fflush(out_);
  ++count_;
}

void EventLog::watchScene() {
  // A scene made after the one it replaces was freed may get its address: count switches.
  unsigned n = hostInspect::sceneSwitches();
  // toldAny_ lets the first scene through even if the count is still 0. A return here or below
  // leaves lastSwitch_ alone, so a switch seen too early is told by a later call.
  if ((toldAny_ && n == lastSwitch_) || hostInspect::transitionRunning()) return;
  std::string name = hostInspect::runningScreen();
  if (name.empty()) return;
  lastSwitch_ = n, toldAny_ = true;
  emit("scene", JsonObject().add("name", name));
}

void EventLog::state() {
  JsonObject globals, members;
  hostInspect::listState([&](const std::string& n, hostInspect::Value v) { addMember(globals, n, v); },
                         [&](const std::string& n, hostInspect::Value v) { addMember(members, n, v); });
  emit("state", JsonObject().add("scene", hostInspect::incomingScreen()).add("globals", globals).add("members", members));
}

void EventLog::node(const std::string& name) {
  std::optional<hostInspect::NodeInfo> n = hostInspect::node(name);
  JsonObject o;
  o.add("name", name).add("found", n.has_value());
  // A node that isn't there still gets its line, with only the name and "found" false.
  if (n) {
    const pw::Rect& box = n->box;
    o.add("x", double(n->x))
        .add("y", double(n->y))
        .add("scaleX", double(n->scaleX))
        .add("scaleY", double(n->scaleY))
        .add("rotation", double(n->rotation))
        .add("opacity", n->opacity)
        .add("visible", n->visible)
        .add("z", n->z)
        .add("box", std::vector<double>{box.origin.x, box.origin.y, box.size.width, box.size.height})
        .add("texture", n->texture)
        .add("actions", n->actions);
  }
  emit("node", std::move(o));
}
