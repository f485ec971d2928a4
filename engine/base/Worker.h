// Work for a thread of its own, where the platform has threads; a browser build without them
// runs it at the first get() instead, on the calling thread.
#pragma once
#include <future>
#include <utility>

namespace pw {

template <class F, class... Args>
auto runOnWorker(F&& f, Args&&... args) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  constexpr auto policy = std::launch::deferred;
#else
  constexpr auto policy = std::launch::async;
#endif
  return std::async(policy, std::forward<F>(f), std::forward<Args>(args)...);
}

}  // namespace pw
