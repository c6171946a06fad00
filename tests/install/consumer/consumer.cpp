// Consumer of an installed mirel from C++: L_2(1) = (1 - 4 + 2) / 2 = -0.5.
#include <mirel.h>

#include <cerrno>
#include <iostream>
#include <type_traits>

#include "version_check.h"

// The exit status is 0 only if the call returns exactly -0.5, which float holds without rounding,
// and errno is still 0 after printing.
static_assert(noexcept(mirel_laguerref(2u, 1.0f)), "mirel functions are noexcept in C++");

int main() {
  errno = 0;
  const float l = mirel_laguerref(2u, 1.0f);
  std::cout << "C++: L_2(1) = " << l << ", errno " << errno << "\n";
  return (l == -0.5f && errno == 0) ? 0 : 1;
}
