#include "jni/JavaBridge.h"

#include <cstdio>

#include "base/Log.h"

#if defined(PW_HAVE_JNI)
#include <jni.h>
#endif

namespace pw {
namespace {

void* g_vm = nullptr;
// A function-local static is built on first use, so a setter that runs during another file's
// static initialisation still finds a constructed object.
JavaBridge::Observer& observer() { static JavaBridge::Observer o; return o; }
JavaBridge::StandIn& standIn() { static JavaBridge::StandIn s; return s; }

std::string argText(const JavaArg& a) {
  if (auto s = std::get_if<std::string>(&a)) return *s;
  if (auto i = std::get_if<int>(&a)) return std::to_string(*i);
  return std::get<bool>(a) ? "true" : "false";
}

// Parameter kinds and the return kind of a JNI signature: 'S' string, 'I', 'Z', 'V', 'L' object.
struct SigShape {
  std::string params;
  char result = 0;
};

// Reduces a signature to one letter per parameter plus one for the result:
// "(Ljava/lang/String;IZ)V" gives params "SIZ" and result 'V'.
SigShape shapeOf(const std::string& sig) {
  SigShape s;
  PW_ASSERT(!sig.empty() && sig[0] == '(', "JNI signature must start with '(': " + sig);
  size_t i = 1;
  while (i < sig.size() && sig[i] != ')') {
    // 18 is the length of "Ljava/lang/String;". When fewer characters remain, compare looks at
    // those only and does not match.
    if (sig.compare(i, 18, "Ljava/lang/String;") == 0) {
      s.params += 'S';
      i += 18;
    } else if (sig[i] == 'I' || sig[i] == 'Z') {
      s.params += sig[i++];
    } else {
      PW_ASSERT(false, "unsupported JNI parameter in " + sig);
    }
  }
  // The loop stops at ')' or at the end of the string, so this one test covers both a missing ')'
  // and a missing result.
  PW_ASSERT(i + 1 < sig.size(), "JNI signature without a result: " + sig);
  char r = sig[i + 1];
  // Arrays count as objects because JNI returns both through the CallObjectMethod family; only the
  // first letter of the result is looked at.
  s.result = (r == 'L' || r == '[') ? 'L' : r;
  PW_ASSERT(s.result == 'V' || s.result == 'L' || s.result == 'I' || s.result == 'Z',
            "unsupported JNI result in " + sig);
  return s;
}

void checkArgs(const SigShape& shape, const std::vector<JavaArg>& args, const std::string& sig) {
  PW_ASSERT(shape.params.size() == args.size(), "argument count does not match " + sig);
  for (size_t i = 0; i < args.size(); ++i) {
    char k = shape.params[i];
    // The kinds must match exactly, since the values later go into a jvalue union without
    // conversion: an int given for 'Z' fails here.
    bool ok = (k == 'S' && std::holds_alternative<std::string>(args[i])) ||
              (k == 'I' && std::holds_alternative<int>(args[i])) ||
              (k == 'Z' && std::holds_alternative<bool>(args[i]));
    PW_ASSERT(ok, "argument " + std::to_string(i) + " does not match " + sig);
  }
}

HostCall record(const std::string& cls, const std::string& method, const std::string& sig,
                const std::vector<JavaArg>& args, const std::string& detail) {
  // The last two fields are instance and found. found stays false until a lookup succeeds, so a
  // path that gives up early needs no extra bookkeeping.
  HostCall c{cls, method, sig, {}, detail, false, false};
  for (auto& a : args) c.args.push_back(argText(a));
  return c;
}

// No Java: the stand-in answers for the host, and the call is logged so a desktop run shows
// what the host would have been asked.
bool standInCall(HostCall& c) {
  c.found = standIn() ? standIn()(c) : true;
  std::string args;
  for (auto& a : c.args) args += (args.empty() ? "" : ", ") + a;
  logLine("HostBridge", "%s.%s%s(%s)%s%s%s", c.className.c_str(), c.method.c_str(), c.signature.c_str(),
          args.c_str(), c.detail.empty() ? "" : " ", c.detail.c_str(), c.found ? "" : " [host lacks it]");
  if (observer()) observer()(c);
  return c.found;
}

#if defined(PW_HAVE_JNI)
// Threads this bridge attached are detached when they end, or the VM would wait for them.
struct Attachment {
  JavaVM* vm = nullptr;
  ~Attachment() {
    if (vm) vm->DetachCurrentThread();
  }
};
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
    // Set only when the attach happened here. A thread that was attached already keeps a null vm,
    // so its exit does not trigger a detach from this code.
    t_attachment.vm = vm;
  } else if (r != JNI_OK) {
    logLine("JavaBridge", "no JNI environment (GetEnv %d)", int(r));
    return nullptr;
  }
  return env;
}

// Most JNI functions may not be called while an exception is pending, so failed lookups and
// finished calls pass through here before the work goes on.
bool clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// Calls with the arguments made into Java values; every local reference made here is
// deleted before returning, the result object too.
void invoke(JNIEnv* env, jclass cls, jobject target, jmethodID id, const SigShape& shape,
            const std::vector<JavaArg>& args, const HostCall& c) {
  std::vector<jvalue> values(args.size());
  // Kept apart from values because a jvalue does not record its kind, and these references must be
  // found again for deletion.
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
  // A null target selects the static form on cls. Int and boolean results are dropped; an object
  // result is held just long enough to release its reference.
  switch (shape.result) {
    case 'V': target ? env->CallVoidMethodA(target, id, v) : env->CallStaticVoidMethodA(cls, id, v); break;
    case 'I': target ? env->CallIntMethodA(target, id, v) : env->CallStaticIntMethodA(cls, id, v); break;
    case 'Z': target ? env->CallBooleanMethodA(target, id, v) : env->CallStaticBooleanMethodA(cls, id, v); break;
    default: result = target ? env->CallObjectMethodA(target, id, v) : env->CallStaticObjectMethodA(cls, id, v);
  }
  if (clearException(env)) logLine("JavaBridge", "%s.%s threw; ignored", c.className.c_str(), c.method.c_str());
  if (result) env->DeleteLocalRef(result);
  // A native thread that stays attached does not return to Java, which is what would otherwise
  // free its local references, so they would pile up.
  for (jstring s : strings)
    if (s) env->DeleteLocalRef(s);
}

// With keepResult the caller receives a local reference that it must release; without it, invoke
// drops the result.
bool javaCall(HostCall& c, const SigShape& shape, const std::vector<JavaArg>& args, jobject* keepResult) {
  JNIEnv* env = attachedEnv();
  if (!env) return false;
  jclass cls = env->FindClass(c.className.c_str());
  if (!cls) {
    // A failed FindClass leaves an exception pending, and so does a failed method lookup below.
    clearException(env);
    return false;
  }
  jmethodID id = env->GetStaticMethodID(cls, c.method.c_str(), c.signature.c_str());
  if (!id) {
    clearException(env);
    env->DeleteLocalRef(cls);
    return false;
  }
  // Set before the call, so a method that exists but throws still counts as found.
  c.found = true;
  // This branch passes no arguments; callStaticThenInstance has checked that the getter takes
  // none.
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

// Takes over obj and deletes its local reference. The method is looked up on the object's runtime
// class, not on the class named in the record.
bool javaInstanceCall(HostCall& c, jobject obj) {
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
void JavaBridge::setObserver(Observer o) { observer() = std::move(o); }
void JavaBridge::setStandIn(StandIn s) { standIn() = std::move(s); }

bool JavaBridge::callStatic(const std::string& cls, const std::string& method, const std::string& sig,
                            const std::vector<JavaArg>& args, const std::string& detail) {
  SigShape shape = shapeOf(sig);
  checkArgs(shape, args, sig);
  HostCall c = record(cls, method, sig, args, detail);
  if (!g_vm) return standInCall(c);
#if defined(PW_HAVE_JNI)
  // The return value can be ignored because c.found carries the same answer.
  javaCall(c, shape, args, nullptr);
#endif
  if (observer()) observer()(c);
  return c.found;
}

bool JavaBridge::callStaticThenInstance(const std::string& cls, const std::string& getter, const std::string& getterSig,
                                        const std::string& method, const std::string& sig) {
  SigShape g = shapeOf(getterSig);
  PW_ASSERT(g.result == 'L' && g.params.empty(), "the getter must take nothing and return an object: " + getterSig);
  checkArgs(shapeOf(sig), {}, sig);
  HostCall first = record(cls, getter, getterSig, {}, "");
  HostCall second = record(cls, method, sig, {}, "");
  second.instance = true;
  // The && skips the second call when the host lacks the getter, so the observer hears of the
  // getter alone, as on the VM path.
  if (!g_vm) return standInCall(first) && standInCall(second);
#if defined(PW_HAVE_JNI)
  jobject obj = nullptr;
  javaCall(first, g, {}, &obj);
  if (observer()) observer()(first);
  // Null covers a failed lookup, a getter that threw and one that returned null; the instance
  // method is then neither called nor reported.
  if (!obj) return false;
  javaInstanceCall(second, static_cast<jobject>(obj));
  if (observer()) observer()(second);
  return second.found;
#else
  return false;
#endif
}

}  // namespace pw
