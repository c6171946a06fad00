// Elliptic integrals of the third kind, Pi(nu, k) and Pi(nu, phi, k), and the
// long double atanh they use: float ulps of the exported functions and
// double ulps of the workers against mpmath, the closed forms, the poles and
// the errno outcomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <cmath>
#include <limits>

#include "ellint/complete.hpp"
#include "ellint/ellint_3.hpp"
#include "ellint/ellint_3_accurate.hpp"
#include "ellint/incomplete.hpp"
#include "ellint_support.hpp"
#include "mirel.h"
#include "policies/policy.hpp"
#include "support/reference.hpp"
#include "support/errno_check.hpp"
#include "tools/atanh.hpp"
#include "tools/float_rounding.hpp"

namespace {

using mirel::test::errno_sentinel;
using mirel::test::measure;
using mirel::test::call_case;
using mirel::test::float_arg;
using mirel::test::same_value;
using mirel::test::with_sentinel;

const mirel::math::policies::errno_policy pol;
const float inf = std::numeric_limits<float>::infinity();
const float nan = std::numeric_limits<float>::quiet_NaN();
constexpr double half_pi = 1.5707963267948966;

// Tables: k over (-1, 1) dense next to +-1 (and |k| = 1 below pi/2), nu over
// (-1e30, 1) dense next to 1 and over [1, 1e4] below the pole, phi over
// several quarter periods either side of zero and up to 1e30.
TEST(ThirdKind, FloatAgainstMpmath) {
  measure<float>("comp_ellint_3", 1.0, [](const auto& c) {
    return mirel_comp_ellint_3f(float_arg(c, 0), float_arg(c, 1));
  });
  const auto pi3 = [](const auto& c) { return mirel_ellint_3f(float_arg(c, 0), float_arg(c, 1), float_arg(c, 2)); };
  measure<float>("ellint_3", 1.0, pi3);
  measure<float>("ellint_3_unit_nu", 1.0, pi3);
  // |k| = 1 from nu = -1e30 to 1e30 and phi from 2^-125 to the float below
  // pi/2, where the closed form's difference cancelled (tiny phi: -8.3e-11
  // for 9.9e-18; nu next to 1) and 1 - k^2 sin^2 phi lost cos^2 phi next to
  // pi/2 (1680 ulps at k = -1).
  measure<float>("ellint_3_unit_modulus", 0.501, pi3);
}

// The campaign's worst cases, each correctly rounded now: next to the pole
// nu sin^2 phi = 1 with nu beyond 2^24 (10395 ulps when 1 - nu was formed in
// float) and below it (47 ulps from the double sin phi); k next to +-1 with
// phi next to pi/2 and nu down to -2^52, where the transformed
// characteristic (k^2 - nu)/(1 - nu) rounds to 1 (3949 ulps when that took
// the closed form of nu = 1); nu in (1/4, 1/2), where 1 - nu is inexact in
// float. In double the worker, given the exact 1 - nu, stays within a few
// ulps (2.8e4 next to |k| = 1 when 1 - k^2 sin^2 phi was a difference).
TEST(ThirdKind, CancellationNextToThePole) {
  using namespace mirel::math::detail;
  measure<float>("comp_ellint_3_hard", 0.5, [](const auto& c) {
    return mirel_comp_ellint_3f(float_arg(c, 0), float_arg(c, 1));
  });
  measure<float>("ellint_3_hard", 0.5, [](const auto& c) {
    return mirel_ellint_3f(float_arg(c, 0), float_arg(c, 1), float_arg(c, 2));
  });
  measure<double>("ellint_3_hard", 8.0, [](const auto& c) {
    const double nu = float_arg(c, 1);
    return ellint_pi_imp(nu, double{float_arg(c, 2)}, double{float_arg(c, 0)}, 1 - nu, pol);
  });
}

// The rounding test: calls whose double value leaves two floats within its
// error bound (each row of the *_rounding tables does, next to a midpoint
// between floats: 188019992.0004 lies 2^-38 above one), decided by the
// double-double path. In its own precision that path holds 2^-90 of the
// value on every table, but where 1 - nu sin^2 phi = p is small for nu > 1:
// it carries an absolute 2^-105 there (2^-76 at p = 1.8e-10).
TEST(ThirdKind, RoundingTestAndAccuratePath) {
  using namespace mirel::math::detail;
  // The interval of narrow_correctly: the bound widened by an ulp.
  const auto takes_accurate_path = [](double value, double bound) {
    return !mirel::math::tools::interval_rounds_to_one<float>(value, bound + std::fabs(value) * 0x1p-52);
  };
  measure<float>("ellint_3_rounding", 0.5, [](const auto& c) {
    return mirel_ellint_3f(float_arg(c, 0), float_arg(c, 1), float_arg(c, 2));
  });
  measure<float>("comp_ellint_3_rounding", 0.5, [](const auto& c) {
    return mirel_comp_ellint_3f(float_arg(c, 0), float_arg(c, 1));
  });
  for (const auto& c : mirel::test::load_reference("ellint_3_rounding")) {
    const double nu = float_arg(c, 1), phi = float_arg(c, 2), k = float_arg(c, 0);
    const double value = ellint_pi_imp(nu, phi, k, 1 - nu, pol);
    EXPECT_TRUE(takes_accurate_path(value, ellint_pi_error_bound(nu, phi, k, value)) &&
                takes_accurate_path(value, ellint_pi_error_bound(nu, phi, k, value, true)))
        << c.line;
  }
  for (const auto& c : mirel::test::load_reference("comp_ellint_3_rounding")) {
    const double nu = float_arg(c, 1), k = float_arg(c, 0);
    const double value = ellint_pi_imp<double>(nu, k, 1 - nu, pol);
    EXPECT_TRUE(takes_accurate_path(value, ellint_pi_complete_error_bound(value))) << c.line;
  }
  // The double-double path against the references, relative.
  const auto relative_error = [](const mirel::math::tools::double_double& v, const auto& c) {
    return static_cast<double>(std::fabs(((v.hi - c.hi) + v.lo) - c.lo) / std::fabs(c.hi));
  };
  for (const char* table : {"ellint_3", "ellint_3_hard", "ellint_3_unit_nu", "ellint_3_unit_modulus",
                            "ellint_3_rounding"}) {
    double largest = 0;
    for (const auto& c : mirel::test::load_reference(table)) {
      const float k = float_arg(c, 0), nu = float_arg(c, 1), phi = float_arg(c, 2);
      const double value = ellint_pi_imp(nu, phi, k, 1 - double{nu}, pol);
      // Inside the domain with a finite complete integral where the
      // reduction needs it (the path's own preconditions).
      if (!std::isfinite(value) || phi == 0 || (std::fabs(k) == 1 && std::fabs(phi) > half_pi)) continue;
      const double s = std::sin(double{phi});
      const double p = nu > 1 ? 1 - nu * s * s : 1;
      const double error = relative_error(ellint_pi_accurate(k, nu, phi), c);
      EXPECT_LE(error, std::max(0x1p-90, 0x1p-103 / p)) << table << " line " << c.line;
      largest = std::max(largest, error);
    }
    std::cout << table << ": double-double path within 2^" << std::log2(largest) << "\n";
  }
  for (const char* table : {"comp_ellint_3", "comp_ellint_3_hard", "comp_ellint_3_rounding"}) {
    double largest = 0;
    for (const auto& c : mirel::test::load_reference(table)) {
      const float k = float_arg(c, 0), nu = float_arg(c, 1);
      if (!(std::fabs(k) < 1 && nu < 1 && std::isfinite(nu))) continue;
      const double error = relative_error(ellint_pi_complete_accurate(k, nu), c);
      EXPECT_LE(error, 0x1p-90) << table << " line " << c.line;
      largest = std::max(largest, error);
    }
    std::cout << table << ": double-double path within 2^" << std::log2(largest) << "\n";
  }
}

// In double, with 1 - nu formed exactly. Next to the pole (nu sin^2 phi -> 1)
// and next to |k| = 1 the integrand magnifies the errors of sin phi and of
// the reduced angle.
TEST(ThirdKind, DoubleWorkersAgainstMpmath) {
  using namespace mirel::math::detail;
  measure<double>("comp_ellint_3", 16.0, [](const auto& c) {
    const double nu = float_arg(c, 1);
    return ellint_pi_imp<double>(nu, float_arg(c, 0), 1 - nu, pol);
  });
  const auto pi3 = [](const auto& c) {
    const double nu = float_arg(c, 1);
    return ellint_pi_imp(nu, float_arg(c, 2), float_arg(c, 0), 1 - nu, pol);
  };
  measure<double>("ellint_3", 96.0, pi3);
  // nu = 1 by RF and RD, with 1 - k^2 sin^2 phi as (1 - k^2) + k^2 cos^2 phi:
  // the closed form F + (sqrt(1 - k^2 sin^2) tan - E)/(1 - k^2) lost up to
  // 2^24 double ulps next to |k| = 1.
  measure<double>("ellint_3_unit_nu", 4.0, pi3);
  // At |k| = 1 next to the pole (nu sin^2 phi -> 1, nu up to 5e21) the
  // atanh form magnified the rounding of sin phi up to 2.4e5 double ulps;
  // the Carlson form with 1 - nu sin^2 phi in double-double takes those
  // (43 double ulps at most, next to pi/2 with nu next to 1).
  measure<double>("ellint_3_unit_modulus", 64, pi3);
}

TEST(ThirdKind, AtanhInLongDouble) {
  using mirel::math::detail::atanh_imp;
  measure<long double>("atanh", 1.25, [](const auto& c) {
    return atanh_imp<long double>(c.args[0], pol);
  });
  const struct {
    long double x;
    long double expected;
    int error;
  } cases[] = {
      {1.0L, INFINITY, ERANGE},
      {-1.0L, -INFINITY, ERANGE},
      {1.0L - 0x1p-64L, INFINITY, ERANGE},  // within eps of 1
      {1.5L, NAN, EDOM},
      {-1.5L, NAN, EDOM},
      {NAN, NAN, EDOM},
      {-0.0L, -0.0L, errno_sentinel},
  };
  for (const auto& c : cases) {
    const auto r = with_sentinel([&] { return atanh_imp(c.x, pol); });
    EXPECT_TRUE(same_value(c.expected, r.value)) << c.x;
    EXPECT_EQ(r.error, c.error) << c.x;
  }
  // The double entry point evaluates in long double and rounds once.
  EXPECT_EQ(mirel::math::atanh(0.75, pol), static_cast<double>(atanh_imp(0.75L, pol)));
}

TEST(ThirdKind, SpecialValuesAndReports) {
  const call_case cases[] = {
      {"Pi(0, phi, 0) = phi", [] { return mirel_ellint_3f(0.0f, 0.0f, 2.5f); }, 2.5f,
       errno_sentinel},
      {"Pi(0, phi, k) = F", [] { return mirel_ellint_3f(0.6f, 0.0f, 2.5f); },
       mirel_ellint_1f(0.6f, 2.5f), errno_sentinel},
      {"Pi(0, k) = K", [] { return mirel_comp_ellint_3f(0.6f, 0.0f); },
       mirel_comp_ellint_1f(0.6f), errno_sentinel},
      // 1 - 1e-8 rounds to 1 in float, so the characteristic's own term is
      // all that differs from K.
      {"Pi(1e-8, k)", [] { return mirel_comp_ellint_3f(0.5f, 1e-8f); },
       static_cast<float>(mirel::math::detail::ellint_pi_imp<double>(1e-8f, 0.5, 1.0, pol)),
       errno_sentinel},
      {"Pi(1, k)", [] { return mirel_comp_ellint_3f(0.5f, 1.0f); }, nan, EDOM},
      {"Pi(1.5, k)", [] { return mirel_comp_ellint_3f(0.5f, 1.5f); }, nan, EDOM},
      // |k| = 1: the pole of K(1), for every nu < 1; nu >= 1 stays a pole of
      // the integrand inside the range.
      {"Pi(nu, 1)", [] { return mirel_comp_ellint_3f(1.0f, 0.5f); }, inf, ERANGE},
      {"Pi(0, -1) = K(-1)", [] { return mirel_comp_ellint_3f(-1.0f, 0.0f); }, inf, ERANGE},
      {"Pi(-3, -1)", [] { return mirel_comp_ellint_3f(-1.0f, -3.0f); }, inf, ERANGE},
      {"Pi(1, 1)", [] { return mirel_comp_ellint_3f(1.0f, 1.0f); }, nan, EDOM},
      {"Pi(2, -1)", [] { return mirel_comp_ellint_3f(-1.0f, 2.0f); }, nan, EDOM},
      {"Pi(nu, -inf)", [] { return mirel_comp_ellint_3f(-inf, 0.5f); }, nan, EDOM},
      // The pole of the integrand inside the range, and just outside it.
      {"Pi(2, 0.8, k)", [] { return mirel_ellint_3f(0.5f, 2.0f, 0.8f); }, nan, EDOM},
      {"Pi(2, 0.5, k)", [] { return mirel_ellint_3f(0.5f, 2.0f, 0.5f); }, 0.620369673f,
       errno_sentinel},
      {"Pi(inf, 0.5, k)", [] { return mirel_ellint_3f(0.5f, inf, 0.5f); }, nan, EDOM},
      // |k| = 1: finite below pi/2; beyond it the range passes the pole of
      // 1/cos t, +-inf with the sign of phi, as F(phi, +-1) is.
      {"Pi(0.5, 2, 1)", [] { return mirel_ellint_3f(1.0f, 0.5f, 2.0f); }, inf, ERANGE},
      {"Pi(0.5, 2, -1)", [] { return mirel_ellint_3f(-1.0f, 0.5f, 2.0f); }, inf, ERANGE},
      {"Pi(-2, -1.5707964, 1)", [] { return mirel_ellint_3f(1.0f, -2.0f, -1.57079637f); }, -inf,
       ERANGE},
      {"Pi(0.5, 1e30, -1)", [] { return mirel_ellint_3f(-1.0f, 0.5f, 1e30f); }, inf, ERANGE},
      {"Pi(0.5, -inf, 1)", [] { return mirel_ellint_3f(1.0f, 0.5f, -inf); }, -inf, ERANGE},
      {"Pi(0.5, 1.5, 2)", [] { return mirel_ellint_3f(2.0f, 0.5f, 1.5f); }, nan, EDOM},
      {"Pi(2, 1e20, k)", [] { return mirel_ellint_3f(0.5f, 2.0f, 1e20f); }, nan, EDOM},
      {"Pi(2, inf, k)", [] { return mirel_ellint_3f(0.5f, 2.0f, inf); }, nan, EDOM},
      // An infinite angle with nu < 1: 2 phi Pi(nu, k)/pi overflows.
      {"Pi(0.5, inf, k)", [] { return mirel_ellint_3f(0.5f, 0.5f, inf); }, inf, ERANGE},
      {"Pi(-0.5, -inf, k)", [] { return mirel_ellint_3f(0.5f, -0.5f, -inf); }, -inf, ERANGE},
      {"Pi(0.9, 3e38, 0.9)", [] { return mirel_ellint_3f(0.9f, 0.9f, 3e38f); }, inf, ERANGE},
      // NaN arguments: NaN without a report, on every path.
      {"Pi(0.5, nan, 1)", [] { return mirel_ellint_3f(1.0f, 0.5f, nan); }, nan, errno_sentinel},
      {"Pi(0, nan, k)", [] { return mirel_ellint_3f(0.5f, 0.0f, nan); }, nan, errno_sentinel},
      {"Pi(-0.5, nan, k)", [] { return mirel_ellint_3f(0.5f, -0.5f, nan); }, nan, errno_sentinel},
      {"Pi(0.5, nan, 0)", [] { return mirel_ellint_3f(0.0f, 0.5f, nan); }, nan, errno_sentinel},
      {"Pi(nan, phi, k)", [] { return mirel_ellint_3f(0.5f, nan, 0.5f); }, nan, errno_sentinel},
      {"Pi(0.5, phi, nan)", [] { return mirel_ellint_3f(nan, 0.5f, 0.5f); }, nan, errno_sentinel},
      {"Pi(nan, -0, nan)", [] { return mirel_ellint_3f(nan, nan, -0.0f); }, -0.0f, errno_sentinel},
  };
  mirel::test::check_calls(cases);
}

// For nu >= 1 the pole sin^2 t = 1/nu lies in (0, pi/2], so every range
// beyond pi/2 passes it, whatever sin^2 phi is at the end of the range; below
// pi/2 the range ends before the pole. As nu -> -inf the integral tends to 0
// over every range on which it converges.
TEST(ThirdKind, PolesBeyondPiOverTwoAndInfiniteCharacteristics) {
  const call_case cases[] = {
      // sin^2 3 = 0.02 < 1/2, but [0, 3] passes the pole at pi/4.
      {"Pi(2, 3, k)", [] { return mirel_ellint_3f(0.5f, 2.0f, 3.0f); }, nan, EDOM},
      {"Pi(1.5, -3, k)", [] { return mirel_ellint_3f(0.5f, 1.5f, -3.0f); }, nan, EDOM},
      {"Pi(1 + 2^-23, 1.6, 0)", [] { return mirel_ellint_3f(0.0f, 1.00000012f, 1.6f); }, nan,
       EDOM},
      {"Pi(4, 10, 0.99)", [] { return mirel_ellint_3f(0.99f, 4.0f, 10.0f); }, nan, EDOM},
      // nu = 1: the pole is pi/2 itself; the float nearest pi/2 lies above it.
      {"Pi(1, 1.5707964, k)", [] { return mirel_ellint_3f(0.5f, 1.0f, 1.57079637f); }, nan,
       EDOM},
      {"Pi(1, pi, 0)", [] { return mirel_ellint_3f(0.0f, 1.0f, 3.14159274f); }, nan, EDOM},
      {"Pi(1, -2, k)", [] { return mirel_ellint_3f(-0.3f, 1.0f, -2.0f); }, nan, EDOM},
      {"Pi(1, inf, k)", [] { return mirel_ellint_3f(0.5f, 1.0f, inf); }, nan, EDOM},
      {"Pi(1, -inf, 0)", [] { return mirel_ellint_3f(0.0f, 1.0f, -inf); }, nan, EDOM},
      {"Pi(1, 1e30, k)", [] { return mirel_ellint_3f(0.5f, 1.0f, 1e30f); }, nan, EDOM},
      // nu = -inf: +-0 with the sign of phi, below and beyond pi/2 and for
      // angles whose quarter periods are no longer resolved.
      {"Pi(-inf, 0.3, k)", [] { return mirel_ellint_3f(0.5f, -inf, 0.3f); }, 0.0f,
       errno_sentinel},
      {"Pi(-inf, -0.3, k)", [] { return mirel_ellint_3f(0.5f, -inf, -0.3f); }, -0.0f,
       errno_sentinel},
      {"Pi(-inf, 2, k)", [] { return mirel_ellint_3f(-0.9f, -inf, 2.0f); }, 0.0f, errno_sentinel},
      {"Pi(-inf, -1e20, 0)", [] { return mirel_ellint_3f(0.0f, -inf, -1e20f); }, -0.0f,
       errno_sentinel},
      {"Pi(-inf, 1.5, 1)", [] { return mirel_ellint_3f(1.0f, -inf, 1.5f); }, 0.0f,
       errno_sentinel},
      {"Pi(-inf, k)", [] { return mirel_comp_ellint_3f(0.5f, -inf); }, 0.0f, errno_sentinel},
      {"Pi(-inf, 0)", [] { return mirel_comp_ellint_3f(0.0f, -inf); }, 0.0f, errno_sentinel},
      // Still divergent, or without a limit: |k| = 1 beyond pi/2 is +inf for
      // every nu, so its limit too; an infinite range has none.
      {"Pi(-inf, 2, 1)", [] { return mirel_ellint_3f(1.0f, -inf, 2.0f); }, inf, ERANGE},
      {"Pi(-inf, -2, -1)", [] { return mirel_ellint_3f(-1.0f, -inf, -2.0f); }, -inf, ERANGE},
      {"Pi(-inf, inf, k)", [] { return mirel_ellint_3f(0.5f, -inf, inf); }, nan, EDOM},
      {"Pi(-inf, 1)", [] { return mirel_comp_ellint_3f(1.0f, -inf); }, inf, ERANGE},
      {"Pi(-inf, phi, nan)", [] { return mirel_ellint_3f(nan, -inf, 0.5f); }, nan, errno_sentinel},
      // An empty range is +-0 for either infinite characteristic.
      {"Pi(inf, 0, k)", [] { return mirel_ellint_3f(0.5f, inf, 0.0f); }, 0.0f, errno_sentinel},
      {"Pi(inf, -0, 1)", [] { return mirel_ellint_3f(1.0f, inf, -0.0f); }, -0.0f,
       errno_sentinel},
      {"Pi(-inf, -0, k)", [] { return mirel_ellint_3f(0.5f, -inf, -0.0f); }, -0.0f,
       errno_sentinel},
  };
  mirel::test::check_calls(cases);
  // The ranges that end before the pole keep their values: just below pi/2
  // for nu = 1, and below asin(1/sqrt(nu)) for nu > 1.
  for (const auto& c : {std::array<float, 3>{0.5f, 1.0f, 1.57079625f},
                        std::array<float, 3>{0.0f, 1.0f, -1.5f},
                        std::array<float, 3>{0.5f, 2.0f, 0.785f}}) {
    const auto r = with_sentinel([&] { return mirel_ellint_3f(c[0], c[1], c[2]); });
    EXPECT_TRUE(std::isfinite(r.value)) << c[1] << " " << c[2];
    EXPECT_EQ(r.error, errno_sentinel) << c[1] << " " << c[2];
  }
  // The finite characteristics approach the limit: Pi ~ pi/(2 sqrt(-nu)).
  const float far = mirel_ellint_3f(0.5f, -3e38f, 1.0f);
  EXPECT_NEAR(far, 1.5707963f / std::sqrt(3e38f), 1e-21f);
}

// An angle just beyond the pole that the double test sin^2 phi > 1/nu lets
// through (nu sin^2 phi - 1 = 1.26e-17 and 2.17e-17 by mpmath): the
// double-double 1 - nu sin^2 phi tells it, and the pole inside the range is
// EDOM; the double below each is inside the domain.
TEST(ThirdKind, PoleJustInsideTheRangeInDouble) {
  using mirel::math::detail::ellint_pi_imp;
  for (const auto& c : {std::array<double, 2>{0x1.400004p+0, 0x1.1b6e15fb88c3p+0},
                        std::array<double, 2>{0x1.400008p+0, 0x1.1b6e12c855c59p+0}}) {
    const double nu = c[0], phi = c[1];
    const double s = std::sin(phi);
    ASSERT_FALSE(s * s > 1 / nu);  // the double test alone would pass it
    const auto beyond = with_sentinel([&] { return ellint_pi_imp(nu, phi, 0.5, 1 - nu, pol); });
    EXPECT_TRUE(std::isnan(beyond.value)) << phi;
    EXPECT_EQ(beyond.error, EDOM) << phi;
    const auto below = with_sentinel([&] { return ellint_pi_imp(nu, std::nextafter(phi, 0.0), 0.5, 1 - nu, pol); });
    EXPECT_TRUE(std::isfinite(below.value)) << phi;
    EXPECT_EQ(below.error, errno_sentinel) << phi;
  }
}

// Pi(1, phi, +-1) is int dt/cos^3 t = (tan phi sec phi + asinh(tan phi))/2:
// finite below pi/2, divergent beyond (the float nearest pi/2 lies above it).
// The general nu = 1 formula would divide 0 by 0 here.
TEST(ThirdKind, UnitCharacteristicAtUnitModulus) {
  const struct {
    float k, phi;
  } finite[] = {{1.0f, 0.5f}, {-1.0f, -0.5f}, {1.0f, 1.5f}, {-1.0f, 1.5707962f}, {1.0f, 0.0f}};
  for (const auto& c : finite) {
    const double t = std::tan(static_cast<double>(c.phi));
    const double closed = (t / std::cos(static_cast<double>(c.phi)) + std::asinh(t)) / 2;
    const auto r = with_sentinel([&] { return mirel_ellint_3f(c.k, 1.0f, c.phi); });
    EXPECT_TRUE(same_value(static_cast<float>(closed), r.value)) << c.phi;
    EXPECT_EQ(r.error, errno_sentinel) << c.phi;
  }
  // mpmath: Pi(1, 0.5, 1) = 0.57237323646886039615...
  EXPECT_EQ(mirel_ellint_3f(1.0f, 1.0f, 0.5f), 0.572373236f);
  for (float phi : {1.57079637f, 1.6f, -3.0f, 1e30f}) {
    const auto r = with_sentinel([&] { return mirel_ellint_3f(1.0f, 1.0f, phi); });
    EXPECT_TRUE(std::isnan(r.value)) << phi;
    EXPECT_EQ(r.error, EDOM) << phi;
  }
}

// The |k| = 1 forms for nu > 0 at an angle of +-0: the zero of an odd
// function, with the sign of phi (a difference of zeros over nu - 1 < 0 gave
// -0 for +0).
TEST(ThirdKind, UnitModulusAtAZeroAngle) {
  for (float k : {1.0f, -1.0f}) {
    for (float nu : {0.25f, 0.9f, 2.0f}) {
      for (float phi : {0.0f, -0.0f}) {
        const auto r = with_sentinel([&] { return mirel_ellint_3f(k, nu, phi); });
        EXPECT_TRUE(same_value(phi, r.value)) << k << " " << nu << " " << phi;
        EXPECT_EQ(r.error, errno_sentinel) << k << " " << nu << " " << phi;
      }
    }
  }
}

TEST(ThirdKind, SymmetriesAndSharedPaths) {
  using namespace mirel::math::detail;
  for (float k : {0.0f, 0.3f, -0.9f, 0.99999f}) {
    for (float nu : {-3.0f, -0.5f, 0.25f, 0.999f}) {
      for (float phi : {0.1f, 1.5f, 2.0f, 7.25f, 1e6f, 1e20f}) {
        EXPECT_TRUE(same_value(-mirel_ellint_3f(k, nu, phi), mirel_ellint_3f(k, nu, -phi)))
            << k << " " << nu << " " << phi;
      }
      // At the double pi/2 the incomplete integral is the complete one.
      const double nuc = 1 - static_cast<double>(nu);
      EXPECT_EQ(ellint_pi_imp(nu, half_pi, k, nuc, pol),
                ellint_pi_imp<double>(nu, k, nuc, pol));
    }
    // k = 0 and 0 < nu < 1 is atan(sqrt(1 - nu) tan phi)/sqrt(1 - nu).
    const double w = std::sqrt(0.75);
    EXPECT_NEAR(ellint_pi_imp(0.25, 1.0, 0.0, 0.75, pol), std::atan(w * std::tan(1.0)) / w,
                1e-15);
  }
}

}  // namespace
