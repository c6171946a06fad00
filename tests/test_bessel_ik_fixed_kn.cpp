// K_n(x) of integer order: accuracy of the recurrence against mpmath for
// small x, for x while K0 is a normal double, and beyond (the recurrence on
// e^x·K), with the errno outcome of every case; the poles, limits and
// out-of-range orders, each answered promptly.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "bessel/bessel_kn.hpp"
#include "ellint_support.hpp"
#include "policies/call_frame.hpp"
#include "policies/policy.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"

namespace {

using mirel::math::detail::bessel_kn;
using mirel::math::policies::errno_policy_np;
using mirel::test::errno_name;
using mirel::test::errno_sentinel;
using mirel::test::same_value;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr int int_min = std::numeric_limits<int>::min();
constexpr int int_max = std::numeric_limits<int>::max();

double kn_framed(int n, double x) {
  return mirel::math::policies::with_errno_frame([&] { return bessel_kn(n, x, errno_policy_np()); });
}

// Accuracy, and the report that goes with each result: none inside the
// double range (measure checks that), ERANGE with +inf beyond it, and ERANGE
// with +0 where the true value is below half the least subnormal.
void check_table(const char* table, double bound) {
  mirel::test::measure<double>(table, bound, [](const mirel::test::reference_case& c) {
    return kn_framed(static_cast<int>(c.args[0]), static_cast<double>(c.args[1]));
  });
  for (const auto& c : mirel::test::load_reference(table)) {
    const double best = mirel::test::correctly_rounded<double>(c.hi, c.lo);
    if (best != 0 && !std::isinf(best)) continue;
    const auto r = mirel::test::with_sentinel([&] {
      return kn_framed(static_cast<int>(c.args[0]), static_cast<double>(c.args[1]));
    });
    EXPECT_TRUE(same_value(best, r.value)) << table << " line " << c.line;
    EXPECT_EQ(errno_name(ERANGE), errno_name(r.error)) << table << " line " << c.line;
  }
}

// Most of the error is the rounding of t = 2k/x, one per step, which does not
// average out over a few hundred steps: tens of double ulps at orders of a
// few hundred, still below 2^-45 relative.
TEST(BesselKn, SmallX) { check_table("bessel_ik_fixed_kn_small_x", 16); }

TEST(BesselKn, WhileK0IsNormal) { check_table("bessel_ik_fixed_kn", 90); }

TEST(BesselKn, BeyondTheNormalRangeOfK0) { check_table("bessel_ik_fixed_kn_scaled", 60); }

// From 2^20 on the uniform expansion, whose relative error is about 10^−19·n
// from the cancellation in its exponent: some 2^−32 at n = 2^31, still four
// orders below a float ulp. One order below, the recurrence of 2^20 − 1 steps.
// Each case answers promptly, not after n steps.
TEST(BesselKn, HugeOrders) {
  check_table("bessel_ik_fixed_kn_huge_order", 2e6);
  for (const auto& c : mirel::test::load_reference("bessel_ik_fixed_kn_huge_order")) {
    const auto start = std::chrono::steady_clock::now();
    kn_framed(static_cast<int>(c.args[0]), static_cast<double>(c.args[1]));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 0.5) << "line " << c.line;
  }
}

// K is even in the order, and the magnitude of the order is taken in 64 bits.
TEST(BesselKn, NegativeOrders) {
  for (const int n : {1, 2, 5, 170, 3000}) {
    for (const double x : {0.5, 3.0, 700.0, 750.0}) {
      EXPECT_TRUE(same_value(kn_framed(n, x), kn_framed(-n, x))) << "n = " << n << ", x = " << x;
    }
  }
}

// Exact outcomes, each within a time bound far below what a loop over the
// whole order would take.
TEST(BesselKn, EdgesAndHugeOrders) {
  struct call {
    int n;
    double x;
    double expected;
    int error;
  };
  const call calls[] = {
      // NaN at once, with no report, whatever the order.
      {0, nan, nan, errno_sentinel},
      {7, nan, nan, errno_sentinel},
      {int_max, nan, nan, errno_sentinel},
      {int_min, nan, nan, errno_sentinel},
      // The exact limit at +inf.
      {0, inf, 0, errno_sentinel},
      {1, inf, 0, errno_sentinel},
      {int_max, inf, 0, errno_sentinel},
      // The pole at 0 for every order, and the domain.
      {0, 0.0, inf, ERANGE},
      {int_min, 0.0, inf, ERANGE},
      {3, -1.0, nan, EDOM},
      {3, -inf, nan, EDOM},
      // Orders far beyond where K_n(x) leaves the range: +inf promptly.
      {int_max, 1.0, inf, ERANGE},
      {int_min, 1.0, inf, ERANGE},
      {int_max, 1e-300, inf, ERANGE},
      {int_max, 700.0, inf, ERANGE},
      {int_max, 750.0, inf, ERANGE},
      {int_max, 1e6, inf, ERANGE},
      {2000, 746.0, inf, ERANGE},
      // Nonzero values below the double range: +0 with ERANGE, promptly.
      {0, 800.0, 0, ERANGE},
      {1, 800.0, 0, ERANGE},
      {50, 800.0, 0, ERANGE},
      {1000, 1e4, 0, ERANGE},
      {int_max, 1e30, 0, ERANGE},
      {int_min, 3e38, 0, ERANGE},
  };
  for (const auto& c : calls) {
    const auto start = std::chrono::steady_clock::now();
    const auto r = mirel::test::with_sentinel([&] { return kn_framed(c.n, c.x); });
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const std::string what = "K_" + std::to_string(c.n) + "(" + std::to_string(c.x) + ")";
    EXPECT_TRUE(same_value(c.expected, r.value)) << what;
    EXPECT_EQ(errno_name(c.error), errno_name(r.error)) << what;
    EXPECT_LT(took.count(), 0.5) << what;
  }
}

// The rescaling test of the recurrences decides exactly as the division
// |cur| > (DBL_MAX - |prev|)/t it stands for, on both sides of its shortcut
// and at the end of the range.
TEST(BesselKn, RescalingTestAgreesWithTheDivision) {
  constexpr double big = std::numeric_limits<double>::max();
  const struct {
    double cur, prev, t;
  } cases[] = {
      {1.0, 0.5, 3.0},          {0x1p1019, 0x1p1018, 1.9},   {0x1p1019, 0x1p1018, 2.0},
      {0x1p1021, 0x1p1020, 3.9}, {0x1p1021, 0x1p1020, 8.0},  {0x1p1023, 0x1p1019, 0.5},
      {0x1p1023, 0x1p1022, 1.0}, {0x1.fffffffffffffp1023, 0.0, 1.0}, {0x1p1019, 0x1p1023, 1.0},
      {1e300, 1e299, 1e10},      {1e-300, 1e-301, 1e300},    {0x1p1000, 0x1p999, 0x1p23},
      {inf, 1.0, 2.0},           {1.0, inf, 2.0},            {nan, 1.0, 2.0},
      {1.0, nan, 2.0},           {-0x1p1022, 0x1p1021, 4.0}, {0x1p1022, -0x1p1022, 4.0},
  };
  for (const auto& c : cases) {
    const bool division = std::fabs(c.cur) > (big - std::fabs(c.prev)) / c.t;
    EXPECT_EQ(division, mirel::math::detail::recurrence_step_may_overflow(c.cur, c.prev, c.t))
        << "cur " << c.cur << ", prev " << c.prev << ", t " << c.t;
  }
}

}  // namespace
