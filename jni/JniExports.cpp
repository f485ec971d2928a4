// The JNI face of the library: JNI_OnLoad, the natives of the engine's Java renderer
// (org.pebblewick.engine.EngineRenderer) and the native callbacks of the host's bridge class
// (com.tumblefox.pebblewick.PebblewickBridge). Each converts its Java arguments and calls the
// game's host entry (app/HostEntry.h), as every other host does.
#if defined(PW_HAVE_JNI)
#include <jni.h>

#include <string>

#include "app/HostEntry.h"
#include "headless/HeadlessGL.h"
#include "jni/JavaBridge.h"
#include "jni/JavaHost.h"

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
  static JavaHost host;
  hostEntry::setHost(&host);
  // A host without a GL surface of its own (the JVM test host) draws offscreen.
  hostEntry::setSurfaceMaker(pw::headlessSurface);
  return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeSetPaths(JNIEnv* env, jclass, jstring assets,
                                                                               jstring writable) {
  const std::string assetDir = utf8(env, assets);
  hostEntry::setPaths(assetDir, utf8(env, writable));
  // The host has no way to show a refusal: a pack that is not one plays on with the fallback.
  hostEntry::checkAssets(assetDir);
}

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint w, jint h) {
  hostEntry::surfaceCreated(w, h);
}

// The host swaps after every call: every frame is drawn.
JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeRender(JNIEnv*, jclass, jfloat dt) {
  hostEntry::setDrawing(hostEntry::Drawing::EveryFrame);
  hostEntry::frame(dt);
}

// The host keeps its last picture up and swaps only when this says the frame changed a pixel.
// Where its surface preserves its buffer through a swap (EGL_BUFFER_PRESERVED) only what
// changed is redrawn; on any other surface a changed frame is drawn whole.
JNIEXPORT jboolean JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeRenderChanged(JNIEnv*, jclass, jfloat dt) {
  hostEntry::setDrawing(hostEntry::Drawing::OnlyChanges);
  return hostEntry::frame(dt) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                                   jfloat y) {
  hostEntry::touch(hostEntry::Touch::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id, jfloat x,
                                                                                  jfloat y) {
  hostEntry::touch(hostEntry::Touch::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                                 jfloat y) {
  hostEntry::touch(hostEntry::Touch::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeTouchesCancel(JNIEnv*, jclass, jint id,
                                                                                    jfloat x, jfloat y) {
  hostEntry::touch(hostEntry::Touch::Cancelled, id, x, y);
}

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeKeyBack(JNIEnv*, jclass) { hostEntry::backKey(); }

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) { hostEntry::pause(); }

JNIEXPORT void JNICALL Java_org_pebblewick_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) { hostEntry::resume(); }

JNIEXPORT void JNICALL Java_com_tumblefox_pebblewick_PebblewickBridge_ScaleMyView(JNIEnv* env, jobject, jstring text) {
  hostEntry::scaleMyView(utf8(env, text));
}

JNIEXPORT void JNICALL Java_com_tumblefox_pebblewick_PebblewickBridge_isAdColonyAdAvailable(JNIEnv*, jobject) {
  hostEntry::adColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_com_tumblefox_pebblewick_PebblewickBridge_AdColonyVideoShown(JNIEnv*, jobject) {
  hostEntry::adColonyVideoShown();
}

JNIEXPORT void JNICALL Java_com_tumblefox_pebblewick_PebblewickBridge_saveShareCallback(JNIEnv*, jobject) {
  hostEntry::saveShareCallback();
}

}  // extern "C"
#endif
