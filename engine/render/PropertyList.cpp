/*
 * Feeds a whole XML text through expat and keeps the entries of a dict as strings, which number
 * and text look up afterwards. parse sets up the handlers and a Ctx that they share: onStart and
 * onEnd track the depth, onChars gathers text, and a key's text waits in the Ctx until the next
 * element at the same level closes and supplies the value. A handler that refuses something
 * records a reason and stops the parser, and parse then fails with values empty.
 */
#include "render/PropertyList.h"

#include <expat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace pw {
namespace {

constexpr int kMaxDepth = 32;

struct Ctx {
  XML_Parser parser;
  PropertyList* out;
  std::string* error;
  int depth = 0;
  // It is -1 until a dict has opened and -2 once that dict has closed.
  int dictDepth = -1;  // depth of the top-level dict
  std::string chars, key;
  bool haveKey = false;
};

void fail(Ctx* c, const char* why) {
  // The first reason stands, because expat may still make a few calls after being stopped.
  if (c->error->empty()) *c->error = why;
  XML_StopParser(c->parser, XML_FALSE);
}

void onStart(void* ud, const XML_Char* name, const XML_Char**) {
  auto* c = static_cast<Ctx*>(ud);
  if (++c->depth > kMaxDepth) return fail(c, "nesting too deep");
  if (c->dictDepth < 0 && std::strcmp(name, "dict") == 0) {
    c->dictDepth = c->depth;
    return;
  }
  c->chars.clear();
}

void onEnd(void* ud, const XML_Char* name) {
  auto* c = static_cast<Ctx*>(ud);
  int depth = c->depth--;
  // Direct children of the dict count, nothing deeper: with the dict at depth 2, those are
  // elements closing at depth 3.
  if (c->dictDepth < 0 || depth != c->dictDepth + 1) {
    if (depth == c->dictDepth) c->dictDepth = -2;  // top-level dict closed: ignore the rest
    return;
  }
  if (std::strcmp(name, "key") == 0) {
    c->key = c->chars;
    c->haveKey = true;
  } else if (c->haveKey) {
    if (std::strcmp(name, "true") == 0) c->out->values[c->key] = "1";
    else if (std::strcmp(name, "false") == 0) c->out->values[c->key] = "0";
    else c->out->values[c->key] = c->chars;
    c->haveKey = false;
  }
  c->chars.clear();
}

// Expat may hand over one text in several pieces, so they are appended and the limit applies to
// the sum.
void onChars(void* ud, const XML_Char* s, int len) {
  auto* c = static_cast<Ctx*>(ud);
  if (c->chars.size() + size_t(len) > (64u << 20)) return fail(c, "value too long");
  c->chars.append(s, size_t(len));
}

// Real particle files carry the usual plist DOCTYPE line; it names an external DTD that expat
// never fetches. Only an internal subset can declare entities, so that is what is refused.
void onDoctype(void* ud, const XML_Char*, const XML_Char*, const XML_Char*, int hasInternalSubset) {
  if (hasInternalSubset) fail(static_cast<Ctx*>(ud), "DOCTYPE with an internal subset refused");
}
void onEntity(void* ud, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
              const XML_Char*, const XML_Char*) {
  fail(static_cast<Ctx*>(ud), "entity declaration refused");
}

}  // namespace

bool PropertyList::parse(const char* xml, size_t size, std::string& error) {
  values.clear();
  error.clear();
  if (size > (64u << 20)) {
    error = "file too large";
    return false;
  }
  XML_Parser p = XML_ParserCreate("UTF-8");
  if (!p) {
    error = "no XML parser";
    return false;
  }
  Ctx c;
  c.parser = p;
  c.out = this;
  c.error = &error;
  XML_SetUserData(p, &c);
  XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
  XML_SetElementHandler(p, onStart, onEnd);
  XML_SetCharacterDataHandler(p, onChars);
  XML_SetStartDoctypeDeclHandler(p, onDoctype);
  XML_SetEntityDeclHandler(p, onEntity);
  // The size limit above keeps the cast to int in range.
  bool ok = XML_Parse(p, xml, int(size), XML_TRUE) == XML_STATUS_OK && error.empty();
  if (!ok && error.empty())
    error = std::string("XML error at line ") + std::to_string(XML_GetCurrentLineNumber(p)) + ": " +
            XML_ErrorString(XML_GetErrorCode(p));
  if (ok && c.dictDepth == -1) {
    ok = false;
    error = "no <dict>";
  }
  XML_ParserFree(p);
  if (!ok) values.clear();
  return ok;
}

float PropertyList::number(const std::string& key, float fallback) const {
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  const char* s = it->second.c_str();
  char* end = nullptr;
  float v = std::strtof(s, &end);
  // Nothing parsed: blank text reads as 0, other text such as abc gives the fallback. A number
  // with a tail, such as 12px, reads as 12.
  if (end == s) return it->second.find_first_not_of(" \t\r\n") == std::string::npos ? 0.f : fallback;
  return std::isfinite(v) ? v : fallback;
}

std::string PropertyList::text(const std::string& key) const {
  auto it = values.find(key);
  return it == values.end() ? std::string() : it->second;
}

}  // namespace pw
