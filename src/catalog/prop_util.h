// Member pointers of a base class seen as members of a derived class, so that a derived class
// can publish inherited accessors and fields through its ClassBuilder.
#pragma once

#include <type_traits>

namespace zor {

template <class D, class B, class R>
auto asDerived(R (B::*m)() const) {
  return static_cast<R (D::*)() const>(m);
}
template <class D, class B, class A>
auto asDerived(void (B::*m)(A)) {
  return static_cast<void (D::*)(A)>(m);
}
template <class D, class B, class V>
  requires(!std::is_function_v<V>)
auto asDerived(V B::*m) {
  return static_cast<V D::*>(m);
}

}  // namespace zor
