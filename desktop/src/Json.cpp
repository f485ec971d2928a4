/*
 * Builds JSON as text: each add appends a key and a value to body_, and str() puts the braces
 * around it. Members keep the order of the calls, and a key added twice appears twice. Control
 * characters in strings are escaped, so an object stays on one line.
 */
#include "Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// Length of the well-formed UTF-8 sequence at s[i], or 0: no overlong forms, no surrogates,
// nothing above U+10FFFF.
size_t utf8Sequence(const std::string& s, size_t i) {
  auto c = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = c(i);
  // 0xc0 and 0xc1 could only start overlong forms, and 0x80 to 0xbf only continue a sequence, so
  // none of them may lead.
  size_t n = b < 0x80 ? 1 : b >= 0xc2 && b <= 0xdf ? 2 : b >= 0xe0 && b <= 0xef ? 3 : b >= 0xf0 && b <= 0xf4 ? 4 : 0;
  // Checked before the bytes that follow are read; a sequence cut off by the end of the text
  // counts as malformed.
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((c(i + k) & 0xc0) != 0x80) return 0;
  unsigned char b1 = n > 1 ? c(i + 1) : 0;
  // Four lead bytes narrow the second one: after 0xe0 and 0xf0 a low one is overlong, after 0xed a
  // high one is a surrogate, after 0xf4 a high one passes U+10FFFF.
  if ((b == 0xe0 && b1 < 0xa0) || (b == 0xed && b1 > 0x9f) || (b == 0xf0 && b1 < 0x90) || (b == 0xf4 && b1 > 0x8f))
    return 0;
  return n;
}
}  // namespace

// Text from the host or a file may be any bytes: what is not UTF-8 becomes U+FFFD, a byte at
// a time, so a strict reader takes every line.
std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = utf8Sequence(s, i);
    // The bytes ED A0 80 give three replacements: ED is refused for its second byte, then A0 and
    // 80 cannot lead.
    if (n == 0) {
      out += "\\ufffd";  // U+FFFD, the replacement character
      ++i;
      continue;
    }
    if (n > 1) {
      out.append(s, i, n);
      i += n;
      continue;
    }
    ++i;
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
  // JSON has no text for NaN or infinity.
  if (!std::isfinite(v)) return "null";
  // Whole numbers are written out in full: 1000000 stays so, where %g with six digits would give
  // 1e+06.
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  // Most values are floats: the shortest text that gives the same float back.
  char buf[40];
  // 0.1f widened to double is 0.10000000149..., yet six digits give "0.1", which is the same
  // float, and the loop ends there. Digits beyond a float's precision are lost.
  for (int prec = 6; prec <= 17; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, v);
    if (float(std::strtod(buf, nullptr)) == float(v)) break;
  }
  return buf;
}

void JsonObject::key(const std::string& k) {
  // An empty body means the first member, which takes no comma.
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
  // The nested object is copied in as text; later adds to it don't show here.
  body_ += v.str();
  return *this;
}
JsonObject& JsonObject::addFixed(const std::string& k, double v, int decimals) {
  key(k);
  char buf[48];
  // Non-finite values become 0 here, not null, so the field stays a number.
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::isfinite(v) ? v : 0.0);
  body_ += buf;
  return *this;
}
