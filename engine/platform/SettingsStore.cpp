/*
 * Keeps typed settings in a map and moves them to and from one text file. open fills the map
 * through parse, set changes it and tells the observer, and flush writes it back through
 * serialize. An entry is one line of type letter, key and value parted by spaces, so keys and
 * strings are escaped to hold no whitespace. Until open has been given a path, flush writes
 * nothing.
 */
#include "platform/SettingsStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace pw {
namespace {
const char* kHeader = "pebblewick-settings 1";

// Works byte by byte, so UTF-8 text survives: "a b%" becomes a%20b%25. A percent sign in the input
// gains two digits, which leaves the lone one free to mean empty.
std::string escape(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c <= ' ' || c == '%' || c >= 0x7f) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out.empty() ? "%" : out;  // lone '%' is the empty string
}

bool unescape(const std::string& s, std::string& out) {
  out.clear();
  if (s == "%") return true;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') { out += s[i]; continue; }
    if (i + 2 >= s.size()) return false;
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      return -1;
    };
    int h = hex(s[i + 1]), l = hex(s[i + 2]);
    if (h < 0 || l < 0) return false;
    out += static_cast<char>(h * 16 + l);
    i += 2;
  }
  return true;
}
}  // namespace

SettingsStore& SettingsStore::shared() {
  static SettingsStore s;
  return s;
}

// Nine significant digits let a float read back as the same value: 0.1f is written 0.100000001.
// Strings come back raw; serialize escapes them itself.
std::string settingValueText(const SettingsStore::Value& v) {
  if (auto b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto i = std::get_if<int>(&v)) return std::to_string(*i);
  if (auto f = std::get_if<float>(&v)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", *f);
    return buf;
  }
  return std::get<std::string>(v);
}

// The map iterates in key order, so equal maps give equal text. A string name of "A b" gives the
// line s name A%20b.
std::string SettingsStore::serialize(const std::map<std::string, Value>& values) {
  std::string out = std::string(kHeader) + "\n";
  for (const auto& [k, v] : values) {
    char type = std::holds_alternative<bool>(v) ? 'b' : std::holds_alternative<int>(v) ? 'i'
              : std::holds_alternative<float>(v) ? 'f' : 's';
    std::string val = type == 's' ? escape(std::get<std::string>(v)) : settingValueText(v);
    out += type;
    out += ' ' + escape(k) + ' ' + val + '\n';
  }
  return out;
}

namespace {
// Takes exactly three fields and refuses a key that decodes to nothing. On false, out is untouched
// but k may already be set.
bool parseLine(const std::string& line, std::string& k, SettingsStore::Value& out) {
  std::istringstream ls(line);
  std::string type, key, val, extra;
  if (!(ls >> type >> key >> val) || (ls >> extra) || type.size() != 1) return false;
  if (!unescape(key, k) || k.empty()) return false;
  char* end = nullptr;
  errno = 0;
  switch (type[0]) {
    case 'b':
      if (val != "true" && val != "false") return false;
      out = (val == "true");
      return true;
    case 'i': {
      long n = std::strtol(val.c_str(), &end, 10);
      // A 64-bit long holds 3000000000 without error, so the range test refuses it; a 32-bit long
      // reports it through errno. In 12x, end stops at the x.
      if (*end || errno || n < INT32_MIN || n > INT32_MAX) return false;
      out = static_cast<int>(n);
      return true;
    }
    case 'f': {
      float f = std::strtof(val.c_str(), &end);
      if (*end || errno) return false;
      out = f;
      return true;
    }
    case 's': {
      std::string s;
      if (!unescape(val, s)) return false;
      out = s;
      return true;
    }
    default: return false;
  }
}
}  // namespace

// An empty text counts one bad line, for its header. When a key occurs twice, the later line wins.
bool SettingsStore::parse(const std::string& text, std::map<std::string, Value>& out, int* badLines) {
  out.clear();
  int bad = 0;
  std::istringstream in(text);
  std::string line;
  bool header = false;
  for (int n = 1; std::getline(in, line); ++n) {
    if (n == 1 && line == kHeader) {
      header = true;
      continue;
    }
    if (line.empty()) continue;
    std::string k;
    Value v;
    if (parseLine(line, k, v)) out[k] = std::move(v);
    else if (n > 1 || header) ++bad;  // a bad first line and a missing header are one fault
  }
  if (!header) ++bad;  // a file without its first line is still read: what parses is kept
  if (badLines) *badLines = bad;
  return bad == 0;
}

// Drops whatever was in memory, flushed or not. A missing file is no fault: the store starts empty
// and a later flush creates it.
void SettingsStore::open(const std::string& path) {
  path_ = path;
  values_.clear();
  unreadable_ = false;
  if (path.empty() || !FileUtils::shared().isFileExist(path)) return;
  std::vector<uint8_t> data;
  if (!FileUtils::shared().readFile(path, data)) {
    unreadable_ = true;  // it may hold good keys: never write over it
    logLine("SettingsStore", "settings file %s cannot be read; it is left as it is and nothing is saved", path.c_str());
    return;
  }
  int bad = 0;
  parse(std::string(data.begin(), data.end()), values_, &bad);
  if (bad == 0) return;
  // The damaged file stays beside the store, for whoever wants to look at what was dropped.
  std::string keep = path + ".bad";
  // Writes the bytes as read, before a later flush can replace the original with only the lines
  // that parsed.
  bool kept = FileUtils::shared().writeFileAtomic(keep, data.data(), data.size());
  logLine("SettingsStore", "settings file %s: %d damaged line%s dropped, %zu setting%s kept; %s %s", path.c_str(), bad,
          bad == 1 ? "" : "s", values_.size(), values_.size() == 1 ? "" : "s",
          kept ? "the damaged file is kept as" : "the damaged file could not be kept as", keep.c_str());
}

// A value of another type counts as missing, here and in the other getters: getFloat on a stored
// int 1 returns def.
bool SettingsStore::getBool(const std::string& key, bool def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto b = std::get_if<bool>(&it->second)) return *b;
  return def;
}
int SettingsStore::getInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto i = std::get_if<int>(&it->second)) return *i;
  return def;
}
float SettingsStore::getFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto f = std::get_if<float>(&it->second)) return *f;
  return def;
}
std::string SettingsStore::getString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto s = std::get_if<std::string>(&it->second)) return *s;
  return def;
}

// The observer runs after the map has changed, and also when the new value equals the old.
void SettingsStore::set(const std::string& key, Value v) {
  values_[key] = v;
  if (observer_) observer_(key, v);
}

// The observer is not told. path_ stays, so a flush straight after this writes the header alone.
void SettingsStore::clear() { values_.clear(); }

bool SettingsStore::flush() {
  if (path_.empty()) return true;
  if (unreadable_) {
    logLine("SettingsStore", "settings file %s could not be read at open; not written over", path_.c_str());
    return false;
  }
  std::string text = serialize(values_);
  return FileUtils::shared().writeFileAtomic(path_, text.data(), text.size());
}

}  // namespace pw
