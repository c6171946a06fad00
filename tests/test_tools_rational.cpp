// evaluate_poly and evaluate_rational_c_imp: the operation order of each form,
// the choice of form by table length, the reciprocal switch and its boundary,
// and the exact conversion of unsigned 64-bit denominators.
//
// The references below are the textbook forms written as plain loops over a
// vector. Each check is paired with a proof that the inputs discriminate: the
// competing form gives a different last bit on the same grid, so a wrong
// threshold or a wrong order cannot pass unnoticed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "support/errno_check.hpp"
#include "tools/rational.hpp"

namespace {

using mirel::math::tools::evaluate_poly;
using mirel::math::tools::evaluate_rational;
using mirel::math::tools::evaluate_rational_c_imp;
using mirel::math::tools::order_tag;
using mirel::test::same_value;

template <class V, class T>
V ref_horner(const std::vector<T>& c, V x) {
  if (c.empty()) return 0;
  V p = static_cast<V>(c.back());
  for (std::size_t i = c.size() - 1; i-- > 0;) p = p * x + static_cast<V>(c[i]);
  return p;
}

template <class V, class T>
V ref_reversed(const std::vector<T>& c, V z) {
  V p = static_cast<V>(c.front());
  for (std::size_t i = 1; i < c.size(); ++i) p = p * z + static_cast<V>(c[i]);
  return p;
}

template <class V, class T>
V ref_even_odd(const std::vector<T>& c, V x) {
  std::vector<T> even, odd;
  for (std::size_t i = 0; i < c.size(); ++i) (i % 2 ? odd : even).push_back(c[i]);
  const V x2 = x * x;
  return ref_horner(odd, x2) * x + ref_horner(even, x2);
}

// Coefficients with full 53-bit mantissas and mixed signs, so that rounding
// happens at every step.
std::vector<double> coefficients(std::size_t n, double seed) {
  std::vector<double> c;
  for (std::size_t i = 0; i < n; ++i) {
    const double v = std::sin(seed * static_cast<double>(i + 1) + 0.3) * 1.7;
    c.push_back(i % 3 == 1 ? -v : v);
  }
  return c;
}

std::vector<double> grid(double lo, double hi, int count) {
  std::vector<double> xs;
  for (int i = 0; i < count; ++i) xs.push_back(lo + (hi - lo) * (i + 0.37) / count);
  return xs;
}

template <std::size_t N>
void check_poly_form() {
  const std::vector<double> cv = coefficients(N, 0.61 + N);
  double c[N];
  for (std::size_t i = 0; i < N; ++i) c[i] = cv[i];
  const bool even_odd = N >= 5 && N <= 20;
  int discriminating = 0;
  for (double x : grid(-1.3, 1.3, 64)) {
    const double expected = even_odd ? ref_even_odd(cv, x) : ref_horner(cv, x);
    const double other = even_odd ? ref_horner(cv, x) : ref_even_odd(cv, x);
    EXPECT_TRUE(same_value(expected, evaluate_poly(c, x))) << "N = " << N << ", x = " << x;
    discriminating += expected != other;
  }
  if (N >= 3) {
    EXPECT_GT(discriminating, 0) << "N = " << N << ": the grid does not tell the forms apart";
  }
}

template <std::size_t... N>
void check_poly_forms(std::index_sequence<N...>) {
  (check_poly_form<N + 1>(), ...);
}

TEST(EvaluatePoly, FormChosenByLength) { check_poly_forms(std::make_index_sequence<24>()); }

TEST(EvaluatePoly, SecondOrderFormAsWritten) {
  // N = 5: E = (c4·x2 + c2)·x2 + c0, O = c3·x2 + c1, p = O·x + E.
  const double c[5] = {0.3, -1.1, 2.7, 0.9, -0.45};
  for (double x : {0.7, -0.33, 1.9}) {
    const double x2 = x * x;
    const double expected = (c[3] * x2 + c[1]) * x + ((c[4] * x2 + c[2]) * x2 + c[0]);
    EXPECT_TRUE(same_value(expected, evaluate_poly(c, x))) << x;
  }
}

TEST(EvaluatePoly, SpecialArguments) {
  const double c3[3] = {1.25, -2.0, 3.0};
  const double c7[7] = {-0.5, 1, 2, 3, 4, 5, 6};
  const double c22[22] = {7.5, 1};
  EXPECT_TRUE(same_value(1.25, evaluate_poly(c3, 0.0)));
  EXPECT_TRUE(same_value(-0.5, evaluate_poly(c7, 0.0)));
  EXPECT_TRUE(same_value(7.5, evaluate_poly(c22, 0.0)));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(evaluate_poly(c3, nan)));
  EXPECT_TRUE(std::isnan(evaluate_poly(c7, nan)));
  EXPECT_TRUE(std::isnan(evaluate_poly(c22, nan)));
  const long double cl[6] = {1.0L, 0.1L, 0.01L, 0.001L, 0.0001L, 0.00001L};
  const long double xl = 0.3L;
  const long double x2 = xl * xl;
  EXPECT_TRUE(same_value(((cl[5] * x2 + cl[3]) * x2 + cl[1]) * xl + ((cl[4] * x2 + cl[2]) * x2 + cl[0]),
                         evaluate_poly(cl, xl)));
}

// P(x)/Q(x) by the direct and the reciprocal form, as plain loops.
template <class V, class T, class U>
std::pair<V, V> ref_rational(const std::vector<T>& p, const std::vector<U>& q, V x) {
  const V z = 1 / x;
  return {ref_horner(p, x) / ref_horner(q, x), ref_reversed(p, z) / ref_reversed(q, z)};
}

template <int N>
void check_rational_order() {
  const std::vector<double> pv = coefficients(N, 0.83 + N), qv = coefficients(N, 1.37 + N);
  double p[N], q[N];
  for (int i = 0; i < N; ++i) p[i] = pv[i], q[i] = qv[i] + (i == 0 ? 4 : 0);
  std::vector<double> qv4(q, q + N);
  int discriminating = 0;
  for (double x : grid(-6, 9, 200)) {
    const auto [direct, reciprocal] = ref_rational(pv, qv4, x);
    const double expected = x <= 1 ? direct : reciprocal;
    EXPECT_TRUE(same_value(expected, evaluate_rational_c_imp(p, q, x, static_cast<order_tag<N>*>(nullptr))))
        << "N = " << N << ", x = " << x;
    EXPECT_TRUE(same_value(expected, evaluate_rational(p, q, x)));
    discriminating += (direct != reciprocal) ? (x <= 1 ? 1 : 100) : 0;
  }
  // Both branches are exercised on arguments where the other would differ.
  EXPECT_GT(discriminating % 100, 0) << "N = " << N;
  EXPECT_GT(discriminating / 100, 0) << "N = " << N;
}

TEST(EvaluateRational, BranchAndOrderForEachUsedLength) {
  check_rational_order<4>();
  check_rational_order<6>();
  check_rational_order<7>();
  check_rational_order<8>();
  check_rational_order<9>();
  check_rational_order<17>();
}

TEST(EvaluateRational, SwitchBoundaryAtOne) {
  // At x = 1 the direct form sums from the top and the reversed one from the
  // bottom; with three small terms of 3/4 ulp of 1 they round differently:
  // top-down gives 1 + 2 ulps, bottom-up 1 + 3 ulps.
  const double e = 0.75 * std::numeric_limits<double>::epsilon();
  const double p[4] = {1, e, e, e};
  const double q[4] = {1, 0, 0, 0};
  const double ulp = std::numeric_limits<double>::epsilon();
  EXPECT_TRUE(same_value(1 + 2 * ulp, evaluate_rational(p, q, 1.0)));
  const double above = 1 + ulp;
  const std::vector<double> pv(p, p + 4), qv(q, q + 4);
  const double reciprocal = ref_rational(pv, qv, above).second;
  EXPECT_TRUE(same_value(reciprocal, evaluate_rational(p, q, above)));
  EXPECT_NE(ref_rational(pv, qv, above).first, reciprocal);
  EXPECT_NEAR(evaluate_rational(p, q, 1.0), evaluate_rational(p, q, above), 4 * ulp);
}

TEST(EvaluateRational, SpecialArguments) {
  const double p[5] = {2, -3, 0.5, 7, 1.5};
  const double q[5] = {4, 1, -2, 0.25, 3};
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(same_value(0.5, evaluate_rational(p, q, 0.0)));
  EXPECT_TRUE(same_value(1.5 / 3, evaluate_rational(p, q, inf)));
  EXPECT_TRUE(std::isnan(evaluate_rational(p, q, std::numeric_limits<double>::quiet_NaN())));
  // Large negative arguments stay in the direct form: Horner in x.
  const std::vector<double> pv(p, p + 5), qv(q, q + 5);
  EXPECT_TRUE(same_value(ref_rational(pv, qv, -1000.0).first, evaluate_rational(p, q, -1000.0)));
  EXPECT_NE(ref_rational(pv, qv, -1000.0).first, ref_rational(pv, qv, -1000.0).second);
}

TEST(EvaluateRational, UnsignedDenominatorsConvertExactly) {
  // 2^63 + 1 and 2^64 - 1 need all 64 significand bits and the top bit; a
  // signed reading would make them negative.
  const long double p[3] = {1.0L, 0.0L, 0.0L};
  const unsigned long long q[3] = {0x8000000000000001ULL, 0, 0xFFFFFFFFFFFFFFFFULL};
  const long double q0 = 9223372036854775809.0L, q2 = 18446744073709551615.0L;
  ASSERT_EQ(q0 - 1, 0x1p63L);
  EXPECT_TRUE(same_value(1.0L / q0, evaluate_rational(p, q, 0.0L)));
  const long double x = 0.75L;
  EXPECT_TRUE(same_value(1.0L / ((q2 * x + 0) * x + q0), evaluate_rational(p, q, x)));
  const long double z = 1 / 3.0L;
  EXPECT_TRUE(same_value(((1.0L * z + 0) * z + 0) / ((q0 * z + 0) * z + q2), evaluate_rational(p, q, 3.0L)));

  // The 17-term instance agrees bit for bit with the same table held as
  // long double.
  long double pl[17];
  unsigned long long qi[17];
  long double ql[17];
  for (int i = 0; i < 17; ++i) {
    pl[i] = std::sin(1.0L + i) * 1e10L;
    qi[i] = 0xF000000000000000ULL / (static_cast<unsigned long long>(i) * 7 + 1) + 12345;
    ql[i] = static_cast<long double>(qi[i]);
  }
  for (long double xv : {0.0L, 0.5L, 1.0L, 1.5L, 20.0L, -3.0L}) {
    EXPECT_TRUE(same_value(evaluate_rational(pl, ql, xv), evaluate_rational(pl, qi, xv))) << static_cast<double>(xv);
  }
}

}  // namespace
