// Keeps an address where the optimiser cannot drop it, so that the program refers to the exported
// name and links only when the library gives it.
#pragma once

namespace test {

template <class Pointer>
Pointer Kept(Pointer pointer) {
  static volatile Pointer sink;
  sink = pointer;
  return sink;
}

}  // namespace test
