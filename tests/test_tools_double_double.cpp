// Double-double arithmetic as the polynomial families use it: the
// error-free transformations are exact, the operations keep about 106 bits,
// the sine and cosine of a float agree with long double, and the rounding to
// float settles a value whose double part lies on a float midpoint by its low
// part.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "polynomials/legendre.hpp"
#include "polynomials/rounding_check.hpp"
#include "tools/double_double.hpp"

namespace {

using mirel::math::tools::double_double;
namespace tools = mirel::math::tools;
namespace detail = mirel::math::detail;

// a - b in long double for two double-doubles whose difference is small
// (hi parts equal or adjacent): the long double holds it exactly.
long double difference(double_double a, double_double b) {
  return (static_cast<long double>(a.hi) - b.hi) + (static_cast<long double>(a.lo) - b.lo);
}

TEST(DoubleDouble, ErrorFreeTransformationsAreExact) {
  // (1 + 2^-52)^2 = 1 + 2^-51 + 2^-104: the product's rounding error is
  // 2^-104 exactly.
  const double a = 1 + 0x1p-52;
  const double_double p = tools::two_prod(a, a);
  EXPECT_EQ(1 + 0x1p-51, p.hi);
  EXPECT_EQ(0x1p-104, p.lo);
  // 1 + 2^-60: the sum keeps what the double drops.
  const double_double s = tools::two_sum(1.0, 0x1p-60);
  EXPECT_EQ(1.0, s.hi);
  EXPECT_EQ(0x1p-60, s.lo);
  // (2^53 - 1)(2^33 - 1) = (2^86 - 2^53 - 2^33) + 1: the double holds the
  // first part, the error term the 1.
  const double_double q = tools::two_prod(9007199254740991.0, 8589934591.0);
  EXPECT_EQ(0x1.fffffffefffffp+85, q.hi);
  EXPECT_EQ(1.0, q.lo);
}

TEST(DoubleDouble, OperationsKeepAbout106Bits) {
  const double_double third = double_double{1, 0} / double_double{3, 0};
  EXPECT_LE(std::fabs(((third * 3.0) - double_double{1, 0}).hi), 0x1p-104);
  const double_double root = tools::dd_sqrt(double_double{2, 0});
  EXPECT_LE(std::fabs((root * root - double_double{2, 0}).hi), 0x1p-103);
  const double_double q = double_double{1, 0} / 10.0;
  EXPECT_LE(std::fabs((q * 10.0 - double_double{1, 0}).hi), 0x1p-104);
}

TEST(DoubleDouble, SineAndCosineAgreeWithLongDoubleAndEachOther) {
  for (const float t : {1e-30f, 7.4e-5f, 0.5f, 1.0f, 2.0f, 3.1415927f, 6.0f, 100.0f, -7.0f, 1e5f,
                        3e38f}) {
    double_double s{0, 0};
    double_double c{0, 0};
    detail::sin_cos_of_float(t, s, c);
    const long double tl = t;
    EXPECT_LE(std::fabs((static_cast<long double>(s.hi) + s.lo) - std::sin(tl)),
              0x1p-63L * std::fabs(std::sin(tl)))
        << t;
    EXPECT_LE(std::fabs((static_cast<long double>(c.hi) + c.lo) - std::cos(tl)), 0x1p-63L) << t;
    EXPECT_LE(std::fabs((s * s + c * c - double_double{1, 0}).hi), 0x1p-102) << t;
  }
  // At theta = 7.4e-5, 1 - cos theta is known to 106 bits, not to 53.
  double_double s{0, 0};
  double_double c{0, 0};
  detail::sin_cos_of_float(7.4e-5f, s, c);
  const double t = 7.4e-5f;
  const double_double half_square = tools::two_prod(0.5 * t, t);
  EXPECT_LT(std::fabs(difference(double_double{1, 0} - c, half_square)), 1e-17L);
}

TEST(DoubleDouble, RoundingToFloatSettlesMidpointsByTheLowPart) {
  // 1 + 2^-24 lies halfway between the floats 1 and 1 + 2^-23.
  const double mid = 1 + 0x1p-24;
  EXPECT_EQ(1.0f, static_cast<float>(detail::rounding_to_float_as({mid, -0x1p-80})));
  EXPECT_EQ(1 + 0x1p-23f, static_cast<float>(detail::rounding_to_float_as({mid, 0x1p-80})));
  EXPECT_EQ(1.0f, static_cast<float>(detail::rounding_to_float_as({mid, 0})));  // to even
  // Off the midpoint the double part decides alone, and comes back unchanged.
  EXPECT_EQ(1 + 0x1p-25, detail::rounding_to_float_as({1 + 0x1p-25, 0x1p-80}));
  // Midpoints between subnormal floats too.
  const double sub = 0x1p-149 * 1.5;
  EXPECT_EQ(0x1p-148f, static_cast<float>(detail::rounding_to_float_as({sub, 0x1p-200})));
  EXPECT_EQ(0x1p-149f, static_cast<float>(detail::rounding_to_float_as({sub, -0x1p-200})));
}

}  // namespace
