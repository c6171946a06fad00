// Compile-time selectors shared by the Bessel family. They carry no run-time
// data; each selects an approximation set or a path at compile time.
#ifndef MIREL_BESSEL_BESSEL_TAGS_HPP
#define MIREL_BESSEL_BESSEL_TAGS_HPP

#include <type_traits>

namespace mirel::math::detail {

// The approximation set of the fixed-order functions for a 53-bit
// significand (double).
using bessel_precision_53 = std::integral_constant<int, 53>;

// Order tags of the cylindrical entry points: the order is treated as general
// (J, whose exported function has already made the integer test), or it may
// be an integer, which the entry point tests and sends to its recurrence
// (Y, K).
using bessel_no_int_tag = std::integral_constant<int, 0>;
using bessel_maybe_int_tag = std::integral_constant<int, 1>;

}  // namespace mirel::math::detail

#endif
