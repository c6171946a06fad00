// A^(-3/2) as the long double RD takes it: from a square root and a
// division with their exact residuals inside the range where those stay
// normal, from powl outside it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ellint/carlson.hpp"
#include "support/errno_check.hpp"

namespace {

using mirel::math::detail::pow_minus_three_halves;
using mirel::test::same_value;

// Squares of numbers of at most 21 bits: A^(-3/2) = 1/q^3 with q^3 exact, so
// the correctly rounded value is one division away.
TEST(CarlsonPower, ExactOnSquares) {
  const long double qs[] = {1.0L, 3.0L, 5.0L, 7.0L, 1234567.0L, 0x1.fffffp0L, 0x1.5p-3000L,
                            0x1.3p+2000L, 0x1.abcdep-1700L};
  for (long double q : qs) {
    EXPECT_EQ(pow_minus_three_halves(q * q), 1.0L / (q * q * q)) << "q = " << q;
  }
}

// Everywhere else within half an ulp or so of powl, which is not always
// correctly rounded itself: one ulp of long double apart at most.
TEST(CarlsonPower, AgreesWithPowl) {
  const long double ulp = std::numeric_limits<long double>::epsilon();
  for (long double a = 0x1.0p-10590L; a < 0x1p+10590L; a *= 1.37e37L) {
    for (long double m : {1.0L, 1.1L, 1.7320508075688772935L, 2.9L, 3.999L}) {
      const long double x = a * m;
      const long double expected = std::pow(x, -1.5L);
      EXPECT_LE(std::fabs(pow_minus_three_halves(x) - expected), ulp * expected) << "A = " << x;
    }
  }
}

// Where the residuals would leave the normal range (or A^(3/2) would
// overflow), and at the special values, the result is powl's own.
TEST(CarlsonPower, PowlBeyondTheResidualRange) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double cases[] = {0.0L,         0x1p-16440L,  0x1.8p-16300L, 0x1p-12000L,  0x1p-10600L,
                               0x1.8p-10601L, 0x1p+10600L,  0x1.8p+12000L, 0x1p+16383L, inf};
  for (long double a : cases) {
    EXPECT_TRUE(same_value(pow_minus_three_halves(a), std::pow(a, -1.5L))) << "A = " << a;
  }
  EXPECT_TRUE(std::isnan(pow_minus_three_halves(std::numeric_limits<long double>::quiet_NaN())));
}

}  // namespace
