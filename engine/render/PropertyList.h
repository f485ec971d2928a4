// Reads the top-level <dict> of an XML property list into key -> text (numbers and strings
// alike; nested containers are skipped). Hostile input is refused: DOCTYPE and entity
// declarations, nesting deeper than 32, malformed XML. No writing, no binary plists.
#pragma once
#include <cstddef>
#include <map>
#include <string>

namespace pw {

struct PropertyList {
  std::map<std::string, std::string> values;
  // False with a one-line reason.
  bool parse(const char* xml, size_t size, std::string& error);
  bool has(const std::string& key) const { return values.count(key) != 0; }
  float number(const std::string& key, float fallback = 0) const;  // "" or absent: fallback
  std::string text(const std::string& key) const;
};

}  // namespace pw
