// The correctly rounded J and Y of orders 0 and ±1: the rounding of a
// double-double to float and the rounding test of narrow_correctly, the
// double-double paths against mpmath in their own precision (which covers
// the reduction against π/2 up to the largest float), and the exported
// functions on the hard floats: next to zeros near and far, J1's subnormal
// results at a midpoint (and I1's, rounded by the same test), random floats
// over the whole range.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "bessel/bessel_jy_fixed.hpp"
#include "bessel/bessel_jy_fixed_accurate.hpp"
#include "mirel.h"
#include "policies/narrow_correctly.hpp"
#include "policies/policy.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"

namespace {

using mirel::math::policies::bounded_result;
using mirel::math::policies::narrow_correctly;
using mirel::math::policies::round_double_double;
using mirel::math::tools::double_double;
using mirel::test::errno_sentinel;
using mirel::test::reference_case;

float from_bits(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

std::uint32_t bits_of(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

TEST(BesselJyFixedRounding, DoubleDoubleToFloat) {
  const double one_up = 1 + 0x1p-23;  // the float after 1
  const double midpoint = 1 + 0x1p-24;
  const double sub_mid = 3 * 0x1p-150;  // halfway between 2^-149 and 2^-148
  struct {
    double hi, lo;
    float expected;
  } cases[] = {
      {1, -0x1p-60, 1.0f},                              // a float: lo cannot move it
      {midpoint, 0, 1.0f},                              // a tie: to even
      {midpoint, 0x1p-80, static_cast<float>(one_up)},  // above the midpoint
      {midpoint, -0x1p-80, 1.0f},
      {-midpoint, -0x1p-80, -static_cast<float>(one_up)},
      {1 + 3 * 0x1p-24, -0x1p-80, static_cast<float>(one_up)},  // the tie would go to 1 + 2^-22
      {1 + 3 * 0x1p-24, 0x1p-80, static_cast<float>(1 + 0x1p-22)},
      {sub_mid, -0x1p-200, 0x1p-149f},  // the tie would go to 2^-148
      {sub_mid, 0x1p-200, 0x1p-148f},
      {0x1p-150, -0x1p-200, 0.0f},      // below the smallest subnormal's half
      {0x1p-150, 0x1p-200, 0x1p-149f},
      {1 + 0x1p-30, 0x1p-85, 1.0f},     // not a midpoint: hi decides
  };
  for (const auto& c : cases) {
    EXPECT_EQ(round_double_double<float>({c.hi, c.lo}), c.expected) << c.hi << " + " << c.lo;
  }
}

// The accurate path runs exactly when the interval can round to two floats,
// and the reports follow the rounded value.
TEST(BesselJyFixedRounding, RoundingTestDecidesOrDefers) {
  const mirel::math::policies::errno_policy_np pol;
  int calls = 0;
  const auto accurate = [&](double_double v) {
    return [&calls, v] {
      ++calls;
      return v;
    };
  };
  const double midpoint = 1 + 0x1p-24;
  struct {
    bounded_result<double> r;
    double_double exact;
    float expected;
    int calls;
    int error;
  } cases[] = {
      {{1.25, 0x1p-40}, {0, 0}, 1.25f, 0, errno_sentinel},                  // decided
      {{midpoint, 0x1p-60}, {midpoint, 0x1p-70}, 1 + 0x1p-23f, 1, errno_sentinel},  // in doubt
      {{midpoint - 0x1p-50, 0x1p-40}, {midpoint, -0x1p-70}, 1.0f, 1, errno_sentinel},
      {{0x1p-150, 0x1p-170}, {0x1p-150, -0x1p-200}, 0.0f, 1, ERANGE},       // lost to 0
      {{0x1p-150, 0x1p-170}, {0x1p-150, 0x1p-200}, 0x1p-149f, 1, ERANGE},   // subnormal
      {{std::numeric_limits<double>::infinity(), 0}, {0, 0}, std::numeric_limits<float>::infinity(), 0, ERANGE},
  };
  for (const auto& c : cases) {
    calls = 0;
    errno = errno_sentinel;
    const float r = narrow_correctly<float>(c.r, accurate(c.exact), "test", pol);
    EXPECT_EQ(r, c.expected) << c.r.value;
    EXPECT_EQ(std::signbit(r), std::signbit(c.expected)) << c.r.value;
    EXPECT_EQ(calls, c.calls) << c.r.value;
    EXPECT_EQ(errno, c.error) << c.r.value;
  }
  const float nan = narrow_correctly<float>(bounded_result<double>{NAN, 0}, accurate({0, 0}), "test", pol);
  EXPECT_TRUE(std::isnan(nan));
}

// The double-double paths in their own precision: within 2^-60 of the value
// plus 2^-70 of the modulus (the absolute error that remains next to zeros;
// the power series near x = 25 is the least accurate).
void check_accurate(const char* table, bool second_kind) {
  int cases = 0;
  for (const reference_case& c : mirel::test::load_reference(table)) {
    const int n = static_cast<int>(c.args[0]);
    const float x = static_cast<float>(c.args[1]);
    if (x <= 0 || std::isinf(x)) continue;
    double_double a = mirel::math::detail::bessel_jy01_accurate(n != 0, second_kind, x);
    if (n < 0) a = -a;
    const long double modulus = x > 1 ? 1 / std::sqrt(static_cast<long double>(x)) : 1;
    const long double error = std::fabs(((static_cast<long double>(a.hi) - c.hi) + a.lo) - c.lo);
    EXPECT_LE(error, 0x1p-60L * std::fabs(c.hi) + 0x1p-70L * modulus)
        << table << " line " << c.line << ": n = " << n << ", x = " << std::hexfloat << x;
    ++cases;
  }
  EXPECT_GT(cases, 300);
}

TEST(BesselJyFixedRounding, AccuratePathsInDoubleDouble) {
  check_accurate("bessel_jy_fixed_rounding_j", false);
  check_accurate("bessel_jy_fixed_rounding_y", true);
}

// The exported functions return the correctly rounded float on every case,
// and report only what the rounded value calls for (ERANGE for a subnormal
// or vanished J1).
template <class F>
void check_rounded(const char* table, F f) {
  for (const reference_case& c : mirel::test::load_reference(table)) {
    const float n = static_cast<float>(c.args[0]);
    const float x = static_cast<float>(c.args[1]);
    const float expected = mirel::test::correctly_rounded<float>(c.hi, c.lo);
    errno = errno_sentinel;
    const float r = f(n, x);
    const int error = errno;
    EXPECT_EQ(r, expected) << table << " line " << c.line << ": n = " << n << ", x = " << std::hexfloat << x;
    const bool range = expected == 0 || std::fabs(expected) < std::numeric_limits<float>::min() || std::isinf(expected);
    EXPECT_EQ(error, range ? ERANGE : errno_sentinel) << table << " line " << c.line;
  }
}

// The first evaluation's sin and cos of a float 8 <= x <= 2^14 against the
// long double functions, on every 7th float up to 100, every 97th above, and
// the ends: the
// exact reduction against pi/2 and the Taylor series keep 2^-51.5 absolute
// (the value the rounding test's bound allows for is 2^-46 of the modulus).
TEST(BesselJyFixedRounding, SinCosOfModerateFloats) {
  double largest = 0;
  const auto check = [&](float x) {
    double s = 0;
    double c = 0;
    mirel::math::detail::bessel_sin_cos_moderate(x, &s, &c);
    const long double xl = x;
    largest = std::fmax(largest, static_cast<double>(std::fabs(s - std::sin(xl))));
    largest = std::fmax(largest, static_cast<double>(std::fabs(c - std::cos(xl))));
  };
  for (float x = 8; x < 100; x = from_bits(bits_of(x) + 7)) check(x);
  constexpr float limit = mirel::math::detail::bessel_moderate_x_limit;
  for (float x = 100; x < limit; x = from_bits(bits_of(x) + 97)) check(x);
  check(limit);
  EXPECT_LT(largest, std::ldexp(1.0, -51) / 1.4142135623730951);  // 2^-51.5
}

TEST(BesselJyFixedRounding, ExportedFunctionsOnHardFloats) {
  check_rounded("bessel_jy_fixed_rounding_j", mirel_cyl_bessel_jf);
  check_rounded("bessel_jy_fixed_rounding_y", mirel_cyl_neumannf);
}

// J1(x) = x/2 - x³/16 + ...: at x = m·2^-149 with m odd x/2 lies halfway
// between two subnormal floats and the true value just below it, so the
// result is the float below in magnitude, for either sign of x and order.
TEST(BesselJyFixedRounding, J1SubnormalMidpoints) {
  for (std::uint32_t m : {1u, 3u, 0x2ab3u, 0x7fffffu, 0x800001u, 0xabcdefu}) {
    const float x = from_bits(m);
    const float below = from_bits(m / 2);  // (m - 1)/2 · 2^-149
    EXPECT_EQ(mirel_cyl_bessel_jf(1, x), below) << std::hexfloat << x;
    EXPECT_EQ(mirel_cyl_bessel_jf(1, -x), -below) << std::hexfloat << x;
    EXPECT_EQ(mirel_cyl_bessel_jf(-1, x), -below) << std::hexfloat << x;
  }
}

// I1(x) = x/2 + x³/16 + ...: at the same midpoints the true value lies just
// above, so the result is the float above in magnitude (I_-1 = I_1, I1 odd),
// with the report of a subnormal result.
TEST(BesselJyFixedRounding, I1SubnormalMidpoints) {
  for (std::uint32_t m : {1u, 3u, 5u, 0x2ab3u, 0x7fffffu, 0x800001u, 0xabcdefu}) {
    const float x = from_bits(m);
    const float above = from_bits(m / 2 + 1);  // (m + 1)/2 · 2^-149
    for (const float order : {1.0f, -1.0f}) {
      errno = errno_sentinel;
      EXPECT_EQ(mirel_cyl_bessel_if(order, x), above) << std::hexfloat << x;
      EXPECT_EQ(errno, ERANGE);
      EXPECT_EQ(mirel_cyl_bessel_if(order, -x), -above) << std::hexfloat << x;
    }
  }
}

}  // namespace
