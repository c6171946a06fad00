// mirel_betaf in float ulps over tiny, moderate, large and very unequal
// arguments, beta_imp in double against the same references, and the errno
// outcomes of the exported function.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <map>
#include <string>

#include "gamma/beta.hpp"
#include "gamma/beta_accurate.hpp"
#include "mirel.h"
#include "support/errno_check.hpp"
#include "support/reference.hpp"

namespace {

using mirel::test::accuracy;
using mirel::test::errno_sentinel;
using mirel::test::load_reference;
using mirel::test::same_value;
using mirel::test::with_sentinel;

double beta_double(double a, double b) {
  return mirel::math::detail::beta_imp(a, b, mirel::math::lanczos::lanczos13m53(),
                                       mirel::math::policies::errno_policy_np());
}

std::string text(float a, float b) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g %.9g", a, b);
  return buf;
}

std::string region(float a, float b) {
  const float lo = std::min(a, b), hi = std::max(a, b);
  if (hi / lo > 1e3f) return "very unequal";
  if (lo < 1e-3f) return "tiny";
  if (hi <= 10) return "moderate";
  return hi > 100 ? "large" : "medium";
}

TEST(Beta, AccuracyAgainstMpmath) {
  // Float result: correctly rounded but for the double rounding of a double
  // result lying next to a float midpoint.
  const std::map<std::string, double> float_bound = {
      {"tiny", 0.5}, {"moderate", 0.5}, {"medium", 0.5}, {"large", 0.5}, {"very unequal", 0.5}};
  // The worker in its own precision: the powers of quotients near 1 raised to
  // large exponents dominate for large arguments.
  const std::map<std::string, double> double_bound = {
      {"tiny", 4}, {"moderate", 12}, {"medium", 64}, {"large", 32}, {"very unequal", 32}};
  std::map<std::string, accuracy> in_float, in_double;
  for (const auto& c : load_reference("beta")) {
    const float a = static_cast<float>(c.args[0]), b = static_cast<float>(c.args[1]);
    const std::string r = region(a, b);
    const std::string what = text(a, b);
    const auto f = with_sentinel([&] { return mirel_betaf(a, b); });
    in_float[r].add(f.value, c, what);
    EXPECT_LE(mirel::test::ulp_error<float>(f.value, c.hi, c.lo), float_bound.at(r)) << r << ": " << what;
    EXPECT_EQ(f.error, errno_sentinel) << what;  // every reference is a normal float
    const double d = beta_double(a, b);
    in_double[r].add(d, c, what);
    EXPECT_LE(mirel::test::ulp_error<double>(d, c.hi, c.lo), double_bound.at(r)) << r << ": " << what;
  }
  for (const auto& [r, acc] : in_float) std::cout << acc.summary("mirel_betaf " + r) << "\n";
  for (const auto& [r, acc] : in_double) std::cout << acc.summary("beta_imp<double> " + r) << "\n";
}

// The first evaluation of mirel_betaf: within half its bound on every
// reference case it takes (it declines an infinite argument and the exact
// shortcuts of beta_imp), on the general table and on the one that covers
// its regions and their boundaries, and every float the rounding test
// accepts is the correctly rounded one.
TEST(Beta, FirstEvaluationForFloatWithinItsBound) {
  for (const char* table : {"beta", "beta_first"}) {
    int taken = 0;
    double largest_share = 0;  // of the bound
    for (const auto& c : load_reference(table)) {
      const double a = static_cast<double>(c.args[0]);
      const double b = static_cast<double>(c.args[1]);
      const mirel::math::tools::bounded_double r = mirel::math::detail::beta_first_for_float(a, b);
      const long double reference = c.hi + c.lo;
      if (!(r.relative_error < 1) || !std::isfinite(r.value) || r.value == 0 || reference == 0) continue;
      ++taken;
      const long double error = std::fabs((static_cast<long double>(r.value) - reference) / reference);
      largest_share = std::max(largest_share, static_cast<double>(error / r.relative_error));
      EXPECT_LE(error, r.relative_error / 2)
          << table << " line " << c.line << ": " << text(static_cast<float>(a), static_cast<float>(b));
      if (mirel::math::tools::rounds_to_one_float(r)) {
        EXPECT_TRUE(same_value(mirel::test::correctly_rounded<float>(c.hi, c.lo), static_cast<float>(r.value)))
            << table << " line " << c.line << ": " << text(static_cast<float>(a), static_cast<float>(b));
      }
    }
    EXPECT_GT(taken, 500) << table;
    std::cout << table << ": " << taken << " first evaluations, largest error " << largest_share
              << " of the bound\n";
  }
}

// The accurate path in its own precision: the double-double B within its
// bound on every reference case of both tables (all normal floats), the
// tiny, the huge and the very unequal arguments among them, where the
// difference form of ln Γ(a) − ln Γ(a + b) must keep its digits.
TEST(Beta, AccurateWithinItsBound) {
  for (const char* table : {"beta", "beta_first"}) {
    double largest_error = 0, largest_share = 0;  // relative, and of the bound
    for (const auto& c : load_reference(table)) {
      const double a = static_cast<double>(c.args[0]);
      const double b = static_cast<double>(c.args[1]);
      const mirel::math::detail::beta_double_double r = mirel::math::detail::beta_accurate(a, b);
      // hi − c.hi is exact (Sterbenz), the rest far below the error.
      const long double difference = (static_cast<long double>(r.value.hi) - c.hi) + r.value.lo - c.lo;
      const double error = static_cast<double>(std::fabs(difference / c.hi));
      largest_error = std::max(largest_error, error);
      largest_share = std::max(largest_share, error / r.relative_error);
      EXPECT_LE(error, r.relative_error)
          << table << " line " << c.line << ": " << text(static_cast<float>(a), static_cast<float>(b));
      EXPECT_LE(r.relative_error, 0x1p-86) << table << " line " << c.line;
    }
    std::cout << table << ": accurate path within 2^" << std::log2(largest_error) << " relative, "
              << largest_share << " of its bound\n";
  }
}

// Floats next to a midpoint between two floats, found by a search among
// arguments where the first evaluation's bound leaves two floats: each is
// correctly rounded by mirel_betaf through the accurate path, without a
// report.
TEST(Beta, UndecidedByFirstEvaluationCorrectlyRounded) {
  int cases = 0;
  for (const auto& c : load_reference("beta_undecided")) {
    const float a = static_cast<float>(c.args[0]), b = static_cast<float>(c.args[1]);
    EXPECT_FALSE(mirel::math::tools::rounds_to_one_float(mirel::math::detail::beta_first_for_float(a, b)))
        << "line " << c.line << ": " << text(a, b);
    const auto f = with_sentinel([&] { return mirel_betaf(a, b); });
    EXPECT_TRUE(same_value(mirel::test::correctly_rounded<float>(c.hi, c.lo), f.value))
        << "line " << c.line << ": " << text(a, b) << " gave " << f.value;
    EXPECT_EQ(f.error, errno_sentinel) << text(a, b);
    ++cases;
  }
  EXPECT_GT(cases, 10);
}

// 1/Gamma(x) of the first evaluation: within 2^-49 of mpmath's Gamma on the
// reference arguments from 0 to 12, each interval's fit and x below 1.
TEST(Beta, ReciprocalGammaSmall) {
  int cases = 0;
  for (const auto& c : load_reference("gamma")) {
    const double x = static_cast<double>(c.args[0]);
    if (!(x > 0 && x < 12)) continue;
    const long double value = mirel::math::detail::reciprocal_gamma_small(x);
    const long double reference = c.hi + c.lo;
    EXPECT_LE(std::fabs(value * reference - 1), 0x1p-49L) << "line " << c.line << ": x = " << x;
    ++cases;
  }
  EXPECT_GT(cases, 40);
}

TEST(Beta, ExactShortcuts) {
  for (float x : {0.5f, 3.0f, 1e-20f, 7e30f}) {
    EXPECT_TRUE(same_value(static_cast<float>(1.0 / x), mirel_betaf(1.0f, x))) << x;
    EXPECT_TRUE(same_value(static_cast<float>(1.0 / x), mirel_betaf(x, 1.0f))) << x;
  }
  // a + b below ε: (a + b)/a/b.
  const double t = 1e-17f;
  EXPECT_TRUE(same_value(static_cast<float>((2 * t / t) / t), mirel_betaf(1e-17f, 1e-17f)));
  // b below ε and negligible against a: 1/b.
  EXPECT_TRUE(same_value(static_cast<float>(1.0 / static_cast<double>(1e-17f)), mirel_betaf(1e8f, 1e-17f)));
}

struct errno_case {
  float a, b;
  enum { nan, inf, zero, subnormal, normal } expect;
  int error;
};

TEST(Beta, ErrnoOutcomes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const errno_case cases[] = {
      {0.0f, 1.0f, errno_case::nan, EDOM},
      {-1.0f, 2.0f, errno_case::nan, EDOM},
      {1.0f, -0.0f, errno_case::nan, EDOM},
      {nan, 2.0f, errno_case::nan, errno_sentinel},
      {2.0f, nan, errno_case::nan, errno_sentinel},
      {1e-30f, 1e-30f, errno_case::normal, errno_sentinel},  // 2e30 fits float
      {1e-40f, 1e-40f, errno_case::inf, ERANGE},             // 2e40 does not
      {100.0f, 100.0f, errno_case::zero, ERANGE},            // 1e-61 underflows float only
      {1e30f, 1.5f, errno_case::subnormal, ERANGE},          // Γ(1.5)·1e-45
      // Arguments above 2^85, where the Lanczos sums would overflow without
      // the reciprocal evaluation: the true values, not NaN.
      {3e38f, 1.1f, errno_case::subnormal, ERANGE},
      {1e30f, 1e-30f, errno_case::normal, errno_sentinel},   // ≈ 1/b
      {1e26f, 1.2f, errno_case::normal, errno_sentinel},
      // B(1000, 1000) ≈ 1e-602 underflows already in double (glibc's pow
      // stores its own ERANGE on the way): reported as an underflow like
      // B(100, 100), with +0. The same holds far out.
      {1000.0f, 1000.0f, errno_case::zero, ERANGE},
      {1e30f, 1e30f, errno_case::zero, ERANGE},
      // An infinite argument gives the limit 0, not the NaN of ∞/∞.
      {inf, 2.0f, errno_case::zero, errno_sentinel},
      {0.5f, inf, errno_case::zero, errno_sentinel},
      {inf, inf, errno_case::zero, errno_sentinel},
      // Also beside an argument below the double epsilon, where 1/b is B
      // only for a finite other argument (these gave 1e30, +inf with ERANGE
      // and 1e25); a huge finite one leaves 1/b·b^-a ≈ 1/b.
      {0x1.4484cp-100f, inf, errno_case::zero, errno_sentinel},
      {0x1p-149f, inf, errno_case::zero, errno_sentinel},
      {inf, 0x1.ef2d1p-84f, errno_case::zero, errno_sentinel},
      {0x1.4484cp-100f, 3e38f, errno_case::normal, errno_sentinel},
      {3e38f, 0x1p-149f, errno_case::inf, ERANGE},
      // B is symmetric and depends on both arguments: NaN beside an infinity
      // is NaN in either order.
      {inf, nan, errno_case::nan, errno_sentinel},
      {nan, inf, errno_case::nan, errno_sentinel},
  };
  for (const auto& c : cases) {
    const auto r = with_sentinel([&] { return mirel_betaf(c.a, c.b); });
    SCOPED_TRACE(text(c.a, c.b));
    EXPECT_EQ(mirel::test::errno_name(r.error), mirel::test::errno_name(c.error));
    switch (c.expect) {
      case errno_case::nan: EXPECT_TRUE(std::isnan(r.value)); break;
      case errno_case::inf: EXPECT_EQ(r.value, std::numeric_limits<float>::infinity()); break;
      case errno_case::zero: EXPECT_TRUE(same_value(0.0f, r.value)); break;
      case errno_case::subnormal: EXPECT_EQ(std::fpclassify(r.value), FP_SUBNORMAL) << r.value; break;
      case errno_case::normal: EXPECT_EQ(std::fpclassify(r.value), FP_NORMAL) << r.value; break;
    }
  }
}

}  // namespace
