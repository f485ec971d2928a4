/*
 * Registers the one application object and launches it once; launched_ is set before the callback,
 * so a nested run() returns true without relaunching.
 */
#include "platform/Application.h"

#include "base/Log.h"

namespace pw {
namespace {
Application* g_app = nullptr;
}

Application::Application() {
  PW_ASSERT(g_app == nullptr, "a second application object");
  g_app = this;
}

Application::~Application() {
  if (g_app == this) g_app = nullptr;
}

Application* Application::shared() { return g_app; }

bool Application::run() {
  if (launched_) return true;
  launched_ = true;
  return applicationDidFinishLaunching();
}

}  // namespace pw
