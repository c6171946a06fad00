// Elliptic integrals of the first kind, K(k) and F(phi, k): float ulps of
// the exported functions and double ulps of the workers against mpmath, then
// the special values and the errno outcomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "ellint/complete.hpp"
#include "ellint/complete_float.hpp"
#include "ellint/ellint_3.hpp"
#include "ellint/ellint_3_accurate.hpp"
#include "ellint/incomplete.hpp"
#include "ellint_support.hpp"
#include "mirel.h"
#include "policies/policy.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"
#include "tools/double_double.hpp"
#include "tools/float_rounding.hpp"

namespace {

using mirel::test::errno_sentinel;
using mirel::test::measure;
using mirel::test::same_value;
using mirel::test::with_sentinel;
using mirel::test::call_case;
using mirel::test::float_arg;

const mirel::math::policies::errno_policy pol;
const float inf = std::numeric_limits<float>::infinity();
const float nan = std::numeric_limits<float>::quiet_NaN();

// The tables cover k over (-1, 1), dense next to +-1, and phi over several
// quarter periods either side of zero, up to 1e30.
TEST(FirstKind, FloatAgainstMpmath) {
  measure<float>("comp_ellint_1", 0.5, [](const auto& c) { return mirel_comp_ellint_1f(float_arg(c, 0)); });
  measure<float>("ellint_1", 1.0, [](const auto& c) {
    return mirel_ellint_1f(float_arg(c, 0), float_arg(c, 1));
  });
}

// The workers in double. The reduction through the double pi/2 puts an error
// of m * 6e-17 into the angle, which the integrand magnifies by up to
// 1/sqrt(1 - k^2) next to |k| = 1: some hundred double ulps there, far below
// a float ulp. The table is dense next to the quarter periods with |k| next
// to 1, where the middle Carlson argument 1/sin^2 r - k^2 would cancel.
TEST(FirstKind, DoubleWorkersAgainstMpmath) {
  using namespace mirel::math::detail;
  measure<double>("comp_ellint_1", 3.0, [](const auto& c) {
    return ellint_k_imp<double>(float_arg(c, 0), pol);
  });
  measure<double>("ellint_1", 220.0, [](const auto& c) {
    return ellint_f_imp(float_arg(c, 1), float_arg(c, 0), pol);
  });
}

TEST(FirstKind, SpecialValuesAndReports) {
  const float half_pi = 1.57079637f;
  const call_case cases[] = {
      {"K(0) = pi/2", [] { return mirel_comp_ellint_1f(0.0f); }, half_pi, errno_sentinel},
      {"K(0.5)", [] { return mirel_comp_ellint_1f(0.5f); }, 1.68575035f, errno_sentinel},
      {"K(1)", [] { return mirel_comp_ellint_1f(1.0f); }, inf, ERANGE},
      {"K(-1)", [] { return mirel_comp_ellint_1f(-1.0f); }, inf, ERANGE},
      {"K(1.5)", [] { return mirel_comp_ellint_1f(1.5f); }, nan, EDOM},
      {"K(-inf)", [] { return mirel_comp_ellint_1f(-inf); }, nan, EDOM},
      {"K(nan)", [] { return mirel_comp_ellint_1f(nan); }, nan, errno_sentinel},
      {"F(0, k)", [] { return mirel_ellint_1f(0.7f, 0.0f); }, 0.0f, errno_sentinel},
      // The sign is applied for phi < 0, which -0 is not.
      {"F(-0, k): odd", [] { return mirel_ellint_1f(0.7f, -0.0f); }, -0.0f, errno_sentinel},
      {"F(phi, 0) = phi", [] { return mirel_ellint_1f(0.0f, 0.75f); }, 0.75f, errno_sentinel},
      // Above 2^52 the value is 2 phi K / pi.
      {"F(1e30, 0.5)", [] { return mirel_ellint_1f(0.5f, 1e30f); },
       static_cast<float>(1.685750354812596 * 2e30 / 3.141592653589793), errno_sentinel},
      {"F(inf, 0.5)", [] { return mirel_ellint_1f(0.5f, inf); }, inf, ERANGE},
      {"F(-inf, 0.5)", [] { return mirel_ellint_1f(0.5f, -inf); }, -inf, ERANGE},
      // |k| = 1: atanh(sin phi) below pi/2, divergent once a quarter period
      // is needed.
      {"F(1, 1)", [] { return mirel_ellint_1f(1.0f, 1.0f); },
       static_cast<float>(std::atanh(std::sin(1.0))), errno_sentinel},
      {"F(2, 1)", [] { return mirel_ellint_1f(1.0f, 2.0f); }, inf, ERANGE},
      {"F(-2, -1)", [] { return mirel_ellint_1f(-1.0f, -2.0f); }, -inf, ERANGE},
      {"F(1, 1.5)", [] { return mirel_ellint_1f(1.5f, 1.0f); }, nan, EDOM},
      // 2 phi K/pi beyond FLT_MAX: the narrowing reports the overflow.
      {"F(3e38, 0.99999994)", [] { return mirel_ellint_1f(0.99999994f, 3e38f); }, inf, ERANGE},
      // A NaN gives NaN without a report; only phi = +-0 gives +-0 for all k.
      {"F(nan, 0.5)", [] { return mirel_ellint_1f(0.5f, nan); }, nan, errno_sentinel},
      {"F(0.5, nan)", [] { return mirel_ellint_1f(nan, 0.5f); }, nan, errno_sentinel},
      {"F(0, nan)", [] { return mirel_ellint_1f(nan, 0.0f); }, 0.0f, errno_sentinel},
      {"F(-0, nan)", [] { return mirel_ellint_1f(nan, -0.0f); }, -0.0f, errno_sentinel},
      // An infinite angle with a NaN modulus has no limit: NaN, as for any
      // other angle beyond the quarter periods.
      {"F(-inf, nan)", [] { return mirel_ellint_1f(nan, -inf); }, nan, errno_sentinel},
      {"F(inf, nan)", [] { return mirel_ellint_1f(nan, inf); }, nan, errno_sentinel},
  };
  mirel::test::check_calls(cases);
}

// At the double pi/2 the reduction gives r = 0 and the odd count m = 1,
// which becomes 2K - F(pi/2): the quarter period comes back to rounding.
TEST(FirstKind, QuarterPeriodIsTheCompleteIntegral) {
  using namespace mirel::math::detail;
  for (double k : {0.0, 0.5, -0.8, 0.999}) {
    const double K = ellint_k_imp(k, pol);
    EXPECT_NEAR(ellint_f_imp(1.5707963267948966, k, pol), K, 16e-16 * K) << k;
    EXPECT_NEAR(ellint_f_imp(3 * 1.5707963267948966, k, pol), 3 * K, 16e-16 * K) << k;
  }
}

// The shared reduction: an even count of quarter periods and the remainder,
// integrated back down from the next even count when the count is odd; a
// NaN angle reports the failed rounding and counts no quarter periods.
TEST(FirstKind, QuadrantReduction) {
  using mirel::math::detail::reduce_quadrants;
  const auto one = with_sentinel([] { return reduce_quadrants(1.0, pol); });
  EXPECT_EQ(one.value.m, 0);
  EXPECT_EQ(one.value.r, 1.0);
  EXPECT_EQ(one.value.s, 1);
  EXPECT_EQ(one.error, errno_sentinel);
  const auto five = with_sentinel([] { return reduce_quadrants(5.0, pol); });
  EXPECT_EQ(five.value.m, 4);
  EXPECT_NEAR(five.value.r, 4 * 1.5707963267948966 - 5.0, 1e-15);
  EXPECT_EQ(five.value.s, -1);
  EXPECT_EQ(five.error, errno_sentinel);
  const auto bad = with_sentinel([] { return reduce_quadrants(NAN, pol); });
  EXPECT_EQ(bad.value.m, 0);
  EXPECT_TRUE(std::isnan(bad.value.r));
  EXPECT_EQ(bad.error, ERANGE);
}

// Below 2^30 the reduction forms the remainder without fmod: bit for bit
// what fmod and the rounded count give, on angles spread up to 2^31 and on
// the doubles next to multiples of pi/2, where the quotient's rounding moves
// the count.
TEST(FirstKind, QuadrantReductionAsFmodGivesIt) {
  using mirel::math::detail::reduce_quadrants;
  constexpr double half_pi = 1.5707963267948966;
  const auto expected = [](double a) {
    double r = std::fmod(a, half_pi);
    double m = std::nearbyint((a - r) / half_pi);
    double s = 1;
    if (std::fmod(m, 2) == 1) m += 1, r = half_pi - r, s = -1;
    return mirel::math::detail::quadrant_reduction{r, m, s};
  };
  std::vector<double> angles;
  std::uint64_t state = 5;
  for (int i = 0; i < 200000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    angles.push_back(std::exp2(31 * static_cast<double>(state >> 11) * 0x1p-53));
  }
  for (const double q : {1.0, 2.0, 3.0, 7.0, 1000.0, 123456.0, 1e9}) {
    double a = q * half_pi;
    for (int i = 0; i < 8; ++i) a = std::nextafter(a, 0.0);
    for (int i = 0; i < 16; ++i, a = std::nextafter(a, INFINITY)) angles.push_back(a);
  }
  for (const double a : angles) {
    const auto got = reduce_quadrants(a, pol);
    const auto want = expected(a);
    ASSERT_TRUE(got.r == want.r && got.m == want.m && got.s == want.s) << std::hexfloat << a;
  }
}

// Below sqrt(DBL_MIN) F(phi) is phi for every modulus, which a NaN modulus
// does not turn into a value (only phi = 0 is the same for every k).
TEST(FirstKind, TinyAngleWithANanModulus) {
  using mirel::math::detail::ellint_f_imp;
  EXPECT_TRUE(std::isnan(ellint_f_imp(1e-200, NAN, pol)));
  EXPECT_TRUE(same_value(0.0, ellint_f_imp(0.0, NAN, pol)));
  EXPECT_TRUE(same_value(1e-200, ellint_f_imp(1e-200, 0.5, pol)));
}

TEST(FirstKind, OddInPhi) {
  for (float k : {0.0f, 0.3f, -0.9f, 0.99999f}) {
    for (float phi : {0.1f, 1.5f, 2.0f, 7.25f, 1e6f, 1e20f}) {
      EXPECT_TRUE(same_value(-mirel_ellint_1f(k, phi), mirel_ellint_1f(k, -phi)))
          << k << " " << phi;
    }
  }
}

// The rounding test of mirel_ellint_1f: the double F within its bound (that
// of Pi(0, phi, k), and the narrower one of the reduced angle) on every
// table; every row of ellint_1_rounding (next to a midpoint between floats)
// leaving two floats to both, so that the double-double F decides it; and
// that path within 2^-100 of the value on every table.
TEST(FirstKind, RoundingTestAndAccuratePath) {
  using namespace mirel::math::detail;
  constexpr double half_pi = 1.5707963267948966;
  // The interval of narrow_correctly: the bound widened by an ulp.
  const auto opens = [](double value, double bound) {
    return !mirel::math::tools::interval_rounds_to_one<float>(value, bound + std::fabs(value) * 0x1p-52);
  };
  measure<float>("ellint_1_rounding", 0.5, [](const auto& c) {
    return mirel_ellint_1f(float_arg(c, 0), float_arg(c, 1));
  });
  for (const char* table : {"ellint_1", "ellint_1_rounding"}) {
    double largest = 0;
    for (const auto& c : mirel::test::load_reference(table)) {
      const float k = float_arg(c, 0), phi = float_arg(c, 1);
      const double value = ellint_f_imp(double{phi}, double{k}, pol);
      if (!std::isfinite(value) || phi == 0) continue;
      const double bound = ellint_f_error_bound(phi, value);
      const double narrowed = ellint_pi_error_bound(0, phi, k, value, true);
      const long double error = std::fabs((value - c.hi) - c.lo);
      EXPECT_LE(error, std::min(bound, narrowed)) << table << " line " << c.line;
      if (std::string(table) == "ellint_1_rounding") {
        EXPECT_TRUE(opens(value, bound) && opens(value, narrowed)) << c.line;
      }
      if (std::fabs(k) == 1 && std::fabs(phi) > half_pi) continue;
      const mirel::math::tools::double_double v = ellint_f_accurate(k, phi);
      const double relative = static_cast<double>(std::fabs(((v.hi - c.hi) + v.lo) - c.lo) / std::fabs(c.hi));
      EXPECT_LE(relative, 0x1p-100) << table << " line " << c.line;
      largest = std::max(largest, relative);
    }
    std::cout << table << ": double-double path within 2^" << std::log2(largest) << "\n";
  }
}

// The fitted forms of K and E that the float functions try first: on every
// reference modulus below 1 their error is below a tenth of the bound they
// hand to the rounding test, and every float that test accepts is the
// correctly rounded one.
TEST(CompleteIntegrals, FittedFormsWithinTheirBound) {
  const struct {
    const char* table;
    mirel::math::tools::bounded_double (*fitted)(double);
  } forms[] = {
      {"comp_ellint_1", mirel::math::detail::ellint_k_fitted},
      {"comp_ellint_2", mirel::math::detail::ellint_e_fitted},
  };
  for (const auto& f : forms) {
    int accepted = 0;
    for (const mirel::test::reference_case& c : mirel::test::load_reference(f.table)) {
      const double k = static_cast<double>(c.args[0]);
      if (!(std::fabs(k) < 1)) continue;
      const mirel::math::tools::bounded_double r = f.fitted(1 - k * k);
      const long double reference = c.hi + c.lo;
      const long double error = std::fabs((static_cast<long double>(r.value) - reference) / reference);
      EXPECT_LE(error, static_cast<long double>(r.relative_error) / 10) << f.table << " line " << c.line << ": k = " << k;
      if (mirel::math::tools::rounds_to_one_float(r)) {
        ++accepted;
        EXPECT_TRUE(same_value(mirel::test::correctly_rounded<float>(c.hi, c.lo), static_cast<float>(r.value)))
            << f.table << " line " << c.line << ": k = " << k;
      }
    }
    EXPECT_GT(accepted, 0) << f.table;
  }
}

// The logarithm of the fitted forms, in its own precision: within 2e-15 of
// ln(1 - k^2) for every 4099th float k in [0, 1) (the long double log as
// the reference), and exact at 1 (K(0), E(0)). Its table's centres are the
// multiples of 1/64, where a wrong entry or index shows at once.
TEST(CompleteIntegrals, LogarithmOfTheFittedForms) {
  using mirel::math::detail::log_for_fit;
  long double largest = 0;
  for (std::uint32_t bits = 0; bits < 0x3f800000u; bits += 4099) {
    float k;
    std::memcpy(&k, &bits, sizeof k);
    const double m1 = 1 - static_cast<double>(k) * k;
    largest = std::max(largest, std::fabs(log_for_fit(m1) - std::log(static_cast<long double>(m1))));
  }
  EXPECT_LE(largest, 2e-15L);
  EXPECT_EQ(log_for_fit(1.0), 0.0);
  for (int i = 0; i <= 64; ++i) {
    const double c = 0.5 * (1 + i / 64.0);  // a centre, in the binade below 1
    EXPECT_LE(std::fabs(log_for_fit(c) - std::log(static_cast<long double>(c))), 2e-15L) << c;
  }
}

}  // namespace
