// Persistent key-value store (bool, int, float, string). Values live in memory; flush()
// writes the whole store atomically to one file, so an interrupted write leaves the previous
// file whole. A damaged file keeps every line that parses; the others are dropped with one log
// line and the file as found is kept beside it ("<file>.bad"). A file that cannot be read is
// never written over. Not a database: small stores, whole-file writes.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace pw {

class SettingsStore {
 public:
  using Value = std::variant<bool, int, float, std::string>;
  using Observer = std::function<void(const std::string& key, const Value& value)>;

  static SettingsStore& shared();

  // Opens (loads) the store kept in file path; an empty path keeps it in memory only.
  void open(const std::string& path);
  const std::string& path() const { return path_; }

  bool getBool(const std::string& key, bool def = false) const;
  int getInt(const std::string& key, int def = 0) const;
  float getFloat(const std::string& key, float def = 0.f) const;
  std::string getString(const std::string& key, const std::string& def = "") const;
  bool has(const std::string& key) const { return values_.count(key) != 0; }

  void setBool(const std::string& key, bool v) { set(key, v); }
  void setInt(const std::string& key, int v) { set(key, v); }
  void setFloat(const std::string& key, float v) { set(key, v); }
  void setString(const std::string& key, const std::string& v) { set(key, v); }

  bool flush();  // false (and a log line) when the file could not be written
  void clear();  // memory only, until the next flush

  void setObserver(Observer o) { observer_ = std::move(o); }  // told of every write

  // Text form of the file. parse puts every well-formed line into out and returns true when
  // all were (a missing first line counts as one bad line in badLines).
  static std::string serialize(const std::map<std::string, Value>& values);
  static bool parse(const std::string& text, std::map<std::string, Value>& out, int* badLines = nullptr);

 private:
  void set(const std::string& key, Value v);
  std::map<std::string, Value> values_;
  std::string path_;
  bool unreadable_ = false;  // the file exists but could not be read
  Observer observer_;
};

std::string settingValueText(const SettingsStore::Value& v);  // "true", "0.91", ...

}  // namespace pw
