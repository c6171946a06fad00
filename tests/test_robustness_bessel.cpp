// K_nu(x) and I_nu(x) at arguments far beyond the range of their results
// (x above about 6e18, where the exponent of e^-x no longer fits a 64-bit
// integer): K is the underflow +0 with ERANGE, I the overflow +inf with
// ERANGE, for fractional, integer and negative orders alike.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

#include "mirel.h"
#include "support/errno_check.hpp"

namespace {

using mirel::test::with_sentinel;

TEST(BesselHugeArgument, KUnderflowsAndIOverflows) {
  const float orders[] = {0.5f, 5.59474e-31f, 2.5f, -2.5f, 3.0f, 0.0f, 40.0f};
  const float arguments[] = {4e18f, 1e19f, 1e25f, 1e30f, 9.654427e33f, 3.4e38f};
  for (float nu : orders) {
    for (float x : arguments) {
      SCOPED_TRACE(testing::Message() << "nu = " << nu << ", x = " << x);
      const auto k = with_sentinel([&] { return mirel_cyl_bessel_kf(nu, x); });
      EXPECT_EQ(k.value, 0.0f);
      EXPECT_FALSE(std::signbit(k.value));
      EXPECT_EQ(k.error, ERANGE);
      const auto i = with_sentinel([&] { return mirel_cyl_bessel_if(nu, x); });
      EXPECT_EQ(i.value, HUGE_VALF);
      EXPECT_EQ(i.error, ERANGE);
    }
  }
}

}  // namespace
