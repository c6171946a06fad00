// The rounding test of the fast float paths: an interval that straddles the
// boundary between two floats, or leaves the normal float range, or carries
// a NaN, is refused; one inside a single float's rounding interval is taken.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tools/float_rounding.hpp"

namespace {

using mirel::math::tools::bounded_double;
using mirel::math::tools::rounds_to_one_float;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(FloatRounding, TakesOnlyIntervalsInsideOneFloat) {
  // 1 + 2^-24 is the boundary between 1 and the next float.
  const double boundary = 1 + 0x1p-24;
  const struct {
    bounded_double r;
    bool expected;
  } cases[] = {
      {{1.0, 0x1p-30}, true},
      {{-1.0, 0x1p-30}, true},
      {{boundary, 0x1p-50}, false},
      {{boundary + 0x1p-40, 0x1p-45}, true},
      {{boundary + 0x1p-40, 0x1p-39}, false},
      {{-(boundary - 0x1p-40), 0x1p-39}, false},
      // The ends of the range, where narrowing would report.
      {{0x1p-125, 0x1p-40}, true},
      {{0x1p-126, 0x1p-40}, false},
      {{0x1p127, 0x1p-40}, true},
      {{0x1.8p127, 0x1p-40}, false},
      {{0.0, 0x1p-40}, false},
      {{inf, 0x1p-40}, false},
      {{nan, 0x1p-40}, false},
      {{1.0, nan}, false},
      {{1.0, inf}, false},
      {{1.0, 1.0}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, rounds_to_one_float(c.r)) << c.r.value << " within " << c.r.relative_error;
  }
}

TEST(FloatRounding, BeyondTheRangeOnlyWhollyAbove2To128) {
  using mirel::math::tools::beyond_float_range;
  const struct {
    bounded_double r;
    bool expected;
  } cases[] = {
      {{1e39, 0x1p-30}, true},
      {{-1e300, 0x1p-30}, true},
      {{0x1p128 * (1 + 0x1p-20), 0x1p-30}, true},
      {{0x1p128 * (1 + 0x1p-20), 0x1p-19}, false},
      {{0x1p128, 0x1p-40}, false},
      {{3.4028235e38, 0x1p-40}, false},
      {{1.0, 0x1p-40}, false},
      {{inf, 0x1p-40}, false},
      {{-inf, 0x1p-40}, false},
      {{nan, 0x1p-40}, false},
      {{1e39, nan}, false},
      {{1e39, 0.5}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, beyond_float_range(c.r)) << c.r.value << " within " << c.r.relative_error;
  }
}

}  // namespace
