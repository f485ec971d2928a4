/*
 * Turns script text into a list of commands and runs none of them. parseScript cuts the text into
 * lines, drops comments and splits what is left into words, and a Reader hands those words out in
 * order to the branch of the command. The Reader keeps the first fault and answers later reads
 * with zeros or empty text, so a branch reads its arguments straight through and one check at the
 * bottom decides. A faulty line ends the parse at once. The escaping of text for messages lives
 * here too.
 */
#include "Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {
using Kind = ScriptCommand::Kind;

struct Line {
  std::vector<std::string> words;
  // Lets Reader::rest() go back from a word to the text it came from, since the words alone have
  // lost the blanks between them.
  std::vector<size_t> starts;  // offset of each word in the line
  std::string text;
};

Line split(const std::string& text) {
  Line l;
  l.text = text;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // Blanks at the end of the line lead here; going on would add an empty word, and
    // Reader::point() looks at the first character of a word unasked.
    if (i >= text.size()) break;
    size_t s = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    l.words.push_back(text.substr(s, i - s));
    l.starts.push_back(s);
  }
  return l;
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

bool number(const std::string& w, double& v) {
  if (w.empty()) return false;
  char* end = nullptr;
  v = std::strtod(w.c_str(), &end);
  // The whole word has to be used up, so "12px" is refused, and so are "inf" and "nan", which
  // strtod accepts.
  return *end == '\0' && std::isfinite(v);
}

// Applies to both signs and keeps the cast from long to int in integer() from losing anything.
constexpr long kMaxWhole = 1000000;

// 1: a whole number in range; 0: not a number; -1: out of range.
int integer(const std::string& w, int& v) {
  if (w.empty()) return 0;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise be taken for this word's.
  errno = 0;
  long n = std::strtol(w.c_str(), &end, 10);
  if (*end != '\0') return 0;
  if (errno == ERANGE || n < -kMaxWhole || n > kMaxWhole) return -1;
  v = int(n);
  return 1;
}

// Length of the UTF-8 sequence at s[i], 0 when it is not one.
size_t utf8Length(const std::string& s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // Bytes from 0xF5 up fall through to the 0xE0 test and get 3, which is why the next line refuses
  // them by value. Continuation bytes and 0xC0, 0xC1 get 0.
  size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
  if (c >= 0xF5 || n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

// Reads the words of one command, reporting the first fault.
class Reader {
 public:
  // Keeps a reference, so the Line must outlive the Reader. The line needs at least one word:
  // reading starts at word 1, after the command, and left() would wrap around on an empty list.
  Reader(const Line& l) : l_(l) {}
  size_t left() const { return l_.words.size() - pos_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  double num(const char* what) {
    if (failed()) return 0;
    // The comma operator records the fault and still returns a value; the 0 is a filler that
    // parseScript drops with the whole command.
    if (!left()) return fail(std::string("missing ") + what), 0;
    double v;
    if (!number(l_.words[pos_], v)) return fail("bad number " + quoted(l_.words[pos_]) + " for " + what), 0;
    ++pos_;
    return v;
  }
  double seconds(const char* what) {
    double v = num(what);
    if (failed()) return 0;
    if (v < 0) return fail(std::string(what) + " must not be negative"), 0;
    if (v > kMaxScriptSeconds) return fail(std::string(what) + " must be " + std::to_string(int(kMaxScriptSeconds)) + " or less"), 0;
    return v;
  }
  // Takes the word only when it passes both bounds; min is 0 for counts of frames and touch ids, 1
  // for steps, which the runner divides by.
  int whole(const char* what, int min) {
    if (failed()) return 0;
    if (!left()) return fail(std::string("missing ") + what), 0;
    int v = 0;
    int got = integer(l_.words[pos_], v);
    if (got == 0) return fail("bad number " + quoted(l_.words[pos_]) + " for " + what), 0;
    if (got < 0) return fail(std::string(what) + " must be " + std::to_string(kMaxWhole) + " or less"), 0;
    if (v < min) return fail(std::string(what) + " must be " + std::to_string(min) + " or more"), 0;
    ++pos_;
    return v;
  }
  // Uses up one word for "@play" but two for "100 200", so optional arguments after a point are
  // found by what is left, not by a fixed position.
  ScriptPoint point() {
    ScriptPoint p;
    if (failed()) return p;
    if (left() && l_.words[pos_][0] == '@') {
      p.node = l_.words[pos_].substr(1);
      // An empty node name means a literal point to the runner, so a bare '@' would otherwise pass
      // as the point's default position.
      if (p.node.empty()) fail("'@' wants a node name");
      ++pos_;
      return p;
    }
    p.at.x = float(num("x"));
    p.at.y = float(num("y"));
    return p;
  }
  std::string word(const char* what) {
    if (failed()) return "";
    if (!left()) return fail(std::string("missing ") + what), "";
    return l_.words[pos_++];
  }
  // Uses up all the words, so the end() that follows finds nothing left over. In "setting key a
  // b" the value is "a  b" with both blanks.
  std::string rest() {  // the remaining text as written, inner blanks kept
    if (failed() || !left()) return "";
    std::string r = trim(l_.text.substr(l_.starts[pos_]));
    pos_ = l_.words.size();
    return r;
  }
  void end() {
    if (!failed() && left()) fail("unexpected " + quoted(l_.words[pos_]) + " at the end");
  }
  void fail(const std::string& e) {
    // Later faults are mostly results of the first, so they do not replace it.
    if (error_.empty()) error_ = e;
  }

 private:
  const Line& l_;
  size_t pos_ = 1;
  std::string error_;
};
}  // namespace

// The limit counts characters of the input, not of the output: an escape such as \x07 or a whole
// UTF-8 sequence counts as one. With a limit of 2, "abc" becomes 'ab'... with the dots outside the
// quotes.
std::string quoted(const std::string& text, size_t most) {
  std::string out = "'";
  size_t shown = 0, i = 0;
  for (; i < text.size() && shown < most; ++shown) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      // A broken sequence falls through and is escaped one byte at a time, so a good character
      // right after it is still shown as itself.
      if (size_t n = utf8Length(text, i)) {
        out.append(text, i, n);
        i += n;
        continue;
      }
    }
    ++i;
    if (c == '\'' || c == '\\') out += '\\', out += char(c);
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (c < 0x20 || c >= 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  out += '\'';
  if (i < text.size()) out += "...";
  return out;
}

// ScriptRunner::runOne takes saveShareCallback as its last resort, so a name added here needs its
// own branch there, and a place in the parser's error message.
bool isHostCallback(const std::string& name) {
  return name == "ScaleMyView" || name == "isAdColonyAdAvailable" || name == "AdColonyVideoShown" ||
         name == "saveShareCallback";
}

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
  out.clear();
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // A '#' cuts the line wherever it stands, even inside a word or a setting's value. Without
    // one, find gives npos and substr keeps the whole line.
    std::string body = raw.substr(0, raw.find('#'));
    Line l = split(body);
    if (l.words.empty()) continue;
    ScriptCommand c;
    c.line = lineNo;
    c.source = trim(body);
    Reader r(l);
    const std::string& cmd = l.words[0];
    if (cmd == "wait") {
      c.kind = Kind::Wait;
      c.seconds = r.seconds("seconds");
    } else if (cmd == "frames") {
      c.kind = Kind::Frames;
      c.count = r.whole("frame count", 0);
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
      c.kind = cmd == "down" ? Kind::Down : cmd == "move" ? Kind::Move : Kind::Up;
      c.points.push_back(r.point());
      // The id is optional: "down 100 200" leaves it 0, "down 100 200 1" is a second finger.
      if (r.left()) c.id = r.whole("touch id", 0);
    } else if (cmd == "tap") {
      c.kind = Kind::Tap;
      c.points.push_back(r.point());
    } else if (cmd == "drag") {
      c.kind = Kind::Drag;
      c.points.push_back(r.point());
      c.points.push_back(r.point());
      // The optional arguments go by position, so seconds can be given only after steps: "drag 0 0
      // 90 0 10" makes 10 steps in the default 0.3 s.
      c.count = r.left() ? r.whole("steps", 1) : 20;
      c.seconds = r.left() ? r.seconds("seconds") : 0.3;
    } else if (cmd == "pinch") {
      c.kind = Kind::Pinch;
      c.points.push_back(r.point());
      c.d1 = r.num("start gap");
      c.d2 = r.num("end gap");
      c.count = r.left() ? r.whole("steps", 1) : 20;
    } else if (cmd == "back" || cmd == "background" || cmd == "foreground" || cmd == "surface" || cmd == "dump") {
      c.kind = cmd == "back"         ? Kind::Back
               : cmd == "background" ? Kind::Background
               : cmd == "foreground" ? Kind::Foreground
               : cmd == "surface"    ? Kind::Surface
                                     : Kind::Dump;
    } else if (cmd == "host") {
      c.kind = Kind::Host;
      c.name = r.word("callback name");
      if (!r.failed() && !isHostCallback(c.name))
        r.fail("unknown host callback " + quoted(c.name) +
               " (ScaleMyView, isAdColonyAdAvailable, AdColonyVideoShown, saveShareCallback)");
      c.text = r.rest();
    } else if (cmd == "setting") {
      c.kind = Kind::Setting;
      c.name = r.word("key");
      c.text = r.rest();
      if (!r.failed() && c.text.empty()) r.fail("missing value");
    } else if (cmd == "node") {
      c.kind = Kind::NodeInfo;
      c.name = r.word("node name");
    } else if (cmd == "shot") {
      c.kind = Kind::Shot;
      c.name = r.rest();
      if (!r.failed() && c.name.empty()) r.fail("missing file name");
    } else {
      r.fail("unknown command " + quoted(cmd));
    }
    r.end();
    if (r.failed()) {
      // As the third line, "tap 100" gives "3: missing y in 'tap 100'". Blank and comment lines
      // count towards the number.
      error = std::to_string(lineNo) + ": " + r.error() + " in " + quoted(c.source);
      return false;
    }
    out.push_back(std::move(c));
  }
  return true;
}
