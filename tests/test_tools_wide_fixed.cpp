// The 320-bit fixed point of tools/wide_fixed.hpp against constants from
// mpmath (pi = 4 atan 1, sqrt 2, 1/(2 pi)), and its reduction to turns
// against the float argument reduction of tools/double_double.hpp, an
// independent one (Payne and Hanek's, over the bits of 2/pi).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "tools/double_double.hpp"
#include "tools/wide_fixed.hpp"

namespace {

namespace tools = mirel::math::tools;
using tools::wide_fixed;

// |a - b| in units of 2^-320 (the difference must be below 2^64 of them).
std::uint64_t distance(const wide_fixed& a, const wide_fixed& b) {
  const wide_fixed d = a - b;
  const wide_fixed e = b - a;
  const wide_fixed& small = d.limb[5] == 0 ? d : e;
  for (int k = 1; k < wide_fixed::limbs; ++k) EXPECT_EQ(small.limb[k], 0u);
  return small.limb[0];
}

// Limbs least significant first; pi and sqrt 2 to 320 bits (mpmath, truncated).
constexpr wide_fixed pi = {
    {0x452821e638d01377, 0x082efa98ec4e6c89, 0xa4093822299f31d0, 0x13198a2e03707344, 0x243f6a8885a308d3, 3}};
constexpr wide_fixed sqrt_two = {
    {0x95f9060875714587, 0xda2f590b0667322a, 0x3adec17512775099, 0xb2fb1366ea957d3e, 0x6a09e667f3bcc908, 1}};

TEST(WideFixed, FunctionsAgreeWithHighPrecisionConstants) {
  const wide_fixed one = tools::wide_from_scaled(1, 0);
  // atan 1 = pi/4 runs the three halvings and the series to its end.
  EXPECT_LE(distance(tools::wide_mul_small(tools::wide_atan(one), 4), pi), 1u << 12);
  EXPECT_LE(distance(tools::wide_sqrt(tools::wide_from_scaled(2, 0)), sqrt_two), 16u);
  // 1/(pi/2) times 1/(2 pi) times pi^2: 1; and the reciprocal of 3 times 3.
  const wide_fixed half_pi = tools::wide_div_small(pi, 2);
  EXPECT_LE(distance(tools::wide_reciprocal(half_pi) * tools::wide_inverse_two_pi * pi * pi, one), 64u);
  EXPECT_LE(distance(tools::wide_mul_small(tools::wide_reciprocal(tools::wide_from_scaled(3, 0)), 3), one), 8u);
  // A small argument and 0: atan s = s - s^3/3 + ..., atan 0 = 0.
  const wide_fixed tiny = tools::wide_from_scaled(1, -100);
  const wide_fixed cube_third = tools::wide_div_small(tools::wide_from_scaled(1, -300), 3);
  EXPECT_LE(distance(tools::wide_atan(tiny), tiny - cube_third), 8u);
  EXPECT_TRUE(tools::wide_is_zero(tools::wide_atan(tools::wide_zero())));
  // m 2^e is placed exactly, and the part below 2^-320 dropped.
  EXPECT_EQ(tools::wide_from_scaled(3, -319).limb[0], 6u);
  EXPECT_EQ(tools::wide_from_scaled(3, -321).limb[0], 1u);
  EXPECT_EQ(tools::wide_from_double(0x1.8p+62).limb[5], std::uint64_t(3) << 61);
}

// frac(x/(2 pi)) from wide_turns against the quadrant and remainder of the
// reduction against pi/2, for floats from 1 to the largest: the two agree to
// far below the 2^-64 turns the phases need.
TEST(WideFixed, TurnsAgreeWithThePayneHanekReduction) {
  for (float x : {1.0f, 3.0f, 1e4f, 0x1.921fb6p+1f, 1.7179869e10f, 1e20f, 0x1.9p+70f, 1e30f, 0x1p+127f,
                  3.4028235e38f}) {
    int exponent = 0;
    const auto m = static_cast<std::uint64_t>(std::ldexp(std::frexp(x, &exponent), 24));
    const tools::wide_word turns = tools::wide_turns(tools::wide_inverse_two_pi, m, exponent - 24);
    const tools::reduced_argument r = tools::reduce_half_pi_multiple(x, 0);
    // x/(2 pi) = (quadrant + r/(pi/2))/4 modulo 1.
    constexpr tools::double_double two_over_pi = {0.6366197723675814, -3.935735335036497e-17};
    const tools::double_double quarter_turns = r.r * two_over_pi;  // in (-1/2, 1/2)
    const long double expected = (r.quadrant + static_cast<long double>(quarter_turns.hi) + quarter_turns.lo) / 4;
    long double got = std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(turns >> 64)), -64);
    long double want = expected - std::floor(expected);
    if (got - want > 0.5L) got -= 1;
    if (want - got > 0.5L) want -= 1;
    EXPECT_LT(std::fabs(got - want), 0x1p-60L) << x;
  }
}

}  // namespace
