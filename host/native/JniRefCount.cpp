// Counting JNI function table for the host test: local references the game library makes on
// the calling thread (classes, strings, call results, UTF chars) against those it deletes.
// Only calls from code inside libpebblewick (and this library, for its self check) count,
// told by return address: class loading inside a failed lookup runs JDK natives whose
// references go when their frames return. It wraps only the functions the game's bridge
// uses; every other entry is the VM's own.
#include <dlfcn.h>
#include <jni.h>

#include <cstdarg>
#include <cstring>

namespace {
JNINativeInterface_ g_orig;
JNINativeInterface_ g_table;
bool g_installed = false;
int g_made = 0;
int g_live = 0;
jstring volatile g_kept = nullptr;

bool inGame(void* caller) {
  Dl_info info;
  return dladdr(caller, &info) && info.dli_fname &&
         (std::strstr(info.dli_fname, "libpebblewick") || std::strstr(info.dli_fname, "libpwjnicount"));
}

jobject counted(jobject r, void* caller) {
  if (r && inGame(caller)) {
    ++g_made;
    ++g_live;
  }
  return r;
}
#define count(r) counted((r), __builtin_return_address(0))

jclass JNICALL findClass(JNIEnv* e, const char* n) { return static_cast<jclass>(count(g_orig.FindClass(e, n))); }
jclass JNICALL getObjectClass(JNIEnv* e, jobject o) {
  return static_cast<jclass>(count(g_orig.GetObjectClass(e, o)));
}
jstring JNICALL newStringUTF(JNIEnv* e, const char* s) {
  return static_cast<jstring>(count(g_orig.NewStringUTF(e, s)));
}
jobject JNICALL newLocalRef(JNIEnv* e, jobject o) { return count(g_orig.NewLocalRef(e, o)); }
void JNICALL deleteLocalRef(JNIEnv* e, jobject o) {
  if (o && inGame(__builtin_return_address(0))) --g_live;
  g_orig.DeleteLocalRef(e, o);
}
jobject JNICALL callStaticObjectMethodA(JNIEnv* e, jclass c, jmethodID m, const jvalue* a) {
  return count(g_orig.CallStaticObjectMethodA(e, c, m, a));
}
jobject JNICALL callStaticObjectMethodV(JNIEnv* e, jclass c, jmethodID m, va_list a) {
  return count(g_orig.CallStaticObjectMethodV(e, c, m, a));
}
jobject JNICALL callStaticObjectMethod(JNIEnv* e, jclass c, jmethodID m, ...) {
  va_list a;
  va_start(a, m);
  jobject r = g_orig.CallStaticObjectMethodV(e, c, m, a);
  va_end(a);
  return count(r);
}
jobject JNICALL callObjectMethodA(JNIEnv* e, jobject o, jmethodID m, const jvalue* a) {
  return count(g_orig.CallObjectMethodA(e, o, m, a));
}
jobject JNICALL callObjectMethod(JNIEnv* e, jobject o, jmethodID m, ...) {
  va_list a;
  va_start(a, m);
  jobject r = g_orig.CallObjectMethodV(e, o, m, a);
  va_end(a);
  return count(r);
}
const char* JNICALL getStringUTFChars(JNIEnv* e, jstring s, jboolean* copy) {
  const char* c = g_orig.GetStringUTFChars(e, s, copy);
  if (c && inGame(__builtin_return_address(0))) {
    ++g_made;
    ++g_live;
  }
  return c;
}
void JNICALL releaseStringUTFChars(JNIEnv* e, jstring s, const char* c) {
  if (c && inGame(__builtin_return_address(0))) --g_live;
  g_orig.ReleaseStringUTFChars(e, s, c);
}
}  // namespace

extern "C" {
JNIEXPORT void JNICALL Java_org_pebblewick_test_RefCount_start(JNIEnv* env, jclass) {
  if (!g_installed) {
    g_orig = *env->functions;
    g_table = g_orig;
    g_table.FindClass = findClass;
    g_table.GetObjectClass = getObjectClass;
    g_table.NewStringUTF = newStringUTF;
    g_table.NewLocalRef = newLocalRef;
    g_table.DeleteLocalRef = deleteLocalRef;
    g_table.CallStaticObjectMethodA = callStaticObjectMethodA;
    g_table.CallStaticObjectMethodV = callStaticObjectMethodV;
    g_table.CallStaticObjectMethod = callStaticObjectMethod;
    g_table.CallObjectMethodA = callObjectMethodA;
    g_table.CallObjectMethod = callObjectMethod;
    g_table.GetStringUTFChars = getStringUTFChars;
    g_table.ReleaseStringUTFChars = releaseStringUTFChars;
    env->functions = &g_table;
    g_installed = true;
  }
  g_made = g_live = 0;
}

JNIEXPORT jint JNICALL Java_org_pebblewick_test_RefCount_live(JNIEnv*, jclass) { return g_live; }
JNIEXPORT jint JNICALL Java_org_pebblewick_test_RefCount_made(JNIEnv*, jclass) { return g_made; }
JNIEXPORT void JNICALL Java_org_pebblewick_test_RefCount_leakOneForSelfCheck(JNIEnv* env, jclass) {
  // Kept in a global so the call is not a tail call: the counter must see this library as caller.
  g_kept = env->NewStringUTF("kept");
}
}
