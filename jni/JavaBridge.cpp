/*
 * Turns a class path, method name, JNI signature and argument list into a call on the Java VM. The
 * signature is first parsed into a SigShape and matched against the arguments, before the VM is
 * looked at, so a mismatch shows up on a host without Java too. javaCall then finds the class and
 * method and either runs invoke or, for a getter, hands the object on to javaInstanceCall. The
 * stored VM pointer is shared by all threads, while the attachment is kept per thread.
 */
#include "jni/JavaBridge.h"

#include <cstdio>

#include "base/Log.h"

#if defined(PW_HAVE_JNI)
#include <jni.h>
#endif

namespace pw {
namespace {

// Untyped so that builds without jni.h still compile; attachedEnv casts it back to JavaVM*.
void* g_vm = nullptr;

// One call being made: what the log lines name.
struct JavaCall {
  std::string className, method, signature;
  // Set once class and method are both resolved and before the call runs, so a method that throws
  // still counts as found.
  bool found = false;
};

// Parameter kinds and the return kind of a JNI signature: 'S' string, 'I', 'Z', 'V', 'L' object.
struct SigShape {
  std::string params;
  char result = 0;
};

// Walks the parameters up to ')' and takes the character after it as the result:
// "(Ljava/lang/String;I)V" gives params "SI" and result 'V'.
SigShape shapeOf(const std::string& sig) {
  SigShape s;
  PW_ASSERT(!sig.empty() && sig[0] == '(', "JNI signature must start with '(': " + sig);
  size_t i = 1;
  while (i < sig.size() && sig[i] != ')') {
    if (sig.compare(i, 18, "Ljava/lang/String;") == 0) {
      s.params += 'S';
      // 18 is the length of "Ljava/lang/String;", the only object type accepted as a parameter.
      i += 18;
    } else if (sig[i] == 'I' || sig[i] == 'Z') {
      s.params += sig[i++];
    } else {
      PW_ASSERT(false, "unsupported JNI parameter in " + sig);
    }
  }
  // Catches a missing ')' as well as a missing result: for "(I)" i stops at 2 and 3 < 3 fails.
  PW_ASSERT(i + 1 < sig.size(), "JNI signature without a result: " + sig);
  char r = sig[i + 1];
  // Arrays count as objects, since both come back as local references that must be released.
  s.result = (r == 'L' || r == '[') ? 'L' : r;
  PW_ASSERT(s.result == 'V' || s.result == 'L' || s.result == 'I' || s.result == 'Z',
            "unsupported JNI result in " + sig);
  return s;
}

// Kinds must match exactly, with no conversion: for "(IZ)V" the arguments {3, true} pass, but {3,
// 1} fails at argument 1.
void checkArgs(const SigShape& shape, const std::vector<JavaArg>& args, const std::string& sig) {
  PW_ASSERT(shape.params.size() == args.size(), "argument count does not match " + sig);
  for (size_t i = 0; i < args.size(); ++i) {
    char k = shape.params[i];
    bool ok = (k == 'S' && std::holds_alternative<std::string>(args[i])) ||
              (k == 'I' && std::holds_alternative<int>(args[i])) ||
              (k == 'Z' && std::holds_alternative<bool>(args[i]));
    PW_ASSERT(ok, "argument " + std::to_string(i) + " does not match " + sig);
  }
}

#if defined(PW_HAVE_JNI)
// Threads this bridge attached are detached when they end, or the VM would wait for them.
struct Attachment {
  JavaVM* vm = nullptr;
  ~Attachment() {
    if (vm) vm->DetachCurrentThread();
  }
};
// Its destructor runs at thread exit and does nothing unless attachedEnv set vm on this thread.
thread_local Attachment t_attachment;

JNIEnv* attachedEnv() {
  JavaVM* vm = static_cast<JavaVM*>(g_vm);
  JNIEnv* env = nullptr;
  jint r = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
  if (r == JNI_EDETACHED) {
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
      logLine("JavaBridge", "cannot attach this thread to the Java VM");
      return nullptr;
    }
    // Recorded only when the attach happened here; a thread the VM already knew must not be
    // detached by us.
    t_attachment.vm = vm;
  } else if (r != JNI_OK) {
    logLine("JavaBridge", "no JNI environment (GetEnv %d)", int(r));
    return nullptr;
  }
  return env;
}

// Returns whether an exception was pending. It has to be cleared before further lookups or calls,
// as JNI permits few functions while one is pending.
bool clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// Calls with the arguments made into Java values; every local reference made here is
// deleted before returning, the result object too.
void invoke(JNIEnv* env, jclass cls, jobject target, jmethodID id, const SigShape& shape,
            const std::vector<JavaArg>& args, const JavaCall& c) {
  std::vector<jvalue> values(args.size());
  // Kept apart from values because a jvalue is a union and does not tell which slots hold
  // references.
  std::vector<jstring> strings;
  for (size_t i = 0; i < args.size(); ++i) {
    if (auto s = std::get_if<std::string>(&args[i])) {
      jstring js = env->NewStringUTF(s->c_str());
      strings.push_back(js);
      values[i].l = js;
    } else if (auto n = std::get_if<int>(&args[i])) {
      values[i].i = *n;
    } else {
      values[i].z = std::get<bool>(args[i]) ? JNI_TRUE : JNI_FALSE;
    }
  }
  const jvalue* v = values.empty() ? nullptr : values.data();
  jobject result = nullptr;
  // A null target selects the static form. Int and boolean results are dropped; only an object
  // result needs keeping, for its release below.
  switch (shape.result) {
    case 'V': target ? env->CallVoidMethodA(target, id, v) : env->CallStaticVoidMethodA(cls, id, v); break;
    case 'I': target ? env->CallIntMethodA(target, id, v) : env->CallStaticIntMethodA(cls, id, v); break;
    case 'Z': target ? env->CallBooleanMethodA(target, id, v) : env->CallStaticBooleanMethodA(cls, id, v); break;
    default: result = target ? env->CallObjectMethodA(target, id, v) : env->CallStaticObjectMethodA(cls, id, v);
  }
  if (clearException(env)) logLine("JavaBridge", "%s.%s threw; ignored", c.className.c_str(), c.method.c_str());
  if (result) env->DeleteLocalRef(result);
  for (jstring s : strings)
    if (s) env->DeleteLocalRef(s);
}

bool javaCall(JavaCall& c, const SigShape& shape, const std::vector<JavaArg>& args, jobject* keepResult) {
  JNIEnv* env = attachedEnv();
  if (!env) return false;
  jclass cls = env->FindClass(c.className.c_str());
  if (!cls) {
    clearException(env);
    return false;
  }
  jmethodID id = env->GetStaticMethodID(cls, c.method.c_str(), c.signature.c_str());
  if (!id) {
    clearException(env);
    env->DeleteLocalRef(cls);
    return false;
  }
  c.found = true;
  // The getter path passes no arguments, which callStaticThenInstance has checked, and leaves the
  // returned reference for the caller to release.
  if (keepResult) {
    *keepResult = env->CallStaticObjectMethod(cls, id);
    if (clearException(env)) {
      logLine("JavaBridge", "%s.%s threw; ignored", c.className.c_str(), c.method.c_str());
      *keepResult = nullptr;
    }
  } else {
    invoke(env, cls, nullptr, id, shape, args, c);
  }
  env->DeleteLocalRef(cls);
  return true;
}

// Takes over obj and deletes it. The method is looked up on the object's own class; c.className is
// the getter's class and serves only the log line.
bool javaInstanceCall(JavaCall& c, jobject obj) {
  JNIEnv* env = attachedEnv();
  jclass cls = env->GetObjectClass(obj);
  jmethodID id = env->GetMethodID(cls, c.method.c_str(), c.signature.c_str());
  if (!id) clearException(env);
  else {
    c.found = true;
    invoke(env, cls, obj, id, shapeOf(c.signature), {}, c);
  }
  env->DeleteLocalRef(cls);
  env->DeleteLocalRef(obj);
  return c.found;
}
#endif

}  // namespace

void JavaBridge::setJavaVM(void* vm) { g_vm = vm; }
void* JavaBridge::javaVM() { return g_vm; }

bool JavaBridge::callStatic(const std::string& cls, const std::string& method, const std::string& sig,
                            const std::vector<JavaArg>& args) {
  SigShape shape = shapeOf(sig);
  checkArgs(shape, args, sig);
  JavaCall c{cls, method, sig};
  if (!g_vm) return false;
#if defined(PW_HAVE_JNI)
  javaCall(c, shape, args, nullptr);
#endif
  return c.found;
}

bool JavaBridge::callStaticThenInstance(const std::string& cls, const std::string& getter, const std::string& getterSig,
                                        const std::string& method, const std::string& sig) {
  SigShape g = shapeOf(getterSig);
  PW_ASSERT(g.result == 'L' && g.params.empty(), "the getter must take nothing and return an object: " + getterSig);
  checkArgs(shapeOf(sig), {}, sig);
  if (!g_vm) return false;
#if defined(PW_HAVE_JNI)
  JavaCall first{cls, getter, getterSig};
  JavaCall second{cls, method, sig};
  jobject obj = nullptr;
  javaCall(first, g, {}, &obj);
  // Null when the class or getter is missing, the getter threw, or it returned null; there is then
  // nothing to release.
  if (!obj) return false;
  javaInstanceCall(second, static_cast<jobject>(obj));
  return second.found;
#else
  return false;
#endif
}

}  // namespace pw
