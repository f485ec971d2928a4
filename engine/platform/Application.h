// The application object a game derives from: the engine keeps one shared instance and calls
// its three lifecycle operations. It owns nothing; the drivers (window, headless, JNI) call
// run() once the view exists and forward pause and resume.
#pragma once

namespace pw {

class Application {
 public:
  Application();
  virtual ~Application();
  static Application* shared();  // null until a game created one

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  bool run();  // calls applicationDidFinishLaunching once
  bool launched() const { return launched_; }

 private:
  bool launched_ = false;
};

}  // namespace pw
