// Hermite polynomials of large degree: the sign of a value beyond the float
// range from the phase (hermite_asymptotic.hpp) against mpmath and the
// recurrence in 448 bits, the outcomes at the edges, and a time bound on the
// degrees whose recurrence took seconds.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "mirel.h"
#include "polynomials/hermite.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"

namespace {

using mirel::test::errno_name;
using mirel::test::errno_sentinel;
using mirel::test::load_reference;
using mirel::test::same_value;
using mirel::test::with_sentinel;

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr unsigned max_unsigned = 4294967295u;

// Degrees 1000 to 4294967295, x next to 0, spread inside the zeros and next
// to the turning point: +-infinity with ERANGE and the sign of H_n(x).
TEST(HermiteLargeDegree, SignBeyondTheFloatRange) {
  const auto cases = load_reference("hermite_large_degree");
  ASSERT_GT(cases.size(), 100u);
  for (const auto& c : cases) {
    const unsigned n = static_cast<unsigned>(c.args[0]);
    const float x = static_cast<float>(c.args[1]);
    const auto r = with_sentinel([&] { return mirel_hermitef(n, x); });
    EXPECT_TRUE(same_value(c.hi < 0 ? -inf : inf, r.value))
        << "H_" << n << "(" << std::hexfloat << x << ") line " << c.line;
    EXPECT_EQ(errno_name(ERANGE), errno_name(r.error)) << "line " << c.line;
  }
}

// The phase and the recurrence agree on the number of zeros above x at the
// degree where the phase takes over, at the two floats next to each zero
// (bracketed by the recurrence's signs on a grid finer than the zeros'
// spacing, then bisected to adjacent floats): a phase off by 10^-6 of the
// spacing shows. An undecided phase is rare and left to the recurrence,
// never decided wrongly.
TEST(HermiteLargeDegree, PhaseCountsTheZerosOfTheRecurrence) {
  using namespace mirel::math::detail;
  constexpr unsigned n = largest_recurrence_degree + 1;
  const double mu = std::sqrt(2.0 * n + 1);
  const auto negative = [](float x) { return hermite_imp<double>(n, x) < 0; };  // +-inf
  int undecided = 0, zeros = 0, turning = 0;
  const auto check = [&](float x) {
    const long above = hermite_zeros_above<double>(n, x);
    const long accurate = hermite_zeros_above_accurate(n, x);  // -1 next to the turning point
    if (above < 0) ++undecided;
    if (accurate < 0) ++turning;
    for (const long count : {above, accurate}) {
      if (count >= 0) {
        EXPECT_EQ(negative(x), (count & 1) != 0) << "H_" << n << "(" << std::hexfloat << x << ")";
      }
    }
  };
  float lo = 0;
  for (float hi = 0.0171f; hi < mu + 1; lo = hi, hi += 0.0171f) {
    if (negative(lo) == negative(hi)) continue;
    float a = lo, b = hi;
    while (std::nextafter(a, inf) < b) {
      const float mid = a + (b - a) / 2;
      (negative(mid) == negative(a) ? a : b) = mid;
    }
    check(a);
    check(b);
    ++zeros;
  }
  EXPECT_EQ(static_cast<int>(n / 2), zeros);
  EXPECT_LE(undecided, 4);
  EXPECT_LE(turning, 2 * 24);  // the floats next to the 24 zeros of the Airy form
}

// At the largest degrees double, long double and double-double agree
// wherever they decide, and double-double decides every x away from the
// turning point; so do long double and double-double at floats whose phase
// lies within the rounding bound of double (2^-16 of pi) of a zero, where an
// error of 2^-30 in the double-double phase would show (the first three
// checked against the recurrence in MPFR, tools/hermite_phase/).
TEST(HermiteLargeDegree, PrecisionsAgree) {
  using namespace mirel::math::detail;
  struct near_zero {
    unsigned n;
    float x;
  };
  for (const near_zero& c : {near_zero{268435455u, 0x1.22368cp+8f}, {268435455u, 0x1.707dd2p+10f},
                             {268435455u, 0x1.fc0fd4p+13f}, {268435455u, 0x1.ca43bcp+13f},
                             {max_unsigned, 0x1.ce8a2p+8f}, {max_unsigned, 0x1.4f29cp+10f},
                             {max_unsigned, 0x1.68c44cp+11f}, {max_unsigned, 0x1.343a04p+12f}}) {
    EXPECT_LT(hermite_zeros_above<double>(c.n, c.x), 0) << std::hexfloat << c.x;
    const long wide = hermite_zeros_above<long double>(c.n, c.x);
    EXPECT_GE(wide, 0) << std::hexfloat << c.x;
    EXPECT_EQ(wide, hermite_zeros_above_accurate(c.n, c.x)) << std::hexfloat << c.x;
  }
  for (const unsigned n : {268435455u, max_unsigned}) {
    const float mu = static_cast<float>(std::sqrt(2.0 * n + 1));
    for (float x = 1e-3f; x < 0.999f * mu; x = x * 1.0001f + 0.37f) {
      const long wide = hermite_zeros_above<long double>(n, x);
      const long accurate = hermite_zeros_above_accurate(n, x);
      ASSERT_GE(accurate, 0) << n << " " << std::hexfloat << x;
      const long narrow = hermite_zeros_above<double>(n, x);
      if (narrow >= 0) {
        EXPECT_EQ(accurate, narrow) << n << " " << std::hexfloat << x;
      }
      if (wide >= 0) {
        EXPECT_EQ(accurate, wide) << n << " " << std::hexfloat << x;
      }
    }
  }
}

// Odd degrees keep the exact zero at +-0 and the sign of x next to it; even
// degrees at 0 have the sign (-1)^{n/2} of n!/(n/2)!; beyond sqrt(2n + 1)
// the leading term's sign; NaN stays NaN without a report.
TEST(HermiteLargeDegree, Edges) {
  struct call {
    unsigned n;
    float x;
    float expected;
    int error;
  };
  const float tiny = 0x1p-149f;
  const call calls[] = {
      {max_unsigned, 0.0f, 0.0f, errno_sentinel},
      {max_unsigned, -0.0f, -0.0f, errno_sentinel},
      {4097, -0.0f, -0.0f, errno_sentinel},
      {max_unsigned, tiny, -inf, ERANGE},  // H_n'(0) has the sign (-1)^{(n-1)/2}
      {max_unsigned, -tiny, inf, ERANGE},
      {max_unsigned - 2, tiny, inf, ERANGE},
      {max_unsigned - 1, 0.0f, -inf, ERANGE},  // (-1)^{(2^32 - 2)/2}
      {max_unsigned - 3, -0.0f, inf, ERANGE},
      {4098, 0.0f, -inf, ERANGE},
      {max_unsigned, 92682.0f, inf, ERANGE},  // beyond sqrt(2n + 1) = 92681.99999
      {max_unsigned, -92682.0f, -inf, ERANGE},
      {max_unsigned - 1, -92682.0f, inf, ERANGE},
      {max_unsigned, inf, inf, ERANGE},
      {max_unsigned - 1, -inf, inf, ERANGE},
      {max_unsigned, std::numeric_limits<float>::quiet_NaN(),
       std::numeric_limits<float>::quiet_NaN(), errno_sentinel},
  };
  for (const call& c : calls) {
    const auto r = with_sentinel([&] { return mirel_hermitef(c.n, c.x); });
    const std::string what = "H_" + std::to_string(c.n) + "(" + std::to_string(c.x) + ")";
    EXPECT_TRUE(same_value(c.expected, r.value)) << what;
    EXPECT_EQ(errno_name(c.error), errno_name(r.error)) << what;
  }
}

// Calls that ran the recurrence over the whole degree (12 s at 4294967295)
// return at once, wherever x lies.
TEST(HermiteLargeDegree, LargestDegreesReturnPromptly) {
  const unsigned degrees[] = {268435455u, 2147483647u, max_unsigned - 1, max_unsigned};
  const float xs[] = {3.0f, 0x1.69ad38p+14f, 0.5f, -1234.5f, 65536.0f, 92600.0f, -92681.0f};
  const auto start = std::chrono::steady_clock::now();
  for (const unsigned n : degrees)
    for (const float x : xs) {
      const auto r = with_sentinel([&] { return mirel_hermitef(n, x); });
      EXPECT_TRUE(std::isinf(r.value)) << n << " " << x;
      EXPECT_EQ(errno_name(ERANGE), errno_name(r.error)) << n << " " << x;
    }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took.count(), 0.5);
}

}  // namespace
