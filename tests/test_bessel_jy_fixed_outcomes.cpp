// Bessel J and Y of integer and fixed order: the exact outcomes (value and
// errno) at the ends of the ranges, each from a sentinel errno inside the
// call frame and within a time bound: zeros, poles and domain errors, NaN
// and infinite arguments, orders up to the int range (and -2^31), and the
// results that leave the double range.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <limits>

#include "bessel/bessel_cf1.hpp"
#include "bessel/bessel_jn_yn.hpp"
#include "bessel/bessel_jy_fixed.hpp"
#include "bessel/bessel_jy_series.hpp"
#include "policies/policy.hpp"
#include "support/errno_check.hpp"

namespace {

using namespace mirel::math::detail;
using mirel::math::policies::errno_policy_np;
using mirel::test::errno_name;
using mirel::test::errno_sentinel;
using mirel::test::framed;
using mirel::test::same_value;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
const errno_policy_np pol;

// Generous for a sanitizer build, far below what a recurrence over the int
// range or a continued fraction run to its limit would take.
constexpr double time_bound = 0.5;

struct outcome_case {
  const char* what;
  double (*eval)();
  double expected;  // bitwise, any NaN matching a NaN
  int error;        // errno after the call; errno_sentinel for none
};

template <std::size_t N>
void check_outcomes(const outcome_case (&cases)[N]) {
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const auto r = framed(c.eval);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(same_value(c.expected, r.value)) << c.what;
    EXPECT_EQ(errno_name(c.error), errno_name(r.error)) << c.what;
    EXPECT_LT(took.count(), time_bound) << c.what;
  }
}

TEST(BesselJyFixedOutcomes, OrdersZeroAndOne) {
  const outcome_case cases[] = {
      {"J0(0)", [] { return bessel_j0(0.0); }, 1, errno_sentinel},
      {"J0(-0)", [] { return bessel_j0(-0.0); }, 1, errno_sentinel},
      {"J0(-3) = J0(3)", [] { return bessel_j0(-3.0) - bessel_j0(3.0); }, 0, errno_sentinel},
      {"J1(0)", [] { return bessel_j1(0.0); }, 0, errno_sentinel},
      {"Y0(0)", [] { return bessel_y0(0.0, pol); }, -inf, ERANGE},
      {"Y0(-0)", [] { return bessel_y0(-0.0, pol); }, -inf, ERANGE},
      {"Y0(-1)", [] { return bessel_y0(-1.0, pol); }, nan, EDOM},
      {"Y0(-inf)", [] { return bessel_y0(-inf, pol); }, nan, EDOM},
      {"Y1(0) is a domain error", [] { return bessel_y1(0.0, pol); }, nan, EDOM},
      {"Y1(-1)", [] { return bessel_y1(-1.0, pol); }, nan, EDOM},
      // The limits at infinity, instead of 0·sin(inf).
      {"J0(inf)", [] { return bessel_j0(inf); }, 0, errno_sentinel},
      {"J0(-inf)", [] { return bessel_j0(-inf); }, 0, errno_sentinel},
      {"J1(inf)", [] { return bessel_j1(inf); }, 0, errno_sentinel},
      {"Y0(inf)", [] { return bessel_y0(inf, pol); }, 0, errno_sentinel},
      {"Y1(inf)", [] { return bessel_y1(inf, pol); }, 0, errno_sentinel},
      // A NaN passes through every region test to the large-x form.
      {"J0(NaN)", [] { return bessel_j0(nan); }, nan, errno_sentinel},
      {"J1(NaN)", [] { return bessel_j1(nan); }, nan, errno_sentinel},
      {"Y0(NaN)", [] { return bessel_y0(nan, pol); }, nan, errno_sentinel},
      {"Y1(NaN)", [] { return bessel_y1(nan, pol); }, nan, errno_sentinel},
  };
  check_outcomes(cases);
}

// The warm-ups evaluate at 1, where nothing is reported.
TEST(BesselJyFixedOutcomes, WarmUpsLeaveErrnoAlone) {
  const auto r = mirel::test::with_sentinel([] {
    const bessel_j0_initializer<double>::init j0;
    const bessel_j1_initializer<double>::init j1;
    const bessel_y0_initializer<double, errno_policy_np>::init y0;
    const bessel_y1_initializer<double, errno_policy_np>::init y1;
    return 0;
  });
  EXPECT_EQ(errno_name(errno_sentinel), errno_name(r.error));
}

TEST(BesselJyFixedOutcomes, SeriesAndLargeArgumentForms) {
  const outcome_case cases[] = {
      {"J series, v = 0, x = 0", [] { return bessel_j_small_z_series(0.0, 0.0, pol); }, 1, errno_sentinel},
      {"J series, v = 2.5, x = 0 (exact zero)", [] { return bessel_j_small_z_series(2.5, 0.0, pol); }, 0,
       errno_sentinel},
      {"J series, v = 300, x = 0", [] { return bessel_j_small_z_series(300.0, 0.0, pol); }, 0, errno_sentinel},
      // The prefix (x/2)^v/Γ(v + 1) below the double range: a lost nonzero.
      {"J series, v = 150, x = 1e-3", [] { return bessel_j_small_z_series(150.0, 1e-3, pol); }, 0, ERANGE},
      {"J series, v = 300, x = 1", [] { return bessel_j_small_z_series(300.0, 1.0, pol); }, 0, ERANGE},
      {"J series, v = 2^31, x = 1e4", [] { return bessel_j_small_z_series(0x1p31, 1e4, pol); }, 0, ERANGE},
      // (n - 1)! from the table up to 170!: -inf from (x/2)^171 underflowing,
      // for the caller to detect; beyond, the factorial itself overflows.
      {"Y_171 small", [] { double s = 1; return bessel_yn_small_z(171, 1e-20, &s, pol); }, -inf, errno_sentinel},
      {"Y_172 small", [] { double s = 1; return bessel_yn_small_z(172, 1e-300, &s, pol); }, -inf, ERANGE},
      {"Y_INT_MAX small", [] { double s = 1; return bessel_yn_small_z(INT_MAX, 1e-17, &s, pol); }, -inf, ERANGE},
      // Beyond even the scaled range, s is not written.
      {"Y series, v = 300.5, x = 0.5",
       [] {
         double s = 7;
         const double y = bessel_y_small_z_series(300.5, 0.5, &s, pol);
         return s == 7 ? y : nan;
       },
       -inf, ERANGE},
      // The limit at x = +inf for any order, instead of 0·sin(inf).
      {"J asymptotic, v = 0, inf", [] { return asymptotic_bessel_j_large_x_2(0.0, inf); }, 0, errno_sentinel},
      {"J asymptotic, v = 3.5, inf", [] { return asymptotic_bessel_j_large_x_2(3.5, inf); }, 0, errno_sentinel},
      {"J asymptotic, v = 2^31, inf", [] { return asymptotic_bessel_j_large_x_2(0x1p31, inf); }, 0, errno_sentinel},
      {"Y asymptotic, v = 0, inf", [] { return asymptotic_bessel_y_large_x_2(0.0, inf); }, 0, errno_sentinel},
      {"Y asymptotic, v = 1e6, inf", [] { return asymptotic_bessel_y_large_x_2(1e6, inf); }, 0, errno_sentinel},
      {"J asymptotic, NaN", [] { return asymptotic_bessel_j_large_x_2(1.0, nan); }, nan, errno_sentinel},
      // CF1 would run 10^8 - 1 steps on a NaN before reporting.
      {"CF1, NaN x", [] { return CF1_jy(10.0, nan, static_cast<int*>(nullptr), pol); }, nan, EDOM},
      {"CF1, NaN v", [] { return CF1_jy(nan, 10.0, static_cast<int*>(nullptr), pol); }, nan, EDOM},
  };
  check_outcomes(cases);
}

// Between the table and the factorial overflow the scale is what carries
// the value: Y_v = y/s with s = 2^-1022 (1 + 2^-52).
TEST(BesselJyFixedOutcomes, YSeriesTakesTheExcessIntoTheScale) {
  double s = 1;
  const auto r = framed([&] { return bessel_y_small_z_series(170.5, 0.5, &s, pol); });
  EXPECT_EQ(2.225073858507202e-308, s);
  EXPECT_TRUE(std::isfinite(r.value));
  EXPECT_LT(r.value, 0);
  EXPECT_EQ(errno_name(errno_sentinel), errno_name(r.error));
}

TEST(BesselJyFixedOutcomes, IntegerOrderJ) {
  const outcome_case cases[] = {
      {"J_0(0)", [] { return bessel_jn(0, 0.0, pol); }, 1, errno_sentinel},
      {"J_1(0)", [] { return bessel_jn(1, 0.0, pol); }, 0, errno_sentinel},
      {"J_2(0)", [] { return bessel_jn(2, 0.0, pol); }, 0, errno_sentinel},
      {"J_-2(0)", [] { return bessel_jn(-2, 0.0, pol); }, 0, errno_sentinel},
      {"J_-2^31(0)", [] { return bessel_jn(INT_MIN, 0.0, pol); }, 0, errno_sentinel},
      {"J_5(inf)", [] { return bessel_jn(5, inf, pol); }, 0, errno_sentinel},
      {"J_-2^31(inf)", [] { return bessel_jn(INT_MIN, inf, pol); }, 0, errno_sentinel},
      {"J_2(-inf)", [] { return bessel_jn(2, -inf, pol); }, 0, errno_sentinel},
      // NaN: J0 and J1 report nothing; from order 2 on the path reports the
      // evaluation error of its continued fraction, at once.
      {"J_0(NaN)", [] { return bessel_jn(0, nan, pol); }, nan, errno_sentinel},
      {"J_-1(NaN)", [] { return bessel_jn(-1, nan, pol); }, nan, errno_sentinel},
      {"J_2(NaN)", [] { return bessel_jn(2, nan, pol); }, nan, EDOM},
      {"J_INT_MAX(NaN)", [] { return bessel_jn(INT_MAX, nan, pol); }, nan, EDOM},
      {"J_-2^31(NaN)", [] { return bessel_jn(INT_MIN, nan, pol); }, nan, EDOM},
      // Orders far beyond the argument: below the double range, +0 with
      // ERANGE, from the series or at once from the bound on J.
      {"J_400(1)", [] { return bessel_jn(400, 1.0, pol); }, 0, ERANGE},
      {"J_-2^31(1)", [] { return bessel_jn(INT_MIN, 1.0, pol); }, 0, ERANGE},
      {"J_-2^31(-1) (even)", [] { return bessel_jn(INT_MIN, -1.0, pol); }, 0, ERANGE},
      {"J_-2^31(1e9)", [] { return bessel_jn(INT_MIN, 1e9, pol); }, 0, ERANGE},
      {"J_INT_MAX(2e9)", [] { return bessel_jn(INT_MAX, 2e9, pol); }, 0, ERANGE},
      {"J_-INT_MAX(-1.5e9)", [] { return bessel_jn(-INT_MAX, -1.5e9, pol); }, 0, ERANGE},
      {"J_3000(500)", [] { return bessel_jn(3000, 500.0, pol); }, 0, ERANGE},
  };
  check_outcomes(cases);
}

TEST(BesselJyFixedOutcomes, IntegerOrderY) {
  const outcome_case cases[] = {
      {"Y_0(0)", [] { return bessel_yn(0, 0.0, pol); }, -inf, ERANGE},
      {"Y_0(-0)", [] { return bessel_yn(0, -0.0, pol); }, -inf, ERANGE},
      {"Y_2(0)", [] { return bessel_yn(2, 0.0, pol); }, nan, EDOM},
      {"Y_1(-1)", [] { return bessel_yn(1, -1.0, pol); }, nan, EDOM},
      {"Y_0(-inf)", [] { return bessel_yn(0, -inf, pol); }, nan, EDOM},
      {"Y_5(inf)", [] { return bessel_yn(5, inf, pol); }, 0, errno_sentinel},
      {"Y_0(inf)", [] { return bessel_yn(0, inf, pol); }, 0, errno_sentinel},
      {"Y_-2^31(inf)", [] { return bessel_yn(INT_MIN, inf, pol); }, 0, errno_sentinel},
      // NaN: no report below a million steps, the iteration-count report
      // from there on; never the recurrence itself.
      {"Y_2(NaN)", [] { return bessel_yn(2, nan, pol); }, nan, errno_sentinel},
      {"Y_999999(NaN)", [] { return bessel_yn(999999, nan, pol); }, nan, errno_sentinel},
      {"Y_1000000(NaN)", [] { return bessel_yn(1000000, nan, pol); }, nan, EDOM},
      {"Y_-2^31(NaN)", [] { return bessel_yn(INT_MIN, nan, pol); }, nan, EDOM},
      // The first value beyond the double range ends the recurrence.
      {"Y_152(1)", [] { return bessel_yn(152, 1.0, pol); }, -inf, ERANGE},
      {"Y_153(1)", [] { return bessel_yn(153, 1.0, pol); }, -inf, ERANGE},
      {"Y_154(1)", [] { return bessel_yn(154, 1.0, pol); }, -inf, ERANGE},
      {"Y_-153(1) (odd)", [] { return bessel_yn(-153, 1.0, pol); }, inf, ERANGE},
      // Orders far beyond the argument: -inf (with the sign of (-1)^n for
      // negative n) at once from the Wronskian bound.
      {"Y_-2^31(1)", [] { return bessel_yn(INT_MIN, 1.0, pol); }, -inf, ERANGE},
      {"Y_-2^31(1e9)", [] { return bessel_yn(INT_MIN, 1e9, pol); }, -inf, ERANGE},
      {"Y_INT_MAX(2e9)", [] { return bessel_yn(INT_MAX, 2e9, pol); }, -inf, ERANGE},
      {"Y_-INT_MAX(2e9) (odd)", [] { return bessel_yn(-INT_MAX, 2e9, pol); }, inf, ERANGE},
      {"Y_3000(500)", [] { return bessel_yn(3000, 500.0, pol); }, -inf, ERANGE},
      // Below epsilon: the leading term, with the sign of (-1)^n.
      {"Y_-2^31(1e-20)", [] { return bessel_yn(INT_MIN, 1e-20, pol); }, -inf, ERANGE},
      {"Y_-INT_MAX(1e-20)", [] { return bessel_yn(-INT_MAX, 1e-20, pol); }, inf, ERANGE},
  };
  check_outcomes(cases);
}

// Y_{-1}(x) = -Y_1(x) = 2/(πx) below epsilon too; Y_{-2} = Y_2.
TEST(BesselJyFixedOutcomes, NegativeOrdersFoldTheSign) {
  const auto y = framed([] { return bessel_yn(-1, 1e-20, pol); });
  EXPECT_NEAR(2 / (3.141592653589793 * 1e-20), y.value, 2e5);
  EXPECT_EQ(errno_name(errno_sentinel), errno_name(y.error));
  for (const double x : {1e-20, 0.5, 3.0, 40.0, 2000.0}) {
    EXPECT_TRUE(same_value(bessel_yn(2, x, pol), bessel_yn(-2, x, pol))) << x;
    EXPECT_TRUE(same_value(-bessel_yn(3, x, pol), bessel_yn(-3, x, pol))) << x;
    EXPECT_TRUE(same_value(-bessel_jn(3, x, pol), bessel_jn(-3, x, pol))) << x;
    EXPECT_TRUE(same_value(-bessel_jn(3, x, pol), bessel_jn(3, -x, pol))) << x;
    EXPECT_TRUE(same_value(bessel_jn(4, x, pol), bessel_jn(-4, -x, pol))) << x;
  }
}

// Orders of a million take no recurrence (the expansions for large orders):
// values, nothing reported.
TEST(BesselJyFixedOutcomes, MillionOrdersTakeNoRecurrence) {
  const auto j = framed([] { return bessel_jn(1000000, 1.5e6, pol); });
  EXPECT_EQ(errno_name(errno_sentinel), errno_name(j.error));
  EXPECT_LT(std::fabs(j.value), 1e-3);
  EXPECT_NE(0, j.value);
  const auto y = framed([] { return bessel_yn(1000000, 1.5e6, pol); });
  EXPECT_EQ(errno_name(errno_sentinel), errno_name(y.error));
  EXPECT_LT(std::fabs(y.value), 1e-3);
  EXPECT_NE(0, y.value);
}

}  // namespace
