// Shared by the action files: a factory's allocation, handed to the autorelease pool.
#pragma once
#include "base/Ref.h"

namespace pw {
template <class T>
T* make() { return autoreleased(new T()); }
}  // namespace pw
