// Fixed-order evaluation of fitted polynomials and rational functions.
//
// Coefficient tables are stored lowest power first: c[0] + c[1]·x + ... +
// c[N-1]·x^(N-1). The order of operations is fixed, because two orders give
// results that differ in the last bits and the fitted tables were tuned
// against this one. Every multiplication and addition rounds separately (the
// library is built without contraction into fused multiply-adds).
//
//   evaluate_poly(c, x)      N = 1..4:   Horner, p = p·x + c[i] from the top
//                            N = 5..20:  even/odd form: with x2 = x·x,
//                                        E = Horner in x2 of c[0], c[2], ...,
//                                        O = Horner in x2 of c[1], c[3], ...,
//                                        result O·x + E
//                            N >= 21:    Horner
//   evaluate_poly_pair(P, Q, x)  two tables of the same length 5..20 in
//                            the even/odd form of evaluate_poly, side by side
//                            in the two lanes of a vector of two doubles:
//                            the same operations, so the same two values,
//                            with one multiply and one add per step of both
//   evaluate_poly_estrin(c, x)  Estrin's scheme: c[2i] + c[2i+1]·x paired
//                            into N/2 terms (an odd last entry kept as it
//                            is), then those paired the same way with x², then
//                            with x⁴, ... down to one; about log2(N) dependent
//                            multiply-adds where Horner has N − 1, for fits
//                            whose latency matters more than their last bit
//   evaluate_rational_c_imp  x <= 1 (every negative x included): P(x)/Q(x),
//   (P, Q, x, order tag)     each by Horner in x, P first.
//                            x > 1 or NaN: z = 1/x, each table reversed and
//                            evaluated by Horner in z, which yields
//                            x^-(N-1)·P(x) and x^-(N-1)·Q(x) without
//                            overflow for large x; +inf gives P[N-1]/Q[N-1].
//
// Coefficients are converted to the value type where a Horner step uses them;
// the conversion of an unsigned 64-bit denominator to the x87 long double
// (64-bit significand) is exact, including values of 2^63 and above.
#ifndef MIREL_TOOLS_RATIONAL_HPP
#define MIREL_TOOLS_RATIONAL_HPP

#include <cstddef>
#include <type_traits>

namespace mirel::math::tools {

// Selects the instance of evaluate_rational_c_imp for tables of N entries;
// passed by pointer, never dereferenced.
template <int N>
using order_tag = std::integral_constant<int, N>;

namespace detail {

// Horner from the top: p = c[N-1]; p = p·x + c[i] for i = N-2 .. 0.
template <std::size_t N, class T, class V>
inline V horner(const T* c, const V& x) {
  V p = static_cast<V>(c[N - 1]);
  for (std::size_t i = N - 1; i-- > 0;) p = p * x + static_cast<V>(c[i]);
  return p;
}

// Horner over the reversed table: p = c[0]; p = p·z + c[i] for i = 1 .. N-1.
template <std::size_t N, class T, class V>
inline V horner_reversed(const T* c, const V& z) {
  V p = static_cast<V>(c[0]);
  for (std::size_t i = 1; i < N; ++i) p = p * z + static_cast<V>(c[i]);
  return p;
}

// Horner in x2 over the entries first, first + 2, ... < N, from the top.
template <std::size_t N, std::size_t First, class T, class V>
inline V horner_every_other(const T* c, const V& x2) {
  constexpr std::size_t top = First + (N - 1 - First) / 2 * 2;
  V p = static_cast<V>(c[top]);
  for (std::size_t i = top; i > First;) {
    i -= 2;
    p = p * x2 + static_cast<V>(c[i]);
  }
  return p;
}

constexpr std::size_t floor_log2(std::size_t n) { return n < 2 ? 0 : 1 + floor_log2(n / 2); }

// Estrin's scheme over the N entries of c from Lo: the lower part (the
// largest power of two below N entries, 2^level) plus the upper part times
// powers[level] = x^(2^level).
template <std::size_t Lo, std::size_t N, class T, class V>
inline V estrin(const T* c, const V* powers) {
  if constexpr (N == 1) {
    return static_cast<V>(c[Lo]);
  } else {
    constexpr std::size_t level = floor_log2(N - 1);
    constexpr std::size_t half = std::size_t{1} << level;
    return estrin<Lo, half>(c, powers) + estrin<Lo + half, N - half>(c, powers) * powers[level];
  }
}

}  // namespace detail

template <class T, std::size_t N, class V>
inline V evaluate_poly(const T (&c)[N], const V& x) {
  static_assert(N >= 1, "a polynomial needs at least one coefficient");
  if constexpr (N >= 5 && N <= 20) {
    // Two independent Horner chains in x·x halve the dependency length.
    const V x2 = x * x;
    const V even = detail::horner_every_other<N, 0>(c, x2);
    const V odd = detail::horner_every_other<N, 1>(c, x2);
    return odd * x + even;
  } else {
    return detail::horner<N>(c, x);
  }
}

template <class T, class U, class V, int N>
inline V evaluate_rational_c_imp(const T* P, const U* Q, const V& x, const order_tag<N>*) {
  static_assert(N >= 1, "a rational function needs at least one coefficient");
  constexpr auto n = static_cast<std::size_t>(N);
  if (x <= 1) {
    const V p = detail::horner<n>(P, x);
    const V q = detail::horner<n>(Q, x);
    return p / q;
  }
  const V z = 1 / x;
  const V p = detail::horner_reversed<n>(P, z);
  const V q = detail::horner_reversed<n>(Q, z);
  return p / q;
}

template <class T, std::size_t N, class V>
inline V evaluate_poly_estrin(const T (&c)[N], const V& x) {
  static_assert(N >= 1, "a polynomial needs at least one coefficient");
  constexpr std::size_t levels = N > 1 ? detail::floor_log2(N - 1) + 1 : 1;
  V powers[levels] = {x};
  for (std::size_t k = 1; k < levels; ++k) powers[k] = powers[k - 1] * powers[k - 1];
  return detail::estrin<0, N>(c, powers);
}

struct poly_pair {
  double p;
  double q;
};

template <std::size_t N>
inline poly_pair evaluate_poly_pair(const double (&P)[N], const double (&Q)[N], double x) {
  static_assert(N >= 5 && N <= 20, "the even/odd form of evaluate_poly");
  typedef double lanes __attribute__((vector_size(16)));
  const double x2 = x * x;
  const lanes x2_lanes = {x2, x2};
  constexpr std::size_t top_even = (N - 1) / 2 * 2;
  constexpr std::size_t top_odd = 1 + (N - 2) / 2 * 2;
  lanes even = {P[top_even], Q[top_even]};
  for (std::size_t i = top_even; i > 0;) {
    i -= 2;
    even = even * x2_lanes + lanes{P[i], Q[i]};
  }
  lanes odd = {P[top_odd], Q[top_odd]};
  for (std::size_t i = top_odd; i > 1;) {
    i -= 2;
    odd = odd * x2_lanes + lanes{P[i], Q[i]};
  }
  const lanes x_lanes = {x, x};
  const lanes r = odd * x_lanes + even;
  return {r[0], r[1]};
}

// P(x)/Q(x) with each polynomial by evaluate_poly (the form of its own length)
// and the division last: for fits whose variable stays in a bounded range,
// where no reciprocal switch is wanted. The tables may differ in length.
template <class T, std::size_t NP, std::size_t NQ, class V>
inline V evaluate_poly_ratio(const T (&P)[NP], const T (&Q)[NQ], const V& x) {
  return evaluate_poly(P, x) / evaluate_poly(Q, x);
}

// P(x)/Q(x) for two tables of the same length, by evaluate_rational_c_imp.
template <class T, class U, class V, std::size_t N>
inline V evaluate_rational(const T (&P)[N], const U (&Q)[N], const V& x) {
  return evaluate_rational_c_imp(P, Q, x, static_cast<const order_tag<static_cast<int>(N)>*>(nullptr));
}

}  // namespace mirel::math::tools

#endif
