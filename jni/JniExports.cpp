// The JNI face of the library: JNI_OnLoad, the natives of the engine's Java renderer
// (org.pebblewick.engine.EngineRenderer) and the native callbacks of the host's bridge class
// (com.tumblefox.pebblewick.PebblewickBridge). Each only converts its Java arguments.
#if defined(PW_HAVE_JNI)
#include <jni.h>

#include <string>

#include "bridge/NativeCallbacks.h"
#include "jni/JavaBridge.h"
#include "jni/PebblewickEntry.h"

namespace {
std::string utf8(JNIEnv* env, jstring s) {
  if (!s) return "";
  const char* chars = env->GetStringUTFChars(s, nullptr);
  if (!chars) return "";
  std::string out(chars);
  env->ReleaseStringUTFChars(s, chars);
  return out;
}
}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  pw::JavaBridge::setJavaVM(vm);
  return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeSetPaths(JNIEnv* env, jclass, jstring assets,
                                                                               jstring writable) {
  pebblewickSetPaths(utf8(env, assets), utf8(env, writable));
}

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint w, jint h) {
  pebblewickNativeInit(w, h);
}

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeRender(JNIEnv*, jclass, jfloat dt) {
  pebblewickFrame(dt);
}

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                                   jfloat y) {
  pebblewickTouch(PebblewickTouch::Down, id, x, y);
}

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id, jfloat x,
                                                                                  jfloat y) {
  pebblewickTouch(PebblewickTouch::Move, id, x, y);
}

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                                 jfloat y) {
  pebblewickTouch(PebblewickTouch::Up, id, x, y);
}

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeTouchesCancel(JNIEnv*, jclass, jint id,
                                                                                    jfloat x, jfloat y) {
  pebblewickTouch(PebblewickTouch::Cancel, id, x, y);
}

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeKeyBack(JNIEnv*, jclass) { pebblewickBackKey(); }

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) { pebblewickOnPause(); }

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) { pebblewickOnResume(); }

JNIEXPORT void JNICALL Java_com_tumblefox_pebblewick_PebblewickBridge_ScaleMyView(JNIEnv* env, jobject, jstring text) {
  hostScaleMyView(utf8(env, text));
}

JNIEXPORT void JNICALL Java_com_tumblefox_pebblewick_PebblewickBridge_isAdColonyAdAvailable(JNIEnv*, jobject) {
  hostAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_com_tumblefox_pebblewick_PebblewickBridge_AdColonyVideoShown(JNIEnv*, jobject) {
  hostAdColonyVideoShown();
}

JNIEXPORT void JNICALL Java_com_tumblefox_pebblewick_PebblewickBridge_saveShareCallback(JNIEnv*, jobject) {
  hostSaveShareCallback();
}

}  // extern "C"
#endif
