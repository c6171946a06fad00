// Elliptic integrals of the second kind, E(k) and E(phi, k): float ulps of
// the exported functions and double ulps of the workers against mpmath, then
// the special values and the errno outcomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>

#include "ellint/complete.hpp"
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
using mirel::test::call_case;
using mirel::test::float_arg;
using mirel::test::same_value;
using mirel::test::with_sentinel;

const mirel::math::policies::errno_policy pol;
const float inf = std::numeric_limits<float>::infinity();
const float nan = std::numeric_limits<float>::quiet_NaN();

TEST(SecondKind, FloatAgainstMpmath) {
  measure<float>("comp_ellint_2", 0.5, [](const auto& c) { return mirel_comp_ellint_2f(float_arg(c, 0)); });
  measure<float>("ellint_2", 1.0, [](const auto& c) {
    return mirel_ellint_2f(float_arg(c, 0), float_arg(c, 1));
  });
}

// In double, the reduction through the double pi/2 costs what it costs F
// (see test_ellint_1.cpp), scaled down by the integrand, which is at most 1.
// The table holds |k| = 1 on several quarter periods and |k| next to 1 next
// to them, where forming 1/sin^2 r - k^2 by subtraction once gave
// E(3 pi/2, 1) = 3.2.
TEST(SecondKind, DoubleWorkersAgainstMpmath) {
  using namespace mirel::math::detail;
  measure<double>("comp_ellint_2", 4.0, [](const auto& c) {
    return ellint_e_complete_imp<double>(float_arg(c, 0), pol);
  });
  measure<double>("ellint_2", 6.0, [](const auto& c) {
    return ellint_e_imp(float_arg(c, 1), float_arg(c, 0), pol);
  });
}

TEST(SecondKind, SpecialValuesAndReports) {
  const call_case cases[] = {
      {"E(0) = pi/2", [] { return mirel_comp_ellint_2f(0.0f); }, 1.57079637f, errno_sentinel},
      {"E(1) = 1", [] { return mirel_comp_ellint_2f(1.0f); }, 1.0f, errno_sentinel},
      {"E(-1) = 1", [] { return mirel_comp_ellint_2f(-1.0f); }, 1.0f, errno_sentinel},
      {"E(1.5)", [] { return mirel_comp_ellint_2f(1.5f); }, nan, EDOM},
      {"E(nan)", [] { return mirel_comp_ellint_2f(nan); }, nan, errno_sentinel},
      {"E(0, k)", [] { return mirel_ellint_2f(0.7f, 0.0f); }, 0.0f, errno_sentinel},
      {"E(-0, k): odd", [] { return mirel_ellint_2f(0.7f, -0.0f); }, -0.0f, errno_sentinel},
      // k = 0 hands phi back itself, so the sign of zero survives.
      {"E(-0, 0)", [] { return mirel_ellint_2f(0.0f, -0.0f); }, -0.0f, errno_sentinel},
      {"E(phi, 0) = phi", [] { return mirel_ellint_2f(0.0f, 5.5f); }, 5.5f, errno_sentinel},
      // |k| = 1: sin phi below pi/2, and m + s sin r on every quarter period.
      {"E(1, 1) = sin 1", [] { return mirel_ellint_2f(1.0f, 1.0f); },
       static_cast<float>(std::sin(1.0)), errno_sentinel},
      {"E(pi, 1) = 2", [] { return mirel_ellint_2f(1.0f, 3.14159274f); }, 2.0f, errno_sentinel},
      {"E(3pi/2, -1) = 3", [] { return mirel_ellint_2f(-1.0f, 4.71238899f); }, 3.0f,
       errno_sentinel},
      {"E(1e30, 1)", [] { return mirel_ellint_2f(1.0f, 1e30f); },
       static_cast<float>(2e30 / 3.141592653589793), errno_sentinel},
      {"E(1e30, 1.5)", [] { return mirel_ellint_2f(1.5f, 1e30f); }, nan, EDOM},
      // The angle is tested before the modulus.
      {"E(inf, 2)", [] { return mirel_ellint_2f(2.0f, inf); }, inf, ERANGE},
      {"E(-inf, 0.5)", [] { return mirel_ellint_2f(0.5f, -inf); }, -inf, ERANGE},
      {"E(0.5, 1.5)", [] { return mirel_ellint_2f(1.5f, 0.5f); }, nan, EDOM},
      // A NaN gives NaN without a report.
      {"E(nan, 0.5)", [] { return mirel_ellint_2f(0.5f, nan); }, nan, errno_sentinel},
      {"E(nan, 0)", [] { return mirel_ellint_2f(0.0f, nan); }, nan, errno_sentinel},
      {"E(0.5, nan)", [] { return mirel_ellint_2f(nan, 0.5f); }, nan, errno_sentinel},
      // A NaN modulus below 2^-26, where E(phi) = phi for every k, and at an
      // infinite angle: NaN without a report; only phi = 0 gives 0 for all k.
      {"E(1e-10, nan)", [] { return mirel_ellint_2f(nan, 1e-10f); }, nan, errno_sentinel},
      {"E(-1e-30, nan)", [] { return mirel_ellint_2f(nan, -1e-30f); }, nan, errno_sentinel},
      {"E(0, nan)", [] { return mirel_ellint_2f(nan, 0.0f); }, 0.0f, errno_sentinel},
      {"E(inf, nan)", [] { return mirel_ellint_2f(nan, inf); }, nan, errno_sentinel},
      {"E(-inf, nan)", [] { return mirel_ellint_2f(nan, -inf); }, nan, errno_sentinel},
  };
  mirel::test::check_calls(cases);
}

TEST(SecondKind, SymmetriesAndQuarterPeriods) {
  using namespace mirel::math::detail;
  for (float k : {0.3f, -0.9f, 0.99999f, 1.0f}) {
    EXPECT_TRUE(same_value(mirel_comp_ellint_2f(k), mirel_comp_ellint_2f(-k))) << k;
    for (float phi : {0.1f, 1.5f, 2.0f, 7.25f, 1e6f, 1e20f}) {
      EXPECT_TRUE(same_value(-mirel_ellint_2f(k, phi), mirel_ellint_2f(k, -phi)))
          << k << " " << phi;
    }
    const double E = ellint_e_complete_imp<double>(k, pol);
    EXPECT_NEAR(ellint_e_imp(1.5707963267948966, k, pol), E, 8e-16 * E) << k;
    EXPECT_NEAR(ellint_e_imp(5 * 1.5707963267948966, k, pol), 5 * E, 8e-16 * 5 * E) << k;
  }
}

// E(phi, k) with RD in double, the first evaluation of the float function:
// on every reference case within a tenth of the bound 2^-40 it is taken
// with (at most a few double ulps from the long double RD form), and every
// float the rounding test accepts is the correctly rounded one.
TEST(SecondKind, DoubleRdFormWithinItsBound) {
  int accepted = 0;
  for (const mirel::test::reference_case& c : mirel::test::load_reference("ellint_2")) {
    const double k = static_cast<double>(c.args[0]);
    const double phi = static_cast<double>(c.args[1]);
    const long double reference = c.hi + c.lo;
    if (!(std::fabs(k) <= 1) || reference == 0 || !std::isfinite(reference)) continue;
    const double value = mirel::math::detail::ellint_e_imp(phi, k, mirel::math::policies::errno_policy_np());
    const long double error = std::fabs((static_cast<long double>(value) - reference) / reference);
    EXPECT_LE(error, 0x1p-40L / 10) << "line " << c.line << ": k = " << k << ", phi = " << phi;
    if (mirel::math::tools::rounds_to_one_float({value, 0x1p-40})) {
      ++accepted;
      EXPECT_TRUE(same_value(mirel::test::correctly_rounded<float>(c.hi, c.lo), static_cast<float>(value)))
          << "line " << c.line << ": k = " << k << ", phi = " << phi;
    }
  }
  EXPECT_GT(accepted, 0);
}

// The first evaluation of mirel_ellint_2f (RF and RD from one duplication
// loop, the fitted E(k) for the quarter periods, m + s sin r at |k| = 1):
// on every reference case it takes, within a fifth of its bound, and every
// float the rounding test accepts is the correctly rounded one; it declines
// k = 0, |k| > 1 and infinite angles, which the full evaluation settles.
TEST(SecondKind, FirstEvaluationForFloatWithinItsBound) {
  using mirel::math::detail::ellint_e_first_for_float;
  int taken = 0;
  for (const mirel::test::reference_case& c : mirel::test::load_reference("ellint_2")) {
    const double k = static_cast<double>(c.args[0]);
    const double phi = static_cast<double>(c.args[1]);
    const long double reference = c.hi + c.lo;
    const mirel::math::tools::bounded_double r = ellint_e_first_for_float(phi, k);
    if (k == 0 || !(std::fabs(k) <= 1) || std::isinf(phi) || phi == 0) {
      EXPECT_FALSE(mirel::math::tools::rounds_to_one_float(r)) << "line " << c.line;
      continue;
    }
    ++taken;
    const long double error = std::fabs((static_cast<long double>(r.value) - reference) / reference);
    EXPECT_LE(error, r.relative_error / 5) << "line " << c.line << ": k = " << k << ", phi = " << phi;
    if (mirel::math::tools::rounds_to_one_float(r)) {
      EXPECT_TRUE(same_value(mirel::test::correctly_rounded<float>(c.hi, c.lo), static_cast<float>(r.value)))
          << "line " << c.line << ": k = " << k << ", phi = " << phi;
    }
  }
  EXPECT_GT(taken, 1000);
}

// The rounding test of mirel_ellint_2f behind its first evaluation: E with
// the long double RD within its bound (ellint_e_error_bound) on every table;
// every row of ellint_2_rounding (next to a midpoint between floats) left
// open by the first evaluation and by that bound, so that the double-double
// E decides it; and that path within 2^-100 of the value on every table.
TEST(SecondKind, RoundingTestAndAccuratePath) {
  using namespace mirel::math::detail;
  measure<float>("ellint_2_rounding", 0.5, [](const auto& c) {
    return mirel_ellint_2f(float_arg(c, 0), float_arg(c, 1));
  });
  for (const char* table : {"ellint_2", "ellint_2_rounding"}) {
    double largest = 0;
    for (const auto& c : mirel::test::load_reference(table)) {
      const float k = float_arg(c, 0), phi = float_arg(c, 1);
      const double value = ellint_e_imp(double{phi}, double{k}, pol);
      if (!std::isfinite(value) || phi == 0) continue;
      const double bound = ellint_e_error_bound(phi, k, value);
      EXPECT_LE(std::fabs((value - c.hi) - c.lo), bound) << table << " line " << c.line;
      if (std::string(table) == "ellint_2_rounding") {
        // The interval of narrow_correctly: the bound widened by an ulp.
        EXPECT_TRUE(!mirel::math::tools::rounds_to_one_float(ellint_e_first_for_float(phi, k)) &&
                    !mirel::math::tools::interval_rounds_to_one<float>(value, bound + std::fabs(value) * 0x1p-52))
            << c.line;
      }
      const mirel::math::tools::double_double v = ellint_e_accurate(k, phi);
      const double relative = static_cast<double>(std::fabs(((v.hi - c.hi) + v.lo) - c.lo) / std::fabs(c.hi));
      EXPECT_LE(relative, 0x1p-100) << table << " line " << c.line;
      largest = std::max(largest, relative);
    }
    std::cout << table << ": double-double path within 2^" << std::log2(largest) << "\n";
  }
}

}  // namespace
