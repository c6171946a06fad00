// Exponential integral Ei: accuracy of mirel_expintf and of the double worker
// against mpmath on every interval of the approximation, and the errno
// outcomes at the pole, the overflow and the far negative tail.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "expint/expint_i.hpp"
#include "mirel.h"
#include "policies/policy.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"
#include "support/regions.hpp"

namespace {

using mirel::test::errno_name;
using mirel::test::errno_sentinel;
using mirel::test::same_value;
using mirel::test::with_sentinel;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double x0 = 0.37250741078136663;  // the positive zero of Ei

// The intervals of the approximation, with the largest error allowed in
// each; region_of follows the order and the bounds of the worker's tests.
// The zero x0 has its own region: the side of the 0 < x <= 6 interval that
// takes log1p(d/x0).
const mirel::test::region regions[] = {
    {"x <= -708 (zero)", 0.51, 0.5},
    {"-708 < x < -1 (E1 in 1/z)", 0.51, 3},
    {"-1 <= x < 0 (E1 in z)", 0.51, 4},
    {"0 < x <= 6, |x - x0| < 0.1", 0.51, 2},
    {"0 < x <= 6, otherwise", 0.51, 5},
    {"6 < x <= 10", 0.51, 3},
    {"10 < x <= 20", 0.51, 2.5},
    {"20 < x <= 40", 0.51, 4},
    {"40 < x < 41", 0.51, 3},
    {"x >= 41", 0.51, 2.5},
};

std::size_t region_of(double x) {
  if (x <= -708) return 0;
  if (x < -1) return 1;
  if (x < 0) return 2;
  if (x <= 6) return std::fabs(x - x0) < 0.1 ? 3 : 4;
  if (x <= 10) return 5;
  if (x <= 20) return 6;
  if (x <= 40) return 7;
  if (x < 41) return 8;
  return 9;
}

TEST(Expint, FloatAccuracyByInterval) {
  mirel::test::check_by_region<float>({"expint_ei"}, regions, region_of, [](double x) {
    return mirel_expintf(static_cast<float>(x));
  });
}

TEST(Expint, DoubleWorkerAccuracyByInterval) {
  using namespace mirel::math;
  mirel::test::check_by_region<double>({"expint_ei_double"}, regions, region_of, [](double x) {
    return detail::expint_i_imp(x, policies::errno_policy_np(), detail::expint_precision_53());
  });
}

TEST(Expint, ErrnoOutcomes) {
  const float finf = std::numeric_limits<float>::infinity();
  const float tiny = std::numeric_limits<float>::denorm_min();
  const mirel::test::unary_errno_case cases[] = {
      // The logarithmic pole at zero, from either side.
      {0.0f, -finf, ERANGE},
      {-0.0f, -finf, ERANGE},
      // Beyond the float range from about 93.25 on, and beyond the double
      // range from about 716 on (reported by the worker).
      {94.0f, finf, ERANGE},
      {800.0f, finf, ERANGE},
      {finf, finf, ERANGE},
      // Ordinary values report nothing.
      {1.0f, 1.89511776f, errno_sentinel},
      {-1.0f, -0.21938394f, errno_sentinel},
      {50.0f, 1.05856370e20f, errno_sentinel},
      // Negative x: subnormal float results, then underflow to +0, both
      // reported by the narrowing; from -708 on Ei is lost already in double
      // and the worker reports the same underflow. -inf is the exact limit.
      {-90.0f, -9.006145e-42f, ERANGE},
      {-99.0f, -tiny, ERANGE},
      {-120.0f, 0.0f, ERANGE},
      {-707.9f, 0.0f, ERANGE},
      {-708.0f, 0.0f, ERANGE},
      {-1000.0f, 0.0f, ERANGE},
      {-3e38f, 0.0f, ERANGE},
      {-finf, -0.0f, errno_sentinel},
      {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
       errno_sentinel},
  };
  mirel::test::check_errno_cases(mirel_expintf, cases);
}

// Where e^x alone would overflow (x > 709.78) but Ei(x) is still a double,
// the worker splits off e^40 and neither reports nor lets exp write errno;
// at the negative end exp stays a normal double down to -708.
TEST(Expint, WorkerLeavesErrnoAloneWhereTheResultIsADouble) {
  using namespace mirel::math;
  for (const double x : {712.0, 716.0, 41.0, 40.5, -707.99}) {
    const auto r = with_sentinel([&] {
      return detail::expint_i_imp(x, policies::errno_policy_np(), detail::expint_precision_53());
    });
    EXPECT_EQ(errno_name(errno_sentinel), errno_name(r.error)) << "x = " << x;
    EXPECT_TRUE(std::isfinite(r.value)) << "x = " << x;
  }
  const auto over = with_sentinel([] {
    return detail::expint_i_imp(717.0, policies::errno_policy_np(), detail::expint_precision_53());
  });
  EXPECT_EQ(inf, over.value);
  EXPECT_EQ(errno_name(ERANGE), errno_name(over.error));
}

}  // namespace
