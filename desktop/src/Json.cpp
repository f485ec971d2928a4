/*
 * Turns values into JSON text piece by piece: each add() writes a key through key(), then its
 * value, at the end of one string that str() wraps in braces. Strings and keys go through
 * jsonString() and doubles through jsonNumber(), except in addFixed(), which formats its own.
 */
#include "Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string jsonString(const std::string& s) {
  std::string out = "\"";
  // Read as unsigned, bytes from 0x80 up stay above 0x20, so UTF-8 sequences pass through
  // unchanged.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += char(c);
        }
    }
  }
  return out + "\"";
}

std::string jsonNumber(double v) {
  if (!std::isfinite(v)) return "null";
  // Whole values print without point or exponent: 3.0 gives "3".
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  // Most values are floats: the shortest text that gives the same float back.
  char buf[40];
  // 0.1f widened to double is 0.100000001490116, yet six digits, "0.1", already read back as the
  // same float.
  for (int prec = 6; prec <= 17; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, v);
    if (float(std::strtod(buf, nullptr)) == float(v)) break;
  }
  return buf;
}

void JsonObject::key(const std::string& k) {
  // No comma before the first member; a repeated key is written twice.
  if (!body_.empty()) body_ += ",";
  body_ += jsonString(k) + ":";
}

JsonObject& JsonObject::add(const std::string& k, const std::string& v) {
  key(k);
  body_ += jsonString(v);
  return *this;
}
JsonObject& JsonObject::add(const std::string& k, double v) {
  key(k);
  body_ += jsonNumber(v);
  return *this;
}
JsonObject& JsonObject::add(const std::string& k, int v) {
  key(k);
  body_ += std::to_string(v);
  return *this;
}
JsonObject& JsonObject::add(const std::string& k, unsigned v) {
  key(k);
  body_ += std::to_string(v);
  return *this;
}
JsonObject& JsonObject::add(const std::string& k, bool v) {
  key(k);
  body_ += v ? "true" : "false";
  return *this;
}
JsonObject& JsonObject::add(const std::string& k, const std::vector<std::string>& v) {
  key(k);
  body_ += "[";
  for (size_t i = 0; i < v.size(); ++i) body_ += (i ? "," : "") + jsonString(v[i]);
  body_ += "]";
  return *this;
}
JsonObject& JsonObject::add(const std::string& k, const std::vector<double>& v) {
  key(k);
  body_ += "[";
  for (size_t i = 0; i < v.size(); ++i) body_ += (i ? "," : "") + jsonNumber(v[i]);
  body_ += "]";
  return *this;
}
JsonObject& JsonObject::add(const std::string& k, const JsonObject& v) {
  key(k);
  body_ += v.str();
  return *this;
}
JsonObject& JsonObject::addFixed(const std::string& k, double v, int decimals) {
  key(k);
  char buf[48];
  // Non-finite values become 0 here, not null; 1.25 with 3 decimals gives 1.250.
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::isfinite(v) ? v : 0.0);
  body_ += buf;
  return *this;
}
