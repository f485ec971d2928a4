// The engine's bridge to the Java host: calls static methods by class path, name and JNI
// signature through the Java VM stored at load, attaching the calling thread when it is not
// attached yet, and releases every local reference a call made (class, strings, results).
// A missing class or method skips the call; without a Java VM every call is skipped. Not a
// general JNI wrapper: only the argument and result kinds the game uses.
#pragma once
#include <string>
#include <variant>
#include <vector>

namespace pw {

// One argument: a string becomes a Java string ("Ljava/lang/String;"), int "I", bool "Z".
using JavaArg = std::variant<std::string, int, bool>;

class JavaBridge {
 public:
  // The JavaVM* handed to JNI_OnLoad; null to forget it. Stored once per process.
  static void setJavaVM(void* vm);
  static void* javaVM();
  static bool hasJavaVM() { return javaVM() != nullptr; }

  // Static method, result (if any) dropped. False when the class or method is missing.
  static bool callStatic(const std::string& cls, const std::string& method, const std::string& sig,
                         const std::vector<JavaArg>& args = {});
  // Static getter returning an object, then the instance method (no arguments) on that object.
  static bool callStaticThenInstance(const std::string& cls, const std::string& getter, const std::string& getterSig,
                                     const std::string& method, const std::string& sig);
};

}  // namespace pw
