// Outcomes the exported functions settle from their arguments alone, before
// any evaluation (and outside the call frame: nothing is reported).
//
// NaN arguments. A NaN argument that the value depends on gives NaN at once,
// without a report, whatever the other arguments are (ISO/IEC 29124: "if any
// argument value is a NaN, a NaN is returned", and no domain error). The NaN
// returned is the first NaN argument, quieted; a signalling NaN raises
// FE_INVALID in doing so, as IEEE arithmetic on it does. Each exported
// function decides which arguments its value depends on: a degree-0
// polynomial does not depend on x, nor an order above the degree of the
// Legendre functions, nor an integral over an empty range on its modulus and
// characteristic; there the NaN is not looked at and the value comes as for
// any other argument.
//
// Zeros of odd functions. Where f is odd in x, f(+-0) is +-0: the zero keeps
// the sign of the argument (H_3(-0) = -0, J_1(+0) = +0, F(-0, k) = -0).
#ifndef MIREL_POLICIES_ARGUMENTS_HPP
#define MIREL_POLICIES_ARGUMENTS_HPP

#include <cmath>
#include <cstdint>

namespace mirel::math::policies {

template <class... T>
inline bool any_nan(T... v) noexcept {
  return (std::isnan(v) || ...);
}

// The first NaN among the arguments, quieted (a + a is a quiet NaN).
inline float first_nan(float a) noexcept { return a + a; }

template <class... T>
inline float first_nan(float a, T... rest) noexcept {
  return std::isnan(a) ? a + a : first_nan(rest...);
}

// A float that is an odd integer (every float from 2^24 on is even). No C
// library call that could write errno: this runs outside the call frame.
inline bool is_odd_integer(float v) noexcept {
  return std::fabs(v) < 0x1p24f && std::trunc(v) == v && (static_cast<std::int32_t>(v) & 1) != 0;
}

// The degree of the Legendre functions: 32 bits read as an int, and degree
// -l-1 is degree l, so the result is in [0, 2^31).
inline std::int64_t legendre_degree(unsigned l) noexcept {
  const std::int64_t d = static_cast<int>(l);
  return d < 0 ? -d - 1 : d;
}

}  // namespace mirel::math::policies

#endif
