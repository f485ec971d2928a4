// The engine's bridge to the Java host: calls static methods by class path, name and JNI
// signature through the Java VM stored at load, attaching the calling thread when it is not
// attached yet, and releases every local reference a call made (class, strings, results).
// A missing class or method skips the call. Without a Java VM (desktop, tests, the script
// runner) no Java runs: each call is reported to a stand-in that answers whether the host has
// the method. Not a general JNI wrapper: only the argument and result kinds the game uses.
#pragma once
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace pw {

// One argument: a string becomes a Java string ("Ljava/lang/String;"), int "I", bool "Z".
using JavaArg = std::variant<std::string, int, bool>;

// What the bridge was asked to call, as reported to the observer and the stand-in.
struct HostCall {
  std::string className;          // slash form, "com/tumblefox/pebblewick/pebblewick"
  std::string method;             // "showMore"
  std::string signature;          // "()Lcom/tumblefox/pebblewick/pebblewick;"
  std::vector<std::string> args;  // each argument as text: strings as they are, ints "%d", bools "true"/"false"
  std::string detail;             // free text for a stand-in host, e.g. the full path of a named file
  bool instance = false;          // called on the object a previous static call returned
  bool found = false;             // the host has the method (so the call was made)
};

class JavaBridge {
 public:
  using Observer = std::function<void(const HostCall& call)>;
  using StandIn = std::function<bool(const HostCall& call)>;  // true: the host has the method

  // The JavaVM* handed to JNI_OnLoad; null to forget it. Stored once per process.
  static void setJavaVM(void* vm);
  static void* javaVM();
  static bool hasJavaVM() { return javaVM() != nullptr; }

  // Told of every call after it was made or skipped, with or without a VM.
  static void setObserver(Observer o);
  // Answers for the host when there is no VM; none set means the host has every method.
  static void setStandIn(StandIn s);

  // Static method, result (if any) dropped. False when the class or method is missing.
  static bool callStatic(const std::string& cls, const std::string& method, const std::string& sig,
                         const std::vector<JavaArg>& args = {}, const std::string& detail = "");
  // Static getter returning an object, then the instance method (no arguments) on that object.
  static bool callStaticThenInstance(const std::string& cls, const std::string& getter, const std::string& getterSig,
                                     const std::string& method, const std::string& sig);
};

}  // namespace pw
