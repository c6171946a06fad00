// Inverse hyperbolic tangent with reports, atanh(x) = log((1 + x)/(1 - x))/2.
//
//   |x| > 1 or NaN        domain error (EDOM), NaN
//   within eps of +-1     overflow (ERANGE), +-inf  (eps = the type's epsilon)
//   |x| < eps^(1/2)       x
//   |x| < eps^(1/4)       x + x^3/3, the next term being below eps |x|
//   |x| < 1/2             (log1p(x) - log1p(-x))/2, exact for small |x|
//   otherwise             log((1 + x)/(1 - x))/2, where 1 - x is exact
// The public entry point evaluates a double argument in long double under the
// promoting errno policy and narrows the result back; the worker is written
// for any floating type. Accurate to about one ulp of the working type.
#ifndef MIREL_TOOLS_ATANH_HPP
#define MIREL_TOOLS_ATANH_HPP

#include <cmath>
#include <limits>

#include "policies/error_handling.hpp"
#include "policies/narrow_result.hpp"

namespace mirel::math {

namespace detail {

template <class T, class Policy>
T atanh_imp(T x, const Policy& pol) {
  static const char* const function = "mirel::math::atanh<%1%>(%1%)";
  constexpr T eps = std::numeric_limits<T>::epsilon();
  if (!(x >= -1 && x <= 1)) {
    return policies::raise_domain_error(function, "atanh requires x in [-1, 1], got x = %1%.",
                                        x, pol);
  }
  if (x < -1 + eps) return -policies::raise_overflow_error<T>(function, nullptr, pol);
  if (x > 1 - eps) return policies::raise_overflow_error<T>(function, nullptr, pol);
  const T root_eps = std::sqrt(eps);
  if (std::fabs(x) < std::sqrt(root_eps)) {
    return std::fabs(x) < root_eps ? x : x + x * x * x / 3;
  }
  if (std::fabs(x) < T(0.5)) return (std::log1p(x) - std::log1p(-x)) / 2;
  return std::log((1 + x) / (1 - x)) / 2;
}

}  // namespace detail

template <class T, class Policy>
T atanh(T x, const Policy& pol) {
  using E = policies::evaluation_type_t<T, Policy>;
  const E r = detail::atanh_imp(static_cast<E>(x), typename Policy::no_promotion());
  return policies::narrow_result<T>(r, "mirel::math::atanh<%1%>(%1%)", pol);
}

}  // namespace mirel::math

#endif
