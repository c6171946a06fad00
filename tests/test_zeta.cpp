// Riemann zeta function: accuracy of mirel_riemann_zetaf and of the double
// workers against mpmath over every branch (integers, the rational
// intervals, both forms of the functional equation), the tables in double,
// and the errno outcomes, including arguments below the int range, which
// take their path without any conversion failing.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "mirel.h"
#include "policies/policy.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"
#include "support/regions.hpp"
#include "zeta/zeta.hpp"
#include "zeta/zeta_tables.hpp"

// Allocation that can be made to fail, and a count of allocations: a failed
// conversion would build the text of its rounding error, which allocates.
// Replacing the global operator new in the program replaces it for the
// library as well.
namespace {
thread_local bool fail_allocations = false;
thread_local long allocations = 0;
}  // namespace

// GCC pairs the malloc inside operator new with the free inside operator
// delete once both are inlined and calls them mismatched; they are the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++allocations;
  if (!fail_allocations) {
    if (void* p = std::malloc(n != 0 ? n : 1)) return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using mirel::test::accuracy;
using mirel::test::errno_name;
using mirel::test::errno_sentinel;
using mirel::test::load_reference;
using mirel::test::same_value;
using mirel::test::with_sentinel;

const mirel::math::policies::errno_policy_np pol;
const mirel::math::detail::zeta_precision_53 tag;

std::string at(double s) {
  char what[48];
  std::snprintf(what, sizeof what, "s = %.17g", s);
  return what;
}

// The tables are data: every entry must be the double nearest to its value.
TEST(ZetaTables, EntriesAreCorrectlyRounded) {
  using namespace mirel::math::detail;
  accuracy bernoulli, odd;
  for (const auto& c : load_reference("zeta_bernoulli")) {
    const int n = static_cast<int>(c.args[0]);
    bernoulli.add(bernoulli_b2n(n), c, "B_" + std::to_string(2 * n));
    EXPECT_LE(mirel::test::ulp_error(bernoulli_b2n(n), c.hi, c.lo), 0.5) << "B_" << 2 * n;
  }
  for (const auto& c : load_reference("zeta_odd_integers")) {
    const int s = static_cast<int>(c.args[0]);
    const double v = zeta_imp_odd_integer(s, 1.0 - s, pol, tag);
    odd.add(v, c, at(s));
    EXPECT_LE(mirel::test::ulp_error(v, c.hi, c.lo), 0.5) << at(s);
  }
  EXPECT_EQ(130u, bernoulli.cases);
  EXPECT_EQ(56u, odd.cases);
  std::cout << bernoulli.summary("zeta_bernoulli") << "\n" << odd.summary("zeta_odd_integers")
            << "\n";
}

// The rational approximations on their intervals, with sc = 1 - s formed in
// double as the exported function forms it; prec_interval_of follows the
// tests of zeta_imp_prec.
const mirel::test::region prec_intervals[] = {
    {"0 < s < 1", 0.51, 3},     {"1 <= s <= 2", 0.51, 1.5},   {"2 < s <= 4", 0.51, 1.5},
    {"4 < s <= 7", 0.51, 1},    {"7 < s < 15", 0.51, 1},      {"15 <= s < 36", 0.51, 0.51},
    {"36 <= s <= 53", 0.51, 0.51},
};

std::size_t prec_interval_of(double s) {
  if (s < 1) return 0;
  if (s <= 2) return 1;
  if (s <= 4) return 2;
  if (s <= 7) return 3;
  if (s < 15) return 4;
  if (s < 36) return 5;
  return 6;
}

TEST(ZetaTables, RationalApproximationsInDouble) {
  mirel::test::check_by_region<double>({"zeta_prec_double"}, prec_intervals, prec_interval_of,
                                       [](double s) {
                                         return mirel::math::detail::zeta_imp_prec(s, 1 - s, pol,
                                                                                   tag);
                                       });
}

// The branches of zeta_imp, in the order of its tests, with the largest
// error allowed in each; the non-integers of 0 < s <= 53 are sorted further
// into the intervals above. In double the functional equation loses up to
// about 2^-42 relative for large |s|: (2 pi)^(s-1) carries the rounding of
// 2 pi raised to the power 1 - s, Gamma(1 - s) its own error of a similar
// size, and the lnGamma form the absolute error of an exponent near 700 —
// all far below a float ulp. Below -255 the double result is near or beyond
// DBL_MAX, and the overflow test on the exponent alone (before the factor
// 2 sin(pi s/2) zeta(1 - s) is applied) can give +-inf next to a trivial
// zero where the double would still be finite: there only the float result
// (always infinite) is checked.
const mirel::test::region branches[] = {
    {"s > 53", 0.51, 0.5},
    {"negative even integers", 0.51, 0.5},
    {"negative odd integers >= -257 (Bernoulli)", 0.51, 1},
    {"odd integers < -257 (functional equation)", 0.51, 256},
    {"even integers 0..52 (Bernoulli)", 0.51, 10},
    {"odd integers 3..53 (table)", 0.51, 0.5},
    {"|s| < 2^-26", 0.51, 5},
    {"0 < s < 1", 0.51, 3},
    {"1 <= s <= 2", 0.51, 2},
    {"2 < s <= 4", 0.51, 1.5},
    {"4 < s <= 7", 0.51, 1},
    {"7 < s < 15", 0.51, 1},
    {"15 <= s < 36", 0.51, 1},
    {"36 <= s <= 53", 0.51, 1},
    {"-169 <= s < 0 (Gamma form)", 0.51, 400},
    {"-255 <= s < -169 (lnGamma form)", 0.51, 2000},
    {"s < -255 (lnGamma form, near the double overflow)", 0.51, INFINITY},
};

std::size_t branch_of(double s) {
  if (s > 53) return 0;
  if (std::floor(s) == s) {
    if (s < 0) {
      if (std::fmod(s, 2) == 0) return 1;
      return s >= -257 ? 2 : 3;
    }
    return std::fmod(s, 2) == 0 ? 4 : 5;
  }
  if (std::fabs(s) < 0x1p-26) return 6;
  if (s > 0) return 7 + prec_interval_of(s);
  if (s >= -169) return 14;
  return s >= -255 ? 15 : 16;
}

TEST(Zeta, FloatAccuracyByBranch) {
  mirel::test::check_by_region<float>({"zeta"}, branches, branch_of, [](double s) {
    return mirel_riemann_zetaf(static_cast<float>(s));
  });
}

TEST(Zeta, DoubleWorkerAccuracyByBranch) {
  mirel::test::check_by_region<double>({"zeta", "zeta_double"}, branches, branch_of, [](double s) {
    return mirel::math::detail::zeta_imp(s, 1 - s, pol, tag);
  });
}

TEST(Zeta, ErrnoOutcomes) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const mirel::test::unary_errno_case cases[] = {
      {1.0f, nan, EDOM},  // the pole
      {nan, nan, errno_sentinel},
      {inf, 1.0f, errno_sentinel},
      {54.0f, 1.0f, errno_sentinel},
      {0.0f, -0.5f, errno_sentinel},
      {-1.0f, -0.0833333358f, errno_sentinel},
      {-2.0f, 0.0f, errno_sentinel},
      {-0x1p-27f, -0.5f, errno_sentinel},
      // -inf and even integers below the int range: the conversion throws,
      // the non-integer path gives the trivial zero.
      {-inf, 0.0f, errno_sentinel},
      {-3e9f, 0.0f, errno_sentinel},
      {-1e38f, 0.0f, errno_sentinel},
      {-2147483648.0f, 0.0f, errno_sentinel},  // still an int: integer branch
      // Beyond the float range (from about -65 on), then beyond the double
      // range inside the worker (from about -260 on), signed by sin(pi s/2).
      {-65.5f, -inf, ERANGE},
      {-66.5f, inf, ERANGE},
      {-300.5f, -inf, ERANGE},
      {-302.5f, inf, ERANGE},
  };
  mirel::test::check_errno_cases(mirel_riemann_zetaf, cases);
}

// -inf and the integers below the int range are settled without a failed
// integer conversion: no rounding error is raised, so nothing is allocated
// for its message (a throw and catch per call made these a few hundred
// times slower than the other arguments). The trivial zero comes without a
// report, and also when every allocation would fail.
TEST(Zeta, ArgumentsBelowTheIntRangeRaiseNothing) {
  const float inf = std::numeric_limits<float>::infinity();
  for (const float s : {-inf, -3e9f, -1e38f, -2147483904.0f}) {
    SCOPED_TRACE(s);
    const long before = allocations;
    const auto r = with_sentinel([s] {
      fail_allocations = true;
      const float v = mirel_riemann_zetaf(s);
      fail_allocations = false;
      return v;
    });
    EXPECT_EQ(before, allocations);
    EXPECT_TRUE(same_value(0.0f, r.value));
    EXPECT_EQ(errno_name(errno_sentinel), errno_name(r.error));
  }
}

// An odd integer below the int range exists only in double; it takes the
// functional equation, which overflows with the sign of sin(pi s/2).
TEST(Zeta, OddIntegerBelowTheIntRangeInDouble) {
  const auto r = with_sentinel(
      [] { return mirel::math::detail::zeta_imp(-3000000001.0, 3000000002.0, pol, tag); });
  EXPECT_TRUE(same_value(-std::numeric_limits<double>::infinity(), r.value));
  EXPECT_EQ(errno_name(ERANGE), errno_name(r.error));
}

}  // namespace
