// Legendre polynomials by the upward three-term recurrence in the degree
// (Bonnet's recurrence), which is stable for -1 <= x <= 1:
//
//   P_0 = 1,  P_1 = x,  P_k = ((2k - 1) x P_{k-1} - (k - 1) P_{k-2}) / k.
//
// Negative degrees are mapped by P_{-l-1} = P_l, so l = -1 is degree 0.
// Arguments outside [-1, 1] are a domain error (NaN), even for degree 0; a NaN
// x passes the test and gives NaN for every degree above 0.
// legendre_p runs a float argument in double and a double argument in long
// double (the promotion of the public entry point), then narrows the result
// to the argument's type. The forward error grows about linearly with the
// degree, and relative accuracy is lost only next to the zeros of P_l.
// Degrees are held in 64 bits, so -l - 1 and 2k - 1 are exact for every 32-bit
// degree.
#ifndef MIREL_POLYNOMIALS_LEGENDRE_HPP
#define MIREL_POLYNOMIALS_LEGENDRE_HPP

#include <cmath>
#include <cstdint>

#include "policies/narrow_result.hpp"
#include "policies/policy.hpp"

namespace mirel::math {

namespace detail {

// P_l(x) in the working type T.
template <class T>
inline T legendre_p_degree_imp(std::int64_t l, T x) {
  if (l < 0) l = -l - 1;
  if (l == 0) return T(1);
  T prev = 1;
  T cur = x;
  T c = 1;  // k - 1, carried as a floating counter
  for (std::int64_t k = 2; k <= l; ++k) {
    T next = (static_cast<T>(2 * k - 1) * x) * cur - c * prev;
    next = next / static_cast<T>(k);
    prev = cur;
    cur = next;
    c = c + 1;
    // NaN stays NaN through the recurrence: stopping changes only the time.
    if (std::isnan(cur)) break;
  }
  return cur;
}

}  // namespace detail

// P_l(x) for a float or double x, evaluated in the type the policy promotes
// x to and narrowed back.
template <class T, class Policy>
inline T legendre_p(std::int64_t l, T x, const Policy& pol) {
  static const char* const function = "mirel::math::legendre_p<%1%>(int, %1%)";
  if (x < -1 || x > 1) {
    return policies::raise_domain_error<T>(
        function, "The Legendre polynomial is defined for -1 <= x <= 1, got x = %1%.", x, pol);
  }
  using working = policies::evaluation_type_t<T, Policy>;
  return policies::narrow_result<T>(
      detail::legendre_p_degree_imp<working>(l, static_cast<working>(x)), function, pol);
}

}  // namespace mirel::math

#endif
