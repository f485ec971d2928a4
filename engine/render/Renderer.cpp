#include "render/Renderer.h"

namespace pw {

Renderer* Renderer::current_ = nullptr;
Renderer* Renderer::current() { return current_; }
void Renderer::setCurrent(Renderer* r) { current_ = r; }

}  // namespace pw
