// A one-line JSON object builder for the runner's events. Only what the events hold: strings,
// numbers, bools, arrays of those, and nested objects of the same kinds.
#pragma once
#include <string>
#include <vector>

class JsonObject {
 public:
  JsonObject& add(const std::string& key, const std::string& v);
  JsonObject& add(const std::string& key, const char* v) { return add(key, std::string(v)); }
  JsonObject& add(const std::string& key, double v);  // non-finite numbers become null
  JsonObject& add(const std::string& key, int v);
  JsonObject& add(const std::string& key, unsigned v);
  JsonObject& add(const std::string& key, bool v);
  JsonObject& add(const std::string& key, const std::vector<std::string>& v);
  JsonObject& add(const std::string& key, const std::vector<double>& v);
  JsonObject& add(const std::string& key, const JsonObject& v);
  JsonObject& addFixed(const std::string& key, double v, int decimals);  // "t": 1.250
  std::string str() const { return "{" + body_ + "}"; }

 private:
  void key(const std::string& k);
  std::string body_;
};

std::string jsonString(const std::string& s);  // quoted and escaped
std::string jsonNumber(double v);              // shortest text that reads back the same float
