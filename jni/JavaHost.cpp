/*
 * Looks up the Java route of an ask and makes one bridge call; request.args reach only routes
 * without a second method.
 */
#include "jni/JavaHost.h"

#include "jni/JavaBridge.h"

bool JavaHost::ask(const HostRequest& request) {
  const JavaRoute& r = hostAskRow(request.ask).java;
  if (r.thenMethod) return pw::JavaBridge::callStaticThenInstance(r.className, r.method, r.signature, r.thenMethod,
                                                                   r.thenSignature);
  return pw::JavaBridge::callStatic(r.className, r.method, r.signature, request.args);
}
