// Legendre polynomials, associated Legendre functions and spherical Legendre
// functions: accuracy against mpmath (exact rational polynomial parts), the
// workers in their own precision, negative degrees and orders reached through
// the unsigned arguments, the sign conventions and the errno outcomes.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "mirel.h"
#include "policies/policy.hpp"
#include "polynomials/legendre.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"

namespace {

using mirel::test::accuracy;
using mirel::test::errno_sentinel;
using mirel::test::load_reference;
using mirel::test::reference_case;
using mirel::test::same_value;
using mirel::test::with_sentinel;

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Integer argument i of a reference case (degrees and orders are stored in
// decimal, so the conversion is exact).
std::int64_t integer(const reference_case& c, std::size_t i) {
  return static_cast<std::int64_t>(c.args[i]);
}

std::string describe(const reference_case& c) {
  std::string s;
  for (long double a : c.args) s += std::to_string(static_cast<double>(a)) + " ";
  return s;
}

struct accuracy_table {
  const char* data;   // tests/data file
  double bound_ulp;   // largest float error allowed
  std::function<float(const reference_case&)> eval;
};

// Measures eval over a reference table in ulps of T, holds every case to the
// bound and prints the summary line (the source of the README figures).
template <class T, class F>
accuracy measure(const char* data, const std::string& label, double bound_ulp, F eval) {
  accuracy acc;
  for (const auto& c : load_reference(data)) {
    const T v = static_cast<T>(eval(c));
    acc.add(v, c, describe(c));
    EXPECT_LE(mirel::test::ulp_error(v, c.hi, c.lo), bound_ulp) << label << " line " << c.line;
  }
  EXPECT_GT(acc.cases, 0u) << data;
  std::cout << acc.summary(label) << "\n";
  return acc;
}

void PrintTo(const accuracy_table& t, std::ostream* os) { *os << t.data; }

class LegendreAccuracy : public ::testing::TestWithParam<accuracy_table> {};

TEST_P(LegendreAccuracy, FloatUlpsAgainstMpmath) {
  const auto& t = GetParam();
  measure<float>(t.data, t.data, t.bound_ulp, t.eval);
}

// Degrees and orders as the exported functions take them: a negative order
// of a table is passed as its unsigned 32-bit pattern.
unsigned as_unsigned(std::int64_t v) { return static_cast<unsigned>(v); }

const auto legendre = [](const reference_case& c) {
  return mirel_legendref(as_unsigned(integer(c, 0)), static_cast<float>(c.args[1]));
};
const auto assoc_legendre = [](const reference_case& c) {
  return mirel_assoc_legendref(as_unsigned(integer(c, 0)), as_unsigned(integer(c, 1)),
                               static_cast<float>(c.args[2]));
};
const auto sph_legendre = [](const reference_case& c) {
  return mirel_sph_legendref(as_unsigned(integer(c, 0)), as_unsigned(integer(c, 1)),
                             static_cast<float>(c.args[2]));
};

INSTANTIATE_TEST_SUITE_P(
    Tables, LegendreAccuracy,
    // The double recurrence leaves the float result correctly rounded away
    // from the zeros of P_l; next to a zero the result is small against the
    // terms that cancel in it.
    ::testing::Values(accuracy_table{"legendre", 0.501, legendre},
                      accuracy_table{"legendre_zeros", 1.0, legendre},
                      accuracy_table{"assoc_legendre", 0.501, assoc_legendre},
                      accuracy_table{"assoc_legendre_zeros", 1.0, assoc_legendre},
                      accuracy_table{"assoc_legendre_negative", 0.501, assoc_legendre},
                      accuracy_table{"sph_legendre", 0.501, sph_legendre},
                      accuracy_table{"sph_legendre_high_order", 0.501, sph_legendre},
                      // Orders above 16,700 and degrees above 31,600, where
                      // sin(theta)^m falls below even the long double range.
                      accuracy_table{"sph_legendre_very_high_order", 0.501, sph_legendre}),
    [](const ::testing::TestParamInfo<accuracy_table>& p) { return std::string(p.param.data); });

// Every float result of P_l and of the spherical function is the float
// nearest to the reference: on the tables above and on arguments the double
// recurrences misrounded (next to zeros, next to x = 1 at high degree, tiny x
// whose value lies on a float midpoint to 53 bits, small theta at degrees of
// 10^4, where cos theta rounded to double was 9.4 ulps off).
TEST(LegendreRounding, EveryTableCorrectlyRounded) {
  struct table {
    const char* data;
    std::function<float(const reference_case&)> eval;
  };
  for (const table& t : {table{"legendre", legendre}, table{"legendre_zeros", legendre},
                         table{"legendre_hard", legendre}, table{"sph_legendre", sph_legendre},
                         table{"sph_legendre_high_order", sph_legendre},
                         table{"sph_legendre_very_high_order", sph_legendre},
                         table{"sph_legendre_hard", sph_legendre},
                         table{"legendre_large_degree", legendre},
                         table{"assoc_legendre_large_degree", assoc_legendre},
                         table{"assoc_legendre_large_negative", assoc_legendre},
                         table{"sph_legendre_large_degree", sph_legendre},
                         table{"legendre_large_degree_hard", legendre},
                         table{"assoc_legendre_large_degree_hard", assoc_legendre},
                         table{"assoc_legendre_large_degree_tiny", assoc_legendre},
                         table{"sph_legendre_large_degree_hard", sph_legendre},
                         table{"legendre_near_pole", legendre},
                         table{"legendre_near_pole_hard", legendre},
                         table{"assoc_legendre_near_pole", assoc_legendre},
                         table{"assoc_legendre_near_pole_hard", assoc_legendre},
                         table{"sph_legendre_near_pole", sph_legendre},
                         table{"sph_legendre_near_pole_hard", sph_legendre},
                         table{"sph_legendre_stieltjes_reach", sph_legendre},
                         table{"sph_legendre_by_order", sph_legendre},
                         table{"assoc_legendre_by_order", assoc_legendre},
                         table{"sph_legendre_large_order", sph_legendre},
                         table{"assoc_legendre_large_order", assoc_legendre},
                         table{"assoc_legendre_beyond_turning", assoc_legendre},
                         table{"sph_legendre_pole_high_order", sph_legendre},
                         table{"sph_legendre_beyond_turning", sph_legendre},
                         table{"sph_legendre_beside_degree", sph_legendre},
                         table{"sph_legendre_turning_point", sph_legendre},
                         table{"assoc_legendre_beside_degree", assoc_legendre},
                         table{"assoc_legendre", assoc_legendre},
                         table{"assoc_legendre_zeros", assoc_legendre},
                         table{"assoc_legendre_negative", assoc_legendre},
                         table{"assoc_legendre_hard", assoc_legendre},
                         table{"assoc_legendre_near_one", assoc_legendre},
                         table{"assoc_legendre_beyond_double", assoc_legendre},
                         table{"assoc_legendre_below_long_double", assoc_legendre}}) {
    accuracy acc;
    for (const auto& c : load_reference(t.data)) {
      const float v = t.eval(c);
      acc.add(v, c, describe(c));
      // == : the sign of an exact zero is the business of the edge cases.
      EXPECT_EQ(mirel::test::correctly_rounded<float>(c.hi, c.lo), v)
          << t.data << " line " << c.line << ": " << describe(c);
    }
    EXPECT_GT(acc.cases, 0u) << t.data;
    std::cout << acc.summary(std::string(t.data) + " (correctly rounded)") << "\n";
  }
}

// Degrees up to 2^31 - 1 (P_l, P_l^m) and 2^32 - 1 (the spherical function)
// take Stieltjes' series where l sin(theta) is large, not billions of steps
// of the recurrence (the tables above hold their values).
TEST(LegendreRounding, LargeDegreesReturnPromptly) {
  const auto start = std::chrono::steady_clock::now();
  const float p = mirel_legendref(2147483647u, 0.5f);
  const float y = mirel_sph_legendref(4294967295u, 3u, 0.5f);
  const float q = mirel_sph_legendref(4294967295u, 1u, 1.0f);
  const float r = mirel_assoc_legendref(2147483647u, 3u, 0.5f);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::milliseconds(50));
  EXPECT_TRUE(std::isfinite(p) && std::isfinite(y) && std::isfinite(q) && std::isfinite(r));
  EXPECT_LT(std::fabs(p), 1e-4f);
}

// Next to the poles and at the highest orders, where the recurrences took
// as many steps as the degree or the order (up to seconds): each value at
// once, with its outcome.
TEST(LegendreRounding, PolesAndHighestOrdersReturnPromptly) {
  constexpr long double four_pi = 12.5663706143591729538505735331180115L;
  const auto start = std::chrono::steady_clock::now();
  // lθ far below 2^-52: the pole's value sqrt((2l + 1)/(4 pi)) for order 0,
  // and for order 1 its leading term sqrt((2l + 1)/(4 pi) l (l + 1)) θ/2.
  const auto pole = with_sentinel([] { return mirel_sph_legendref(4294967295u, 0, 0x1p-149f); });
  const auto first = with_sentinel([] { return mirel_sph_legendref(2147483647u, 1, 1e-30f); });
  const long double l = 2147483647.0L;
  const float first_expected = static_cast<float>(
      std::sqrt((2 * l + 1) / four_pi * l * (l + 1)) / 2 * static_cast<long double>(1e-30f));
  // θ = 0 for an even order, x = +-1 for any order: exact zeros.
  const auto theta_zero = with_sentinel([] { return mirel_sph_legendref(4294967295u, 2, 0.0f); });
  const auto at_one = with_sentinel([] { return mirel_assoc_legendref(2147483647u, 5, 1.0f); });
  // Order 0 is P_l; order -1 is -P_l^1 / (l (l + 1)) (Stieltjes' series).
  const float order_zero = mirel_assoc_legendref(2147483647u, 0, 0.5f);
  const float order_one = mirel_assoc_legendref(2147483647u, 1, 0.5f);
  const auto order_minus_one =
      with_sentinel([] { return mirel_assoc_legendref(2147483647u, 0u - 1u, 0.5f); });
  // The highest order far outside the float range: (2m - 1)!! (3/4)^(m/2)
  // overflows, its spherical counterpart about 0.84^m underflows.
  const auto highest = with_sentinel([] { return mirel_assoc_legendref(1048577u, 1048577u, 0.5f); });
  const auto highest_sph = with_sentinel([] { return mirel_sph_legendref(1048577u, 1048577u, 1.0f); });
  // P_16385 next to 1, where the double recurrence left two floats possible.
  const float near_one = mirel_legendref(16385u, 0x1.fffffep-1f);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::milliseconds(20));

  EXPECT_TRUE(same_value(mirel_sph_legendref(4294967295u, 0, 0.0f), pole.value));
  EXPECT_EQ(errno_sentinel, pole.error);
  EXPECT_TRUE(same_value(first_expected, first.value));
  EXPECT_EQ(errno_sentinel, first.error);
  EXPECT_TRUE(same_value(0.0f, theta_zero.value));
  EXPECT_EQ(errno_sentinel, theta_zero.error);
  EXPECT_TRUE(same_value(-0.0f, at_one.value));  // odd m: -0, as the recurrence gave it
  EXPECT_EQ(errno_sentinel, at_one.error);
  EXPECT_TRUE(same_value(mirel_legendref(2147483647u, 0.5f), order_zero));
  EXPECT_NEAR(-order_one / (l * (l + 1)), order_minus_one.value,
              std::fabs(order_minus_one.value) * 1.2e-7f);
  EXPECT_EQ(errno_sentinel, order_minus_one.error);
  EXPECT_TRUE(same_value(inf, highest.value));
  EXPECT_EQ(ERANGE, highest.error);
  EXPECT_TRUE(same_value(0.0f, highest_sph.value));
  EXPECT_EQ(ERANGE, highest_sph.error);
  EXPECT_TRUE(std::isfinite(near_one));
}

// Negative orders at high degree whose values lie next to the least
// subnormal, odd functions at tiny x and values next to the poles, where
// no bound decided and the recurrence in the degree ran
// (1.0 s for the first, 66 ms for the second): 0.17 and 0.25 of 2^-149
// (+0 with ERANGE) and -1.14 of it (mpmath, Stieltjes' series at 320 and
// 448 bits, tools/reference/legendre.py), each at once.
TEST(LegendreRounding, SubnormalsAndTinyArgumentsReturnPromptly) {
  const auto start = std::chrono::steady_clock::now();
  const auto below = with_sentinel([] { return mirel_assoc_legendref(160000000u, 0u - 5u, 0.3f); });
  const auto below_too =
      with_sentinel([] { return mirel_assoc_legendref(9555648u, 0u - 6u, 0x1.c1ef26p-1f); });
  const auto least =
      with_sentinel([] { return mirel_assoc_legendref(120000000u, 0u - 5u, -0.7f); });
  // An odd P_l^m at tiny x, x P_l^m'(0) (12.7 s before; the table
  // assoc_legendre_large_degree_tiny holds such values).
  const auto tiny = with_sentinel([] { return mirel_assoc_legendref(2147483647u, 2u, 1e-40f); });
  // The spherical function next to the poles where the first bound of the
  // series about the pole left two floats (4.5 s and 0.2 s before, and 6 %
  // and 0.1 % off; the table sph_legendre_near_pole_hard).
  const auto pole = with_sentinel([] { return mirel_sph_legendref(422104375u, 0, 0x1.57af68p-24f); });
  const auto far_pole = with_sentinel([] { return mirel_sph_legendref(12156254u, 2, 0x1.921f9ep+1f); });
  // Orders above 150 at tiny x, beyond the float range whatever the float x
  // (seconds before, by the recurrence in the degree): the size and sign of
  // the leading Taylor term, P_n^m(0) or x P_n^m'(0) (degree 2147483649
  // reads as 2147483646, where l + m is odd and x < 0 gives -inf).
  struct beyond_case {
    unsigned l, m;
    float x, expected;
  };
  const beyond_case beyond[] = {{2147483646u, 167u, 1e-33f, -inf},      {2147483649u, 31201u, -0x1p-149f, -inf},
                                {3717347289u, 1025u, -0x1.3e6b3ep-106f, -inf}, {10000000u, 151u, 1e-33f, inf},
                                {10000000u, 151u, -1e-33f, -inf},       {10000000u, 167u, 1e-31f, inf}};
  std::vector<mirel::test::outcome<float>> beyond_outcomes;
  for (const beyond_case& c : beyond) {
    beyond_outcomes.push_back(with_sentinel([&] { return mirel_assoc_legendref(c.l, c.m, c.x); }));
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::milliseconds(20));
  for (std::size_t i = 0; i < beyond_outcomes.size(); ++i) {
    EXPECT_TRUE(same_value(beyond[i].expected, beyond_outcomes[i].value)) << i;
    EXPECT_EQ(ERANGE, beyond_outcomes[i].error) << i;
  }
  EXPECT_TRUE(same_value(0.0f, below.value));
  EXPECT_EQ(ERANGE, below.error);
  EXPECT_TRUE(same_value(0.0f, below_too.value));
  EXPECT_EQ(ERANGE, below_too.error);
  EXPECT_TRUE(same_value(-0x1p-149f, least.value));
  EXPECT_EQ(ERANGE, least.error);
  EXPECT_TRUE(std::isfinite(tiny.value) && tiny.value != 0);
  EXPECT_EQ(errno_sentinel, tiny.error);
  for (const auto& o : {pole, far_pole}) {
    EXPECT_TRUE(std::isfinite(o.value) && o.value != 0);
    EXPECT_EQ(errno_sentinel, o.error);
  }
}

// High orders at high degrees, where the recurrence in the degree took
// from 10 ms to minutes: the recurrence in the order (orders to 4096), the
// uniform form inside the turning point and its size beyond it (the tables
// sph_legendre_by_order, sph_legendre_large_order and their associated
// counterparts hold the values).
TEST(LegendreRounding, HighOrdersAtHighDegreesReturnPromptly) {
  const auto start = std::chrono::steady_clock::now();
  const auto by_order = with_sentinel([] { return mirel_sph_legendref(10000000u, 20u, 1e-5f); });
  const auto order_1025 = with_sentinel([] { return mirel_sph_legendref(1048577u, 1025u, 0.5f); });
  const auto assoc_1025 =
      with_sentinel([] { return mirel_assoc_legendref(1048577u, 1025u, 0x1.ff7ceep-1f); });
  const auto inside = with_sentinel([] { return mirel_sph_legendref(2147483647u, 1048577u, 0.5f); });
  const auto largest = with_sentinel([] { return mirel_sph_legendref(4294967295u, 2147483647u, 1.0f); });
  // sin(0.5) < (2^31 - 1)/(2^32 - 1/2): beyond the turning point, some
  // 2^-10^7 of the float range.
  const auto beyond = with_sentinel([] { return mirel_sph_legendref(4294967295u, 2147483647u, 0.5f); });
  // P_l^m itself about l^m times the spherical function: +infinity, and
  // its negative order (l - m)!/(l + m)! P_l^m an underflow.
  const auto assoc_large = with_sentinel([] { return mirel_assoc_legendref(2147483647u, 1048577u, 0.0f); });
  const auto assoc_negative =
      with_sentinel([] { return mirel_assoc_legendref(2147483647u, 0u - 1048577u, 0.5f); });
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::milliseconds(20));

  for (const auto& o : {by_order, order_1025, inside, largest}) {
    EXPECT_TRUE(std::isfinite(o.value) && o.value != 0);
    EXPECT_EQ(errno_sentinel, o.error);
  }
  // (2l)^1025 (1 - x^2)^512 and more, negative there (as the recurrence in
  // the degree finds it).
  EXPECT_TRUE(same_value(-inf, assoc_1025.value));
  EXPECT_EQ(ERANGE, assoc_1025.error);
  EXPECT_TRUE(same_value(0.0f, beyond.value));
  EXPECT_EQ(ERANGE, beyond.error);
  // (l - m)/2 = 1073217535 is odd: P_l^m(0) < 0.
  EXPECT_TRUE(same_value(-inf, assoc_large.value));
  EXPECT_EQ(ERANGE, assoc_large.error);
  EXPECT_EQ(0.0f, assoc_negative.value);
  EXPECT_EQ(ERANGE, assoc_negative.error);
}

// Next to the turning point in the order and beside the degree, where the
// recurrences took from 0.3 ms (orders 4097 to 16384) to seconds (the
// recurrence in the degree above that): the Airy form and the recurrence
// downward from the highest order, each a few microseconds to some tens
// (the tables sph_legendre_turning_point and sph_legendre_beside_degree
// hold their values).
TEST(LegendreRounding, TurningPointAndBesideTheDegreeReturnPromptly) {
  const auto start = std::chrono::steady_clock::now();
  const auto turning = with_sentinel([] { return mirel_sph_legendref(913351u, 508501u, 0x1.468522p+1f); });
  const auto turning_assoc =
      with_sentinel([] { return mirel_assoc_legendref(2041554u, 59653u, -0x1.ffc57cp-1f); });
  const auto order_16000 = with_sentinel([] { return mirel_sph_legendref(1000000u, 16000u, 0x1.07bc82p-6f); });
  const auto huge = with_sentinel([] { return mirel_sph_legendref(1024525789u, 64600266u, 0x1.026666p-4f); });
  const auto beyond = with_sentinel([] { return mirel_sph_legendref(12370289u, 1763449u, 0x1.2482a6p-3f); });
  const auto beside = with_sentinel([] { return mirel_sph_legendref(1109178265u, 1109176556u, 0x1.921fb6p+0f); });
  // Between the two turning points next to the equator, 70000 below the
  // degree: 33 s before, now about 1 ms.
  const auto between = with_sentinel([] { return mirel_sph_legendref(2147483647u, 2147413647u, 0x1.911722p+0f); });
  const auto beside_assoc =
      with_sentinel([] { return mirel_assoc_legendref(1109178265u, 1109176556u, 0x1.1a6264p-54f); });
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::milliseconds(20));
  for (const auto& o : {turning, order_16000, beside, between}) {
    EXPECT_TRUE(std::isfinite(o.value) && o.value != 0);
    EXPECT_EQ(errno_sentinel, o.error);
  }
  // Beyond the turning point: a subnormal value and one below the float
  // range, both with ERANGE.
  EXPECT_TRUE(beyond.value > 0 && beyond.value < 1e-30f);
  EXPECT_EQ(ERANGE, beyond.error);
  EXPECT_TRUE(same_value(0.0f, huge.value));
  EXPECT_EQ(ERANGE, huge.error);
  // P_l^m itself is about l^m times the spherical function: beyond the range.
  EXPECT_TRUE(std::isinf(turning_assoc.value));
  EXPECT_EQ(ERANGE, turning_assoc.error);
  EXPECT_TRUE(std::isinf(beside_assoc.value));
  EXPECT_EQ(ERANGE, beside_assoc.error);
}

// The error bounds of the recurrence in the order (upward, and Miller's
// beyond the turning point) and of the uniform form hold on their tables:
// in long double, before the rounding test.
TEST(LegendreWorkers, LargeDegreeBoundsHoldOnTheTables) {
  for (const char* data :
       {"sph_legendre_by_order", "sph_legendre_large_order", "sph_legendre_beyond_turning",
        "sph_legendre_beside_degree", "sph_legendre_turning_point"}) {
    double largest_ratio = 0;
    std::size_t bounded = 0;
    for (const auto& c : load_reference(data)) {
      const std::int64_t n = integer(c, 0);
      const std::int64_t m = integer(c, 1);
      const auto theta = static_cast<float>(c.args[2]);
      long double value = 0;
      long double error = 0;
      if (!mirel::math::detail::normalised_legendre_large_degree(n, m, theta, value, error) ||
          error == 0) {
        continue;
      }
      // The table holds the spherical function: sin(theta)^m carries the sign.
      if ((m & 1) && std::sin(static_cast<long double>(theta)) < 0) value = -value;
      const long double actual = std::fabs(value - (c.hi + c.lo));
      EXPECT_LE(actual, error) << data << " line " << c.line << ": " << describe(c);
      largest_ratio = std::fmax(largest_ratio, static_cast<double>(actual / error));
      ++bounded;
    }
    EXPECT_GT(bounded, 0u) << data;
    std::cout << data << ": " << bounded << " bounded values, largest error " << largest_ratio
              << " of its bound\n";
  }
}

// The Airy form's bound, measured rather than proved, against the
// recurrences in the order with their own bounds, off the table: random
// degrees 10^4 to 4 10^9, orders 4097 to 16384 and angles next to the
// turning point on either side and on either half; every other case with
// m/n from 1/2 to 4/5 and farther from the turning point, where the form
// gives way first.
TEST(LegendreWorkers, AiryFormAgreesWithTheRecurrencesInTheOrder) {
  using mirel::math::tools::double_double;
  namespace d = mirel::math::detail;
  std::mt19937_64 rng(23);
  std::uniform_real_distribution<double> unit(0, 1);
  std::size_t checked = 0;
  for (int i = 0; i < 1500; ++i) {
    const auto m = static_cast<std::int64_t>(4097 + unit(rng) * (16384 - 4097));
    const bool wide = i & 1;
    const auto n = wide ? static_cast<std::int64_t>(m * (1.25 + 0.75 * unit(rng)))
                        : static_cast<std::int64_t>(std::exp(std::log(1e4) + unit(rng) * std::log(4e5)));
    double r = wide ? std::exp(std::log(1e-3) + unit(rng) * std::log(300.0))
                    : std::exp(std::log(1e-7) + unit(rng) * std::log(3e6));
    if (unit(rng) < 0.4) r = -r / 30;
    auto theta = static_cast<float>(std::asin(std::fmin(1.0, m / (n + 0.5) * (1 + r))));
    if (unit(rng) < 0.5) theta = static_cast<float>(3.141592653589793 - theta);
    if (m > n - 4096) continue;
    double_double sine{0, 0};
    double_double cosine{0, 0};
    d::sin_cos_of_float(theta, sine, cosine);
    long double airy = 0;
    long double airy_error = 0;
    if (!d::normalised_legendre_airy(n, m, cosine.hi < 0 ? -cosine : cosine, sine, airy, airy_error)) continue;
    if (cosine.hi < 0 && ((n + m) & 1)) airy = -airy;
    const double_double folded{theta, 0};  // theta in (0, pi) here
    const d::pole_angle angle = d::pole_angle_of_float(theta);
    long double value = 0;
    long double error = 0;
    if (!d::normalised_legendre_large_degree_by_order(n, m, angle, folded, cosine, sine, value, error) &&
        !d::normalised_legendre_large_degree_by_order(n, m, angle, folded, cosine, sine, value, error, true)) {
      continue;
    }
    EXPECT_LE(std::fabs(airy - value), airy_error + error) << n << " " << m << " " << theta;
    ++checked;
  }
  EXPECT_GT(checked, 1000u);
}

// Ai and Ai' of the Airy form, from the Taylor table (|x| <= 20) and the
// asymptotic series beyond, within 2^-50 of their envelope (times |x|^(1/2)
// for Ai').
TEST(LegendreWorkers, AiryFunctionsOfTheTurningPointForm) {
  std::size_t checked = 0;
  for (const auto& c : load_reference("legendre_airy")) {
    const long double x = c.args[0];
    const long double xi_wide = 2 * std::fabs(x) * std::sqrt(std::fabs(x)) / 3;
    const double xi_hi = static_cast<double>(xi_wide);
    const auto w = mirel::math::detail::airy_for_legendre(
        x, {xi_hi, static_cast<double>(xi_wide - xi_hi)});
    const bool derivative = c.args[1] != 0;
    const long double scale = w.envelope * (derivative ? std::sqrt(std::fmax(1.0L, std::fabs(x))) : 1);
    EXPECT_LE(std::fabs((derivative ? w.ai1 : w.ai) - (c.hi + c.lo)), 0x1p-50L * scale)
        << "line " << c.line << ": " << describe(c);
    ++checked;
  }
  EXPECT_EQ(checked, 48u);
}

// The Airy form next to the turning point in the order holds its bound on
// its table by itself (not only where the dispatch chose it), and the
// recurrence downward from the highest order holds its bound beside the
// degree: both in long double, before the rounding test.
TEST(LegendreWorkers, TurningPointAndHighestOrderBoundsHold) {
  using mirel::math::tools::double_double;
  struct form {
    const char* data;
    bool airy;
  };
  for (const form& f : {form{"sph_legendre_turning_point", true}, form{"sph_legendre_beside_degree", false}}) {
    double largest_ratio = 0;
    std::size_t bounded = 0;
    for (const auto& c : load_reference(f.data)) {
      const std::int64_t n = integer(c, 0);
      const std::int64_t m = integer(c, 1);
      const auto theta = static_cast<float>(c.args[2]);
      double_double sine{0, 0};
      double_double cosine{0, 0};
      mirel::math::detail::sin_cos_of_float(theta, sine, cosine);
      // The table holds the spherical function: sin(theta)^m carries the
      // sign, and the far half is (-1)^(n+m) the near one.
      long double sign = (m & 1) && sine.hi < 0 ? -1 : 1;
      if (sine.hi < 0) sine = -sine;
      if (f.airy && cosine.hi < 0) {
        cosine = -cosine;
        if ((n + m) & 1) sign = -sign;
      }
      long double value = 0;
      long double error = 0;
      long exponent = 0;
      const bool ok =
          f.airy ? mirel::math::detail::normalised_legendre_airy(n, m, cosine, sine, value, error)
                 : mirel::math::detail::normalised_legendre_from_highest_order(n, m, cosine, sine, value,
                                                                               error, exponent);
      if (!ok) continue;
      value = std::ldexp(value, static_cast<int>(exponent));
      error = std::ldexp(error, static_cast<int>(exponent));
      const long double actual = std::fabs(sign * value - (c.hi + c.lo));
      EXPECT_LE(actual, error) << f.data << " line " << c.line << ": " << describe(c);
      largest_ratio = std::fmax(largest_ratio, static_cast<double>(actual / error));
      ++bounded;
    }
    EXPECT_GT(bounded, 100u) << f.data;
    std::cout << f.data << ": " << bounded << " values by the form itself, largest error "
              << largest_ratio << " of its bound\n";
  }
}

// The accurate paths behind the first evaluations of Stieltjes' series
// (legendre_stieltjes.hpp) and of the series about the pole
// (pole_series_accurate): on the large-degree tables (degrees 10^3
// to 4294967295, values within 10^-6 of a float ulp of a midpoint, the
// angles where Stieltjes' series just reaches, and next to +-1, with the
// two calls there whose first bound left two floats) each value lies
// within its bound of the reference, the bound is far below a float ulp
// (about 2^-98 of the amplitude), and it decides every float. The first
// evaluations' bounds are about 2^-60 and, next to the poles, up to 2^-35.
TEST(LegendreRounding, AccuratePathsHoldTheirBounds) {
  using mirel::math::tools::double_double;
  namespace detail = mirel::math::detail;
  struct table {
    const char* data;
    int kind;  // 0: P_l, 1: P_l^m, 2: spherical, 3: P_l next to +-1, 4: spherical
               // and 5: P_l^m there
  };
  for (const table& t : {table{"legendre_large_degree", 0}, table{"legendre_large_degree_hard", 0},
                         table{"assoc_legendre_large_degree", 1},
                         table{"assoc_legendre_large_negative", 1},
                         table{"assoc_legendre_large_degree_hard", 1},
                         table{"assoc_legendre_large_degree_tiny", 1},
                         table{"sph_legendre_large_degree", 2},
                         table{"sph_legendre_large_degree_hard", 2},
                         table{"sph_legendre_stieltjes_reach", 2},
                         table{"legendre_near_pole", 3}, table{"legendre_near_pole_hard", 3},
                         table{"sph_legendre_near_pole", 4},
                         table{"sph_legendre_near_pole_hard", 4},
                         table{"assoc_legendre_near_pole", 5},
                         table{"assoc_legendre_near_pole_hard", 5}}) {
    double largest_ratio = 0;
    double largest_relative = 0;
    std::size_t bounded = 0;
    for (const auto& c : load_reference(t.data)) {
      const std::int64_t n = integer(c, 0);
      const bool degree_only = t.kind == 0 || t.kind == 3;
      const std::int64_t m = degree_only ? 0 : integer(c, 1);
      const auto arg = static_cast<float>(c.args[degree_only ? 1 : 2]);
      const long double reference = c.hi + c.lo;
      double_double value{0, 0};
      double error = 0;
      if (t.kind == 3) {
        if (!detail::legendre_near_pole_accurate(n, arg, value, error)) continue;
      } else if (t.kind == 0) {
        if (!detail::legendre_p_large_degree_accurate(n, arg, value, error)) continue;
      } else if (t.kind == 2) {
        if (!detail::sph_legendre_stieltjes_accurate(n, m, arg, value, error)) continue;
        if ((m & 1) && std::sin(static_cast<long double>(arg)) < 0) value = -value;
      } else {
        double result = 0;
        if (t.kind == 4) {
          const bool negate = (m & 1) && std::sin(static_cast<long double>(arg)) < 0;
          if (!detail::sph_legendre_near_pole_accurate(n, m, negate, arg, result)) continue;
        } else if (t.kind == 5) {
          if (!detail::assoc_legendre_near_pole_accurate(n, m, arg, result)) continue;
        } else if (!detail::assoc_legendre_large_degree_accurate(n, m, arg, result)) {
          continue;
        }
        EXPECT_EQ(mirel::test::correctly_rounded<float>(c.hi, c.lo), static_cast<float>(result))
            << t.data << " line " << c.line << ": " << describe(c);
        ++bounded;
        continue;
      }
      // Each difference is exact or nearly (the two values agree to far more
      // than 64 bits): the error to some 2^-120 of the value.
      const long double actual = std::fabs((static_cast<long double>(value.hi) - c.hi) +
                                           (static_cast<long double>(value.lo) - c.lo));
      EXPECT_LE(actual, error) << t.data << " line " << c.line << ": " << describe(c);
      EXPECT_TRUE(mirel::math::tools::double_double_rounds_to_one_float(value, error))
          << t.data << " line " << c.line << ": " << describe(c);
      EXPECT_EQ(mirel::test::correctly_rounded<float>(c.hi, c.lo),
                static_cast<float>(mirel::math::tools::rounding_to_float_as(value)))
          << t.data << " line " << c.line << ": " << describe(c);
      largest_ratio = std::fmax(largest_ratio, static_cast<double>(actual / error));
      largest_relative = std::fmax(largest_relative, error / std::fabs(static_cast<double>(reference)));
      ++bounded;
    }
    EXPECT_GT(bounded, 0u) << t.data;
    if (t.kind == 1 || t.kind >= 4) {
      std::cout << t.data << ": " << bounded << " accurate values, correctly rounded\n";
      continue;
    }
    std::cout << t.data << ": " << bounded << " accurate values, largest error " << largest_ratio
              << " of its bound, largest bound 2^" << std::log2(largest_relative)
              << " of the value\n";
  }
}

// The sign of the exact zero P_l^m(+-1) without the recurrence over zeros
// is the recurrence's: the worker itself at every order up to degree 200.
TEST(LegendreWorkers, ZerosAtThePolesKeepTheRecurrencesSign) {
  const mirel::math::policies::errno_policy pol;
  for (std::int64_t l = 1; l <= 200; ++l) {
    for (std::int64_t k = 1; k <= l; ++k) {
      for (std::int64_t m : {k, -k}) {
        if (mirel::math::detail::negative_order_ratio_below_double(l, m)) continue;
        for (double x : {1.0, -1.0}) {
          const double worker = mirel::math::detail::legendre_p_imp<double>(l, m, x, 0.0, pol);
          ASSERT_TRUE(same_value(worker, mirel::math::detail::assoc_legendre_zero_at_pole(l, m, x)))
              << l << " " << m << " " << x;
        }
      }
    }
  }
}

// The error estimate of the double recurrence bounds its true error, with
// room: next to zeros and next to x = +-1, where the Green's function of the
// recurrence amplifies its rounding errors most.
TEST(LegendreRounding, ErrorEstimateBoundsTheDoubleRecurrence) {
  double largest_ratio = 0;
  for (const char* data : {"legendre", "legendre_zeros", "legendre_hard"}) {
    for (const auto& c : load_reference(data)) {
      const std::int64_t l = integer(c, 0);
      if (l < 2) continue;
      const auto e = mirel::math::detail::legendre_estimated(l, static_cast<double>(c.args[1]));
      const long double err = std::fabs((static_cast<long double>(e.value) - c.hi) - c.lo);
      ASSERT_TRUE(e.finite) << data << " line " << c.line;
      EXPECT_LE(err, static_cast<long double>(e.error)) << data << " line " << c.line;
      if (e.error > 0) largest_ratio = std::fmax(largest_ratio, static_cast<double>(err / e.error));
    }
  }
  std::cout << "largest true error / estimate: " << largest_ratio << "\n";
  EXPECT_LT(largest_ratio, 0.25);
}

// The same for the first pass of the spherical function in double, from
// the double sine and cosine of theta (its value carries no sign rules:
// magnitudes are compared).
TEST(LegendreRounding, ErrorEstimateBoundsTheSphericalFirstPass) {
  double largest_ratio = 0;
  std::size_t estimated = 0;
  for (const char* data : {"sph_legendre", "sph_legendre_hard", "sph_legendre_high_order"}) {
    for (const auto& c : load_reference(data)) {
      const std::int64_t n = integer(c, 0);
      const std::int64_t a = std::abs(integer(c, 1));
      const double theta = static_cast<double>(c.args[2]);
      double value = 0;
      double error = 0;
      if (a > n || n < 1 || std::sin(theta) == 0 ||
          !mirel::math::detail::sph_legendre_first_pass<double>(
              n, a, std::cos(theta), std::fabs(std::sin(theta)), 0x1p-52, value, error)) {
        continue;
      }
      ++estimated;
      const long double err = std::fabs(std::fabs(static_cast<long double>(value)) -
                                        std::fabs(c.hi + c.lo));
      EXPECT_LE(err, static_cast<long double>(error)) << data << " line " << c.line;
      if (error > 0) largest_ratio = std::fmax(largest_ratio, static_cast<double>(err / error));
    }
  }
  std::cout << "spherical first pass: " << estimated << " estimated, largest true error / estimate: "
            << largest_ratio << "\n";
  EXPECT_GT(estimated, 1000u);
  EXPECT_LT(largest_ratio, 0.25);
}

// The tables of P_l^m with orders from 1 to the degree, |x| < 1, where the
// rounding test of the associated function applies.
const std::initializer_list<const char*> associated_tables = {
    "assoc_legendre", "assoc_legendre_zeros", "assoc_legendre_negative", "assoc_legendre_hard",
    "assoc_legendre_near_one", "assoc_legendre_beyond_double"};

bool associated_rounding_applies(const reference_case& c) {
  const std::int64_t l = integer(c, 0);
  const std::int64_t k = std::abs(integer(c, 1));
  return k >= 1 && k <= l && std::fabs(c.args[2]) < 1;
}

// The error estimate of the first passes of P_l^m, in double and in long
// double, bounds their true error with room, the ratio of negative orders
// and the start (2m - 1)!! (1 - x^2)^(m/2) included: next to zeros, next to
// +-1 and on the cases the recurrence without a rounding test misrounded.
// The pass next to +-1 by the series about the pole is checked with them
// (Pass = pole).
enum class pass { recurrence, pole };

template <class T, pass Pass = pass::recurrence>
void check_associated_first_pass(std::size_t least_estimated) {
  double largest_ratio = 0;
  std::size_t estimated = 0;
  for (const char* data : associated_tables) {
    for (const auto& c : load_reference(data)) {
      if (!associated_rounding_applies(c)) continue;
      mirel::math::detail::first_pass<T> r{};
      bool applies = false;
      if constexpr (Pass == pass::pole) {
        applies = mirel::math::detail::assoc_legendre_pole_pass(integer(c, 0), integer(c, 1),
                                                                static_cast<double>(c.args[2]), r);
      } else {
        applies = mirel::math::detail::assoc_legendre_first_pass<T>(integer(c, 0), integer(c, 1),
                                                                   static_cast<T>(c.args[2]), r);
      }
      if (!applies) continue;
      ++estimated;
      // In the scale of the pass: the reference times 2^-exponent.
      const int scale = static_cast<int>(-r.exponent);
      const long double err = std::fabs(
          (static_cast<long double>(r.value) - std::ldexp(c.hi, scale)) - std::ldexp(c.lo, scale));
      const T error = r.error;
      EXPECT_LE(err, static_cast<long double>(error)) << data << " line " << c.line;
      if (error > 0) largest_ratio = std::fmax(largest_ratio, static_cast<double>(err / error));
    }
  }
  std::cout << "associated first pass: " << estimated
            << " estimated, largest true error / estimate: " << largest_ratio << "\n";
  EXPECT_GT(estimated, least_estimated);
  EXPECT_LT(largest_ratio, 0.25);
}

TEST(LegendreRounding, ErrorEstimateBoundsTheAssociatedFirstPass) {
  check_associated_first_pass<double>(2000);
  check_associated_first_pass<long double>(1700);
  check_associated_first_pass<double, pass::pole>(100);
}

// The double-double recurrence behind the first passes is correctly
// rounded on its own (the first passes decide nearly every table case, so
// the exported function rarely reaches it): exact midpoints, values next to
// midpoints at tiny x, negative orders and starts beyond the double range.
TEST(LegendreRounding, AssociatedAccuratePathAlone) {
  accuracy acc;
  for (const char* data : associated_tables) {
    for (const auto& c : load_reference(data)) {
      if (!associated_rounding_applies(c)) continue;
      const double r = mirel::math::detail::assoc_legendre_accurate(
          integer(c, 0), integer(c, 1), static_cast<double>(c.args[2]));
      const float v = static_cast<float>(r);
      acc.add(v, c, describe(c));
      EXPECT_EQ(mirel::test::correctly_rounded<float>(c.hi, c.lo), v)
          << data << " line " << c.line << ": " << describe(c);
    }
  }
  std::cout << acc.summary("associated double-double recurrence") << "\n";
  EXPECT_GT(acc.cases, 2000u);
}

// The bound that decides +-infinity or 0 without a recurrence is never
// wrong: where it decides, the reference lies beyond the float range or
// below half its smallest subnormal. Next to +-1 at high orders it decides
// most such values.
TEST(LegendreRounding, AssociatedRangeBoundIsCertain) {
  std::size_t decided = 0;
  std::size_t outside = 0;
  for (const char* data : {"assoc_legendre", "assoc_legendre_negative", "assoc_legendre_near_one",
                           "assoc_legendre_beyond_double", "assoc_legendre_below_long_double"}) {
    for (const auto& c : load_reference(data)) {
      if (!associated_rounding_applies(c)) continue;
      const long double magnitude = std::fabs(c.hi);
      const bool beyond = magnitude > std::numeric_limits<float>::max();
      const bool below = magnitude < 0x1p-150L;
      if (beyond || below) ++outside;
      double r = 0;
      if (!mirel::math::detail::assoc_legendre_beyond_range(integer(c, 0), integer(c, 1),
                                                            static_cast<double>(c.args[2]), r)) {
        continue;
      }
      ++decided;
      if (std::fabs(r) > 1) {
        EXPECT_TRUE(beyond && (r < 0) == (c.hi < 0)) << data << " line " << c.line;
      } else {
        EXPECT_TRUE(below) << data << " line " << c.line;
      }
    }
  }
  std::cout << "range bound: " << decided << " decided of " << outside << " outside the range\n";
  EXPECT_GT(decided * 10, outside * 8);
}

// The workers in their own precision, where a wrong operation order or a
// coefficient formed in the wrong type shows in the last bits.
TEST(LegendreWorkers, OwnPrecision) {
  using namespace mirel::math;
  const auto promoted = [](const reference_case& c) {
    return legendre_p(integer(c, 0), static_cast<double>(c.args[1]), policies::errno_policy());
  };
  const auto in_double = [](const reference_case& c) {
    return detail::legendre_p_degree_imp<double>(integer(c, 0), static_cast<double>(c.args[1]));
  };
  const auto in_long_double = [](const reference_case& c) {
    return detail::legendre_p_degree_imp<long double>(integer(c, 0), c.args[1]);
  };
  // The double instance runs in long double, so it comes out all but
  // correctly rounded in double, where the recurrence run in double itself
  // loses about 11 bits next to the zeros of P_l that the grid happens to hit.
  measure<double>("legendre", "legendre, legendre_p<double>", 1.0, promoted);
  measure<double>("legendre", "legendre, recurrence in double", 2500, in_double);
  measure<long double>("legendre", "legendre, recurrence in long double", 1300, in_long_double);
}

// The tables hold the exported values; the workers carry the Condon-Shortley
// phase (-1)^m, which the exported functions remove.
double phase(std::int64_t m) { return (m & 1) ? -1.0 : 1.0; }

TEST(LegendreWorkers, AssociatedAndSphericalInDouble) {
  using namespace mirel::math;
  const auto assoc = [](const reference_case& c) {
    const std::int64_t l = integer(c, 0), m = integer(c, 1);
    const double x = static_cast<double>(c.args[2]);
    const double s = std::pow(1 - x * x, static_cast<double>(m < 0 ? -m : m) * 0.5);
    return phase(m) * detail::legendre_p_imp(l, m, x, s, policies::errno_policy());
  };
  const auto sph = [](const reference_case& c) {
    const std::int64_t m = integer(c, 1);
    return phase(m) * detail::spherical_harmonic_r(integer(c, 0), m,
                                                   static_cast<double>(c.args[2]), 0.0,
                                                   policies::errno_policy());
  };
  // The errors sit next to zeros in x; for the spherical function the
  // rounding of cos(theta) to double adds to them, amplified there by the
  // slope of P_l^m.
  // Order 0 is the degree-only polynomial in long double, not a recurrence
  // of its own in double.
  for (const auto& c : load_reference("legendre")) {
    const double x = static_cast<double>(c.args[1]);
    EXPECT_TRUE(same_value(legendre_p(integer(c, 0), x, policies::errno_policy()),
                           detail::legendre_p_imp(integer(c, 0), 0, x, 1.0,
                                                  policies::errno_policy())))
        << describe(c);
  }
  measure<double>("assoc_legendre", "assoc_legendre, legendre_p_imp", 300, assoc);
  measure<double>("assoc_legendre_negative", "assoc_legendre_negative, legendre_p_imp", 60, assoc);
  measure<double>("sph_legendre", "sph_legendre, spherical_harmonic_r", 8500, sph);
  // Orders above 150 and degrees up to 2000: the rounding of cos(theta)
  // costs about l times more there, the recurrence itself a few ulps a step.
  measure<double>("sph_legendre_high_order", "sph_legendre_high_order, spherical_harmonic_r",
                  40000, sph);
  // The normalised recurrence in its own precision, from cos and sin of
  // theta in long double.
  const auto normalised = [](const reference_case& c) {
    const std::int64_t m = integer(c, 1);
    return static_cast<long double>(phase(m)) *
           detail::normalised_legendre_p<long double>(integer(c, 0), m, std::cos(c.args[2]),
                                                      std::fabs(std::sin(c.args[2])));
  };
  measure<long double>("sph_legendre_high_order", "sph_legendre_high_order, normalised recurrence",
                       10000, normalised);
  // Degrees near 10^5 with Q_m^m carried by its exponent: cos(theta) in long
  // double is what the degree amplifies.
  measure<long double>("sph_legendre_very_high_order",
                       "sph_legendre_very_high_order, normalised recurrence", 2e5, normalised);
  // Next to +-1, where the exported function moves to long double because
  // (1 - x^2)^(m/2) leaves the double range. (2m - 1)!! above 169!! comes
  // from Gamma divided by a double sqrt(pi), so this is double accuracy
  // (2^11 long double ulps), far inside the float result.
  const auto assoc_wide = [](const reference_case& c) {
    const std::int64_t m = integer(c, 1);
    const long double x = c.args[2];
    const long double s = std::pow(1 - x * x, static_cast<long double>(m) / 2);
    return static_cast<long double>(phase(m)) *
           detail::legendre_p_imp(integer(c, 0), m, x, s, policies::errno_policy());
  };
  measure<long double>("assoc_legendre_near_one", "assoc_legendre_near_one, legendre_p_imp",
                       2500, assoc_wide);
  // The factor below the long double range, carried by its exponent: its
  // error, about m 2^-64, is of the size of that of the double factorial at
  // these orders, so this is double accuracy too.
  const auto assoc_scaled = [](const reference_case& c) {
    const std::int64_t m = integer(c, 1);
    const long double x = c.args[2];
    return static_cast<long double>(phase(m)) *
           detail::legendre_p_imp(integer(c, 0), m, x, detail::legendre_factor_scaled(x, m),
                                  policies::errno_policy());
  };
  measure<long double>("assoc_legendre_below_long_double",
                       "assoc_legendre_below_long_double, legendre_p_imp", 2500, assoc_scaled);
}

TEST(Legendre, EndpointsAreExact) {
  for (unsigned l : {0u, 1u, 2u, 7u, 50u, 101u, 1000u}) {
    const auto at_one = with_sentinel([&] { return mirel_legendref(l, 1.0f); });
    const auto at_minus_one = with_sentinel([&] { return mirel_legendref(l, -1.0f); });
    EXPECT_TRUE(same_value(1.0f, at_one.value)) << l;
    EXPECT_TRUE(same_value(l % 2 ? -1.0f : 1.0f, at_minus_one.value)) << l;
    EXPECT_EQ(errno_sentinel, at_one.error);
    EXPECT_EQ(errno_sentinel, at_minus_one.error);
  }
}

TEST(Legendre, NegativeDegreesThroughTheUnsignedDegree) {
  // An unsigned degree of 2^31 or more is the negative int l - 2^32, and
  // P_{-l-1} = P_l: 4294967295 is degree 0, 4294967294 degree 1.
  const auto minus_one = with_sentinel([] { return mirel_legendref(4294967295u, 0.3f); });
  EXPECT_TRUE(same_value(1.0f, minus_one.value));
  EXPECT_EQ(errno_sentinel, minus_one.error);
  EXPECT_TRUE(same_value(0.3f, mirel_legendref(4294967294u, 0.3f)));
  for (unsigned l : {2u, 5u, 17u, 100u}) {
    for (float x : {-0.9f, -0.25f, 0.0f, 0.6f, 1.0f}) {
      const unsigned mirrored = 0u - l - 1u;  // -l - 1 as an unsigned degree
      EXPECT_TRUE(same_value(mirel_legendref(l, x), mirel_legendref(mirrored, x))) << l << " " << x;
    }
  }
}

struct errno_case {
  unsigned l;
  float x;
  float expected;  // NaN: any NaN
  int error;       // errno after the call; errno_sentinel: untouched
};

TEST(Legendre, ErrnoOutcomes) {
  const float subnormal = 1e-40f;
  const errno_case cases[] = {
      {0, 1.0000001f, nan, EDOM},  // outside [-1, 1], even for degree 0
      {3, -1.0000001f, nan, EDOM},
      {2, inf, nan, EDOM},
      {2, -inf, nan, EDOM},
      {0, nan, 1.0f, errno_sentinel},  // NaN passes the domain test
      {1, nan, nan, errno_sentinel},
      {30, nan, nan, errno_sentinel},
      {1, subnormal, subnormal, ERANGE},  // P_1(x) = x, subnormal in float
      {1, -0.0f, -0.0f, errno_sentinel},
      {3, 0.0f, 0.0f, errno_sentinel},  // odd: the sign of x
      {3, -0.0f, -0.0f, errno_sentinel},
      {0xffffffffu - 3u, -0.0f, -0.0f, errno_sentinel},  // degree -4 is degree 3
      {4, 0.0f, 0.375f, errno_sentinel},
  };
  for (const auto& c : cases) {
    const auto r = with_sentinel([&] { return mirel_legendref(c.l, c.x); });
    EXPECT_TRUE(same_value(c.expected, r.value)) << "P_" << c.l << "(" << c.x << ")";
    EXPECT_EQ(mirel::test::errno_name(c.error), mirel::test::errno_name(r.error))
        << "P_" << c.l << "(" << c.x << ")";
  }
}

TEST(Legendre, DoubleInstanceReportsInItsOwnType) {
  using namespace mirel::math;
  const auto outside = with_sentinel([] {
    return legendre_p(2, std::nextafter(1.0, 2.0), policies::errno_policy());
  });
  EXPECT_TRUE(std::isnan(outside.value));
  EXPECT_EQ(EDOM, outside.error);
  // P_1(x) = x: a subnormal double passes the long double recurrence exactly
  // and is reported by the narrowing back to double.
  const double tiny = 1e-310;
  const auto small = with_sentinel([&] { return legendre_p(1, tiny, policies::errno_policy()); });
  EXPECT_TRUE(same_value(tiny, small.value));
  EXPECT_EQ(ERANGE, small.error);
}

struct assoc_case {
  unsigned l, m;
  float x;         // x for mirel_assoc_legendref, theta for mirel_sph_legendref
  float expected;  // NaN: any NaN
  int error;       // errno after the call; errno_sentinel: untouched
};

void check(float (*f)(unsigned, unsigned, float), const char* name,
           std::initializer_list<assoc_case> cases) {
  for (const auto& c : cases) {
    const auto r = with_sentinel([&] { return f(c.l, c.m, c.x); });
    EXPECT_TRUE(same_value(c.expected, r.value)) << name << "(" << c.l << ", " << c.m << ", "
                                                  << c.x << ")";
    EXPECT_EQ(mirel::test::errno_name(c.error), mirel::test::errno_name(r.error))
        << name << "(" << c.l << ", " << c.m << ", " << c.x << ")";
  }
}

TEST(AssocLegendre, SignConventionAndOrdersAboveTheDegree) {
  check(mirel_assoc_legendref, "mirel_assoc_legendref",
        {
            // No Condon-Shortley phase: P_1^1(x) = +(1 - x^2)^(1/2).
            {1, 1, 0.5f, 0.8660254f, errno_sentinel},
            {2, 2, 0.5f, 2.25f, errno_sentinel},  // 3 (1 - x^2)
            // m > l is 0; the sign (-1)^m is applied in float, so odd m gives -0.
            {2, 3, 0.5f, -0.0f, errno_sentinel},
            {2, 4, 0.5f, 0.0f, errno_sentinel},
            // Degree 4294967295 is -1, which is degree 0.
            {4294967295u, 0, 0.25f, 1.0f, errno_sentinel},
            {4294967295u, 1, 0.25f, -0.0f, errno_sentinel},
            // Order 2^31 arrives as -2^31; |m| = 2^31 > l has no factorial ratio.
            {5, 2147483648u, 0.5f, nan, EDOM},
            {4294967295u, 2147483648u, 0.5f, nan, EDOM},
            {3, 4294967292u, 0.5f, nan, EDOM},  // m = -4, |m| > l
        });
  // P_2^-1 = -(1/6) P_2^1 with the phase; without it, and with the sign
  // (-1)^m of the wrapper, the exported value is -(1/6) of P_2^1's.
  for (float x : {-0.7f, 0.2f, 0.9f}) {
    EXPECT_FLOAT_EQ(-mirel_assoc_legendref(2, 1, x) / 6, mirel_assoc_legendref(2, 0u - 1u, x));
  }
}

TEST(AssocLegendre, ErrnoOutcomes) {
  check(mirel_assoc_legendref, "mirel_assoc_legendref",
        {
            {0, 0, 1.0000001f, nan, EDOM},  // outside [-1, 1], even for degree 0
            {3, 2, -1.5f, nan, EDOM},
            {3, 2, inf, nan, EDOM},
            {4, 4294967294u, -inf, nan, EDOM},
            {0, 0, nan, 1.0f, errno_sentinel},  // a NaN x passes the domain test
            {3, 1, nan, nan, errno_sentinel},
            {3, 0, nan, nan, errno_sentinel},
            // (1 - x^2)^(m/2) = 0 at the ends; the zeros come out of the
            // recurrence as +0 and take the sign of odd m.
            {5, 3, 1.0f, -0.0f, errno_sentinel},
            {5, 3, -1.0f, -0.0f, errno_sentinel},
            // (2m - 1)!! (1 - x^2)^(m/2) below the float range: an underflow,
            // +0 whatever the sign of odd m.
            {31, 31, 0.99999994f, 0.0f, ERANGE},
            {151, 151, 0.99999994f, 0.0f, ERANGE},
            {30, 30, 0.99999994f, 0.0f, ERANGE},
            // Beyond the float range: 79!! at x = 0, and with the sign of x.
            {40, 40, 0.0f, inf, ERANGE},
            {41, 40, -0.5f, -inf, ERANGE},
            // Beyond the double range: 399!! overflows double.
            {200, 200, 0.5f, inf, ERANGE},
            // (1 - x^2)^(m/2) itself below the double range: P_100^100 is
            // about 1e-159 at the float below 1, and 399!! times the factor
            // about 1e-257 for P_200^200. Underflows, not silent zeros (nor
            // the NaN of an overflowing 399!! times a vanished factor).
            {100, 100, 0.99999994f, 0.0f, ERANGE},
            {95, 95, -0.99999994f, 0.0f, ERANGE},
            {200, 200, 0.99999994f, 0.0f, ERANGE},
            // Order -63: P_63^63 and 1/126! are doubles, their product
            // (about 1e-324) is not.
            {63, 0u - 63u, 0.99999994f, 0.0f, ERANGE},
            // P_l^|m| beyond the double range, the ratio below it: their
            // product is formed by exponents, an underflow (it was NaN).
            {1198, 0u - 1100u, 0.7f, 0.0f, ERANGE},
            {400, 0u - 151u, 0.5f, 0.0f, ERANGE},
            // (2m - 1)!! beyond the double range times a factor 0 at x = 1:
            // the exact zero (it was NaN).
            {400, 151, 1.0f, -0.0f, errno_sentinel},
            // (1 - x^2)^(m/2) below even the long double range (it was a
            // silent or reported 0 whatever the value): P_1500^1500 is about
            // 4e-629 at the float below 1, an underflow; the others lie far
            // beyond the float range, about 5.7e47365, 2.3e145472 and
            // 10^480427.
            {1500, 1500, 0.99999994f, 0.0f, ERANGE},
            {13660, 13194, 0x1.e235d6p-1f, inf, ERANGE},
            {52350, 47906, 0x1.ffe2c6p-1f, inf, ERANGE},
            {100000, 100000, 0.5f, inf, ERANGE},
        });
}

// Next to x = +-1 the factor (1 - x^2)^(m/2) of high orders lies below the
// normal double range while P_l^m may be of any size: every value is
// measured, and errno must show exactly the results outside the normal
// float range.
TEST(AssocLegendre, HighOrdersNextToPlusMinusOne) {
  const accuracy acc = measure<float>("assoc_legendre_near_one", "assoc_legendre_near_one",
                                      0.501, assoc_legendre);
  EXPECT_GT(acc.cases, 200u);
  for (const auto& c : load_reference("assoc_legendre_near_one")) {
    const auto r = with_sentinel([&] { return assoc_legendre(c); });
    const long double magnitude = std::fabs(c.hi);
    const bool in_range = magnitude >= std::numeric_limits<float>::min() &&
                          magnitude <= std::numeric_limits<float>::max();
    EXPECT_EQ(mirel::test::errno_name(in_range ? errno_sentinel : ERANGE),
              mirel::test::errno_name(r.error))
        << describe(c);
  }
}

// A table whose values may lie beyond the float range: float values where
// they are floats (ERANGE exactly for the subnormal and lost ones),
// otherwise the infinity of their sign with ERANGE.
accuracy measure_with_range_outcomes(const char* table) {
  accuracy acc;
  for (const auto& c : load_reference(table)) {
    const auto r = with_sentinel([&] { return assoc_legendre(c); });
    const long double magnitude = std::fabs(c.hi);
    if (magnitude > std::numeric_limits<float>::max()) {
      EXPECT_TRUE(same_value(c.hi < 0 ? -inf : inf, r.value)) << describe(c);
      EXPECT_EQ(ERANGE, r.error) << describe(c);
    } else {
      acc.add(r.value, c, describe(c));
      EXPECT_LE(mirel::test::ulp_error(r.value, c.hi, c.lo), 0.501) << describe(c);
      const bool normal = magnitude >= std::numeric_limits<float>::min();
      EXPECT_EQ(mirel::test::errno_name(normal ? errno_sentinel : ERANGE),
                mirel::test::errno_name(r.error))
          << describe(c);
    }
  }
  std::cout << acc.summary(std::string(table) + " (float values)") << "\n";
  return acc;
}

// Orders from 151 on, whose (2m - 1)!! leaves the double range, next to
// +-1 where (1 - x^2)^(m/2) brings P_l^m back (values from 0.5 to 1e111),
// and degrees whose P_l^m lies beyond the double range.
TEST(AssocLegendre, BeyondTheDoubleRangeOnTheWay) {
  EXPECT_GT(measure_with_range_outcomes("assoc_legendre_beyond_double").cases, 20u);
}

// Orders from 1425 on next to +-1, where (1 - x^2)^(m/2) lies below even the
// long double range and is carried by its exponent: values from below the
// subnormal floats to beyond the float range (1.1260666e+14 at
// (2000, 2000, 0x1.fffff8p-1), which was 0).
TEST(AssocLegendre, FactorBelowTheLongDoubleRange) {
  EXPECT_GT(measure_with_range_outcomes("assoc_legendre_below_long_double").cases, 200u);
}

TEST(SphLegendre, ValuesSignsAndErrno) {
  check(mirel_sph_legendref, "mirel_sph_legendref",
        {
            {0, 0, 0.0f, 0.28209481f, errno_sentinel},  // sqrt(1/(4 pi)) for every theta
            {0, 0, 100.0f, 0.28209481f, errno_sentinel},
            {0, 0, -7.0f, 0.28209481f, errno_sentinel},
            {0, 0, nan, 0.28209481f, errno_sentinel},  // pow(NaN, 0) = 1 and P_0 = 1
            {1, 1, 1.5707964f, 0.34549415f, errno_sentinel},  // sqrt(3/(8 pi)), no phase
            {1, 0, nan, nan, errno_sentinel},
            {3, 5, nan, -0.0f, errno_sentinel},  // m > l: 0 for every theta
            // An infinite theta is no angle, as for sin and cos: EDOM, for
            // every degree and order.
            {2, 1, inf, nan, EDOM},
            {172, 4, inf, nan, EDOM},
            {0, 0, -inf, nan, EDOM},
            {3, 5, inf, nan, EDOM},
            {2, 3, 1.0f, -0.0f, errno_sentinel},  // m > l: 0, odd m: -0
            {2, 4, 1.0f, 0.0f, errno_sentinel},
            {3, 2147483648u, 1.0f, 0.0f, errno_sentinel},  // |m| = 2^31 > l
            // sin(theta)^m (2m - 1)!! times the normalisation, below the float
            // range: +0, for odd m too, and whatever the sign of the value.
            {20, 20, 1e-3f, 0.0f, ERANGE},
            {21, 21, 1e-3f, 0.0f, ERANGE},
            {21, 21, -1e-3f, 0.0f, ERANGE},
            {6, 5, 0x1p-126f, 0.0f, ERANGE},
            {6, 0u - 5u, 0x1p-126f, 0.0f, ERANGE},
            // From m = 151 on (2m - 1)!! leaves the double range, but the
            // harmonic does not grow with it: the normalised recurrence
            // gives its value, 1.12794149 at l = m = 200 on the equator.
            {200, 200, 1.5707964f, 1.1279415f, errno_sentinel},
            // |sin theta|^m below the double range, the harmonic below the
            // float range: an underflow, not a silent zero.
            {2000, 160, 1e-3f, 0.0f, ERANGE},
            // |sin theta|^m below even the long double range of the
            // normalised recurrence.
            {111, 111, 1e-45f, 0.0f, ERANGE},
            {112, 111, 1e-45f, 0.0f, ERANGE},
            {112, 112, 1e-45f, 0.0f, ERANGE},
            // sin(theta)^m below the long double range, and the harmonic
            // below the float range: +0 with ERANGE, not a silent NaN.
            {70185, 47148, 0x1.18a21ap-1f, 0.0f, ERANGE},
        });
  // Odd m beyond theta = pi: the harmonic continues through the pole, so the
  // value at pi + d is minus the value at pi - d.
  for (unsigned l : {1u, 4u, 9u}) {
    const float above = mirel_sph_legendref(l, 1, 3.25f);
    const float below = mirel_sph_legendref(l, 1, 3.0331853f);  // 2 pi - 3.25, rounded
    EXPECT_LT(above * below, 0.0f) << l;
    EXPECT_NEAR(-below, above, 1e-6f) << l;
  }
}

// A NaN or infinite theta at degrees and orders up to 2^32 - 1 returns at
// once, not after recurrences over every degree and order (seconds).
TEST(SphLegendre, NanAndInfiniteAnglesReturnAtOnce) {
  for (const float theta : {nan, inf, -inf}) {
    for (const unsigned l : {2147483647u, 2147483648u, 4294967295u}) {
      for (const unsigned m : {0u, 1u, 2147483646u, 2147483647u, 0u - 2147483647u}) {
        const auto start = std::chrono::steady_clock::now();
        const auto r = with_sentinel([&] { return mirel_sph_legendref(l, m, theta); });
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took.count(), 0.5) << l << " " << m << " " << theta;
        EXPECT_TRUE(std::isnan(r.value)) << l << " " << m << " " << theta;
        EXPECT_EQ(std::isnan(theta) ? errno_sentinel : EDOM, r.error) << l << " " << m;
      }
    }
  }
}

TEST(SphLegendre, NegativeOrdersThroughTheUnsignedOrder) {
  // An order 2^32 - k arrives as -k: the value of order k times (-1)^k.
  for (unsigned l : {3u, 10u, 60u}) {
    for (unsigned k : {1u, 2u, 3u}) {
      for (float theta : {0.3f, 1.9f, 4.0f}) {
        const float sign = (k & 1) ? -1.0f : 1.0f;
        EXPECT_TRUE(same_value(sign * mirel_sph_legendref(l, k, theta),
                               mirel_sph_legendref(l, 0u - k, theta)))
            << l << " " << k << " " << theta;
      }
    }
  }
}

TEST(SphLegendre, HighOrdersKeepTheirNormalisation) {
  // (l - m)!/(l + m)! at l = m = 100 is 1/200!, far below the double range,
  // while the function itself is of order 1: formed in long double, the
  // normalisation keeps the result and reports nothing.
  const auto r = with_sentinel([] { return mirel_sph_legendref(100, 100, 1.5707964f); });
  EXPECT_FLOAT_EQ(0.94936714f, r.value);
  EXPECT_EQ(errno_sentinel, r.error);
}

}  // namespace
