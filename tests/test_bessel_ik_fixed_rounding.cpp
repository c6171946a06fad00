// The correctly rounded K of orders 0 and ±1: the double-double exponential
// and the double-double paths of K0 and K1 in their own precision, and the
// exported function on hard floats (random floats over the whole range, the
// switch of the paths at x = 2, the last floats whose K rounds up to the
// least subnormal, and the value the full sweep found within 1e-9 ulp of a
// midpoint).
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "bessel/bessel_ik_fixed_accurate.hpp"
#include "mirel.h"
#include "support/errno_check.hpp"
#include "support/reference.hpp"
#include "tools/double_double.hpp"

namespace {

using mirel::math::tools::double_double;
using mirel::test::errno_sentinel;
using mirel::test::reference_case;
namespace tools = mirel::math::tools;

long double relative_error(double_double a, long double hi, long double lo) {
  return std::fabs(((static_cast<long double>(a.hi) - hi) + a.lo) - lo) / std::fabs(hi);
}

// e^x against e (two long double words, from mpmath), and e^x·e^-x = 1,
// over the range the paths use and beyond.
TEST(BesselIKFixedRounding, DoubleDoubleExponential) {
  const long double e_hi = 0xadf85458a2bb4a9bp-62L;
  const long double e_lo = -0x2811d4efec616187p-125L;
  EXPECT_LE(relative_error(tools::dd_exp(1), e_hi, e_lo), 0x1p-98L);
  for (const double x : {0x1p-60, 1e-9, 0.3, 0.34657359, 0.35, 1.0, 2.5, 17.0, 104.9, 600.0}) {
    const double_double product = tools::dd_exp(x) * tools::dd_exp(-x);
    EXPECT_LE(std::fabs((product - double_double{1, 0}).hi), 0x1p-97) << x;
  }
  EXPECT_EQ(tools::dd_exp(0).hi, 1.0);
}

// Within 2^-96 of the value everywhere (the series near x = 2 and the
// continued fraction next to it are the least accurate, near 2^-101).
TEST(BesselIKFixedRounding, AccuratePathsInDoubleDouble) {
  int cases = 0;
  for (const reference_case& c : mirel::test::load_reference("bessel_ik_fixed_rounding_k")) {
    const int n = c.args[0] == 0 ? 0 : 1;  // K_-1 = K_1
    const float x = static_cast<float>(c.args[1]);
    EXPECT_LE(relative_error(mirel::math::detail::bessel_k01_accurate(n, x), c.hi, c.lo), 0x1p-96L)
        << "line " << c.line << ": n = " << n << ", x = " << std::hexfloat << x;
    ++cases;
  }
  EXPECT_GT(cases, 100);
}

// The correctly rounded float, and ERANGE exactly where it is subnormal, 0
// or infinite (K1 beyond FLT_MAX below x = 2^-128).
TEST(BesselIKFixedRounding, ExportedFunctionOnHardFloats) {
  for (const reference_case& c : mirel::test::load_reference("bessel_ik_fixed_rounding_k")) {
    const float n = static_cast<float>(c.args[0]);
    const float x = static_cast<float>(c.args[1]);
    const float expected = mirel::test::correctly_rounded<float>(c.hi, c.lo);
    errno = errno_sentinel;
    const float r = mirel_cyl_bessel_kf(n, x);
    const int error = errno;
    EXPECT_EQ(r, expected) << "line " << c.line << ": n = " << n << ", x = " << std::hexfloat << x;
    const bool range = expected == 0 || expected < std::numeric_limits<float>::min() || std::isinf(expected);
    EXPECT_EQ(error, range ? ERANGE : errno_sentinel) << "line " << c.line;
    if (n == 1) {  // K_-1 = K_1, through the same accurate path
      errno = errno_sentinel;
      EXPECT_EQ(mirel_cyl_bessel_kf(-1, x), expected) << "line " << c.line << ": n = -1";
      EXPECT_EQ(errno, error) << "line " << c.line << ": n = -1";
    }
  }
}

}  // namespace
