// The first evaluations of I and K (bessel_ik_first.hpp) against mpmath at
// the float arguments of the reference tables: each estimate that applies
// holds the true value within its bound, and the bounds of the forms that
// do not cancel stay narrow enough to decide nearly every float; then the
// decision itself, with the reports of the results beyond the range.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "bessel/bessel_ik_first.hpp"
#include "mirel.h"
#include "policies/policy.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"

namespace {

using mirel::math::detail::bessel_ik_estimate;
using mirel::test::errno_sentinel;
using mirel::test::reference_case;
namespace detail = mirel::math::detail;

struct estimate_form {
  const char* name;
  std::vector<const char*> tables;
  std::function<bessel_ik_estimate(double, double)> estimate;
  // The largest bound relative to the value, for the forms without
  // cancellation; 0 where the parts of the form may cancel and widen it.
  double widest;
};

// Every case where the form applies: |value - reference| <= error, and for
// the forms without cancellation error <= widest times the value. Returns
// the number of cases.
int check_form(const estimate_form& f) {
  int cases = 0;
  for (const char* table : f.tables) {
    for (const reference_case& c : mirel::test::load_reference(table)) {
      const double v = static_cast<float>(c.args[0]);
      const double x = static_cast<float>(c.args[1]);
      const bessel_ik_estimate e = f.estimate(v, x);
      if (e.error < 0) continue;
      const long double reference = c.hi + c.lo;
      ++cases;
      // Only the side of the range is claimed beyond it.
      if (e.error == 0 && (e.value == HUGE_VAL || e.value == 0x1p-1074)) {
        EXPECT_TRUE(e.value == HUGE_VAL ? reference > 0x1p137L : reference < 0x1p-160L)
            << f.name << ", " << table << " line " << c.line;
        continue;
      }
      EXPECT_LE(std::fabs(e.value - reference), e.error)
          << f.name << ", " << table << " line " << c.line << ": v = " << v << ", x = " << x;
      if (f.widest > 0) {
        EXPECT_LE(e.error, f.widest * std::fabs(e.value)) << f.name << ", " << table << " line " << c.line;
      }
    }
  }
  return cases;
}

const std::vector<const char*> i_tables = {"bessel_ik_general_i", "bessel_ik_general_i_large",
                                           "bessel_ik_general_i_zeros"};
const std::vector<const char*> k_tables = {"bessel_ik_general_k", "bessel_ik_general_k_large"};

TEST(BesselIkFirst, EstimatesHoldTheValue) {
  const estimate_form forms[] = {
      {"uniform, I", i_tables, [](double v, double x) { return detail::bessel_ik_uniform_estimate(v, x, true); },
       0x1p-36},
      {"uniform, K", k_tables, [](double v, double x) { return detail::bessel_ik_uniform_estimate(v, x, false); },
       0x1p-36},
      {"I series, v >= 0", i_tables,
       [](double v, double x) { return v >= 0 ? detail::bessel_i_series_estimate(v, x) : bessel_ik_estimate{0, -1}; },
       0x1p-36},
      {"I series, v < 0", i_tables,
       [](double v, double x) { return v < 0 ? detail::bessel_i_series_estimate(v, x) : bessel_ik_estimate{0, -1}; },
       0},
      {"I series in double-double, v < 0", i_tables, detail::bessel_i_series_dd_estimate, 0},
      {"K series", k_tables, detail::bessel_k_series_estimate, 0},
      // The smallest term of Hankel's expansion is about e^-2x: 2^-26 at x = 9.
      {"K Hankel", k_tables, detail::bessel_k_hankel_estimate, 0x1p-23},
  };
  for (const estimate_form& f : forms) EXPECT_GT(check_form(f), 15) << f.name << ": too few cases";
}

// I_v(x) for |v| < 30 is beyond the float range from x = 100 on (I_30(100)
// is about 1.2e40): the estimate says so without a value, and the exported
// function gives +inf with the overflow report; at x = 91 I_30 is inside
// the range (about 1e36) and the estimate leaves the decision to the full
// path, as it does from the order 30 on.
TEST(BesselIkFirst, IBeyondTheRangeFromI30) {
  for (const float v : {-29.5f, -7.25f, -3.0f, 0.3f, 2.0f, 29.75f}) {
    for (const float x : {100.0f, 713.0f, 1e6f, 3e38f}) {
      const bessel_ik_estimate e = detail::bessel_i_overflow_estimate(v, x);
      EXPECT_EQ(e.value, HUGE_VAL) << v << ", " << x;
      EXPECT_EQ(e.error, 0) << v << ", " << x;
      errno = errno_sentinel;
      EXPECT_EQ(mirel_cyl_bessel_if(v, x), std::numeric_limits<float>::infinity()) << v << ", " << x;
      EXPECT_EQ(errno, ERANGE) << v << ", " << x;
    }
    EXPECT_LT(detail::bessel_i_overflow_estimate(v, 91.0f).error, 0) << v;
  }
  EXPECT_LT(detail::bessel_i_overflow_estimate(30.0f, 200.0f).error, 0);
}

// The same from I_64 for the orders 30 to 64, where a negative non-integer
// order took CF1 over thousands of steps (I_-52.9(2.9e6): 60 us) before the
// asymptotic form of I; I_64(100) is about 4e34, inside the range.
TEST(BesselIkFirst, IBeyondTheRangeFromI64) {
  for (const float v : {-63.75f, -52.892f, -30.5f, 30.25f, 63.5f}) {
    for (const float x : {150.0f, 1e5f, 2.866e6f, 3e38f}) {
      const bessel_ik_estimate e = detail::bessel_i_overflow_estimate_below(64, v, x);
      EXPECT_EQ(e.value, HUGE_VAL) << v << ", " << x;
      errno = errno_sentinel;
      EXPECT_EQ(mirel_cyl_bessel_if(v, x), std::numeric_limits<float>::infinity()) << v << ", " << x;
      EXPECT_EQ(errno, ERANGE) << v << ", " << x;
    }
    EXPECT_LT(detail::bessel_i_overflow_estimate_below(64, v, 100.0f).error, 0) << v;
  }
  EXPECT_LT(detail::bessel_i_overflow_estimate_below(64, 64.0f, 1e6f).error, 0);
}

// I_-u next to its zeros, where I_u and (2/pi)·sin(u pi)·K_u cancel: the
// exported function gives the correctly rounded float (through the series
// in double-double where the double one cancels), and the double-double
// bound is narrow enough to decide: within 2^-40 of the value.
TEST(BesselIkFirst, INextToTheZerosOfNegativeOrders) {
  for (const reference_case& c : mirel::test::load_reference("bessel_ik_general_i_zeros")) {
    const float v = static_cast<float>(c.args[0]);
    const float x = static_cast<float>(c.args[1]);
    errno = errno_sentinel;
    EXPECT_EQ(mirel_cyl_bessel_if(v, x), mirel::test::correctly_rounded<float>(c.hi, c.lo))
        << "line " << c.line << ": v = " << std::hexfloat << v << ", x = " << x;
    EXPECT_EQ(errno, errno_sentinel) << "line " << c.line;
    const bessel_ik_estimate e = detail::bessel_i_series_dd_estimate(v, x);
    EXPECT_LE(e.error, 0x1p-40 * std::fabs(e.value)) << "line " << c.line;
  }
}

// Near integer orders the two series of K cancel: the bound widens with the
// cancellation instead of letting a wrong float through.
TEST(BesselIkFirst, CancellingSeriesWidenTheBound) {
  const bessel_ik_estimate near_integer = detail::bessel_k_series_estimate(2.0000002384185791, 1.5);
  const bessel_ik_estimate away = detail::bessel_k_series_estimate(2.5, 1.5);
  ASSERT_GE(near_integer.error, 0);
  ASSERT_GE(away.error, 0);
  EXPECT_GT(near_integer.error / near_integer.value, 1e3 * away.error / away.value);
}

// The decision: one float well inside the range, a subnormal one (reported),
// beyond the range (overflow) and below half the least subnormal (underflow
// to +0), and an interval across a float boundary (no decision, no report).
TEST(BesselIkFirst, DecisionAndReports) {
  const mirel::math::policies::errno_policy_np pol;
  const double boundary = 1 + 0x1p-24;  // halfway between 1 and the float above
  struct {
    bessel_ik_estimate e;
    bool decided;
    float expected;
    int error;
  } cases[] = {
      {{1.25, 0x1p-40}, true, 1.25f, errno_sentinel},
      {{-1.25, 0x1p-40}, true, -1.25f, errno_sentinel},
      {{boundary, 0x1p-40}, false, 0, errno_sentinel},
      {{3 * 0x1p-140, 0x1p-170}, true, 3 * 0x1p-140f, ERANGE},
      {{0x1p200, 0x1p150}, true, std::numeric_limits<float>::infinity(), ERANGE},
      {{HUGE_VAL, 0}, true, std::numeric_limits<float>::infinity(), ERANGE},
      {{0x1p-1074, 0}, true, 0.0f, ERANGE},
      {{0x1p-150, 0x1p-153}, false, 0, errno_sentinel},  // a 0 and a rounding up to 2^-149
      {{1.25, -1}, false, 0, errno_sentinel},            // no estimate
  };
  for (const auto& c : cases) {
    errno = errno_sentinel;
    float r = -7;
    const bool decided = detail::bessel_ik_first_decided(c.e, &r, "test", pol);
    EXPECT_EQ(decided, c.decided) << c.e.value;
    EXPECT_EQ(errno, c.error) << c.e.value;
    if (decided) {
      EXPECT_EQ(r, c.expected) << c.e.value;
      EXPECT_FALSE(std::signbit(r) && c.expected == 0) << c.e.value;
    }
  }
}

}  // namespace
