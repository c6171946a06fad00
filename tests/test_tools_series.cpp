// series_sum and lentz_fraction: the stopping rules (which term is still
// added, strict against inclusive tolerance), the limits and their
// evaluation-error report, NaN terms, and the zero-divisor substitutions.
// The fixtures are built so that every expected value is exact.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "support/errno_check.hpp"
#include "tools/series.hpp"

namespace {

using mirel::math::policies::errno_policy_np;
using mirel::math::tools::lentz_fraction;
using mirel::math::tools::lentz_stop;
using mirel::math::tools::lentz_tiny;
using mirel::math::tools::lentz_tolerance;
using mirel::math::tools::series_epsilon;
using mirel::math::tools::series_sum;
using mirel::math::tools::series_sum_checked;
using mirel::test::errno_sentinel;
using mirel::test::same_value;
using mirel::test::with_sentinel;

constexpr std::uintmax_t series_limit = errno_policy_np::max_series_iterations;

// Returns the listed terms in turn, then zeros, and counts the calls.
struct listed_terms {
  std::vector<double> terms;
  std::size_t calls = 0;
  double operator()() { return calls < terms.size() ? terms[calls++] : (++calls, 0.0); }
};

TEST(SeriesSum, TheTermThatMeetsTheTestIsAdded) {
  // 2^-k: the test first fails at k = 53 (2^-53 <= 2^-52·(1 - 2^-53)), and
  // that term is part of the sum, which is then exactly 1 - 2^-53.
  double t = 1;
  int calls = 0;
  const auto r = series_sum([&] { ++calls; return t *= 0.5; }, series_epsilon<double>, series_limit, 0.0);
  EXPECT_TRUE(same_value(1 - 0x1p-53, r.sum));
  EXPECT_EQ(53, calls);
  EXPECT_EQ(52u, r.terms);
  EXPECT_EQ(0x1p-52, series_epsilon<double>);
}

TEST(SeriesSum, EqualityStops) {
  // s0 = 1, eps = 1/4: after 0.5 + 0.5 the sum is 2 and |t| = eps·s exactly.
  listed_terms gen{{0.5, 0.5, 0.5}};
  const auto r = series_sum(gen, 0.25, 100, 1.0);
  EXPECT_EQ(2.0, r.sum);
  EXPECT_EQ(2u, gen.calls);
}

TEST(SeriesSum, ZeroFirstTermAndNaN) {
  listed_terms zero{{0.0, 1.0}};
  auto r = with_sentinel([&] { return series_sum_checked(zero, series_epsilon<double>, 0.0, "f", errno_policy_np()); });
  EXPECT_TRUE(same_value(0.0, r.value));
  EXPECT_EQ(1u, zero.calls);
  EXPECT_EQ(errno_sentinel, r.error);

  listed_terms nan{{1.0, std::numeric_limits<double>::quiet_NaN(), 1.0}};
  r = with_sentinel([&] { return series_sum_checked(nan, series_epsilon<double>, 0.0, "f", errno_policy_np()); });
  EXPECT_TRUE(std::isnan(r.value));
  EXPECT_EQ(2u, nan.calls);
  EXPECT_EQ(errno_sentinel, r.error);
}

TEST(SeriesSum, LimitCountsTermsExactly) {
  // Five terms allowed: converging on the fifth is fine, needing a sixth is not.
  listed_terms fifth{{1, 1, 1, 1, 0}};
  EXPECT_EQ(4u, series_sum(fifth, 0.01, 5, 0.0).terms);
  listed_terms sixth{{1, 1, 1, 1, 1, 0}};
  const auto r = series_sum(sixth, 0.01, 5, 0.0);
  EXPECT_EQ(5u, r.terms);
  EXPECT_EQ(5.0, r.sum);
  EXPECT_EQ(5u, sixth.calls);
}

TEST(SeriesSum, ExhaustedLimitReportsEdomAndKeepsThePartialSum) {
  std::uintmax_t calls = 0;
  const auto r = with_sentinel([&] {
    return series_sum_checked([&] { ++calls; return 1.0; }, series_epsilon<double>, 0.0, "f", errno_policy_np());
  });
  EXPECT_EQ(1000000.0, r.value);
  EXPECT_EQ(series_limit, calls);
  EXPECT_EQ(EDOM, r.error);
}

// Returns the listed pairs (a_k, b_k), then (0, 1), which ends any fraction
// with delta = 1; counts the calls.
struct listed_pairs {
  std::vector<std::pair<double, double>> pairs;
  std::size_t calls = 0;
  std::pair<double, double> operator()() {
    return calls < pairs.size() ? pairs[calls++] : (++calls, std::pair<double, double>{0, 1});
  }
};

template <class Gen>
auto fraction(Gen& gen, double b0, std::uintmax_t limit = series_limit,
              lentz_stop stop = lentz_stop::below, double tolerance = lentz_tolerance<double>) {
  return lentz_fraction(gen, b0, tolerance, limit, "f", errno_policy_np(), stop);
}

TEST(LentzFraction, Constants) {
  EXPECT_EQ(1.4916681462400413e-154, lentz_tiny<double>);
  EXPECT_EQ(std::sqrt(std::numeric_limits<double>::min()), lentz_tiny<double>);
  EXPECT_EQ(6.703903964971299e+153, mirel::math::tools::lentz_tiny_reciprocal<double>);
  EXPECT_EQ(4.440892098500626e-16, lentz_tolerance<double>);
  EXPECT_EQ(std::sqrt(std::numeric_limits<long double>::min()), lentz_tiny<long double>);
}

TEST(LentzFraction, ConvergesToTheFraction) {
  // sqrt(2) = 1 + 1/(2 + 1/(2 + ...)); every D is positive. The product of
  // the deltas gathers a few rounding errors.
  auto two = [] { return std::pair{1.0, 2.0}; };
  const auto r = with_sentinel([&] { return lentz_fraction(two, 1.0, lentz_tolerance<double>, series_limit, "f", errno_policy_np()); });
  EXPECT_NEAR(std::sqrt(2.0), r.value.value, 8 * std::numeric_limits<double>::epsilon());
  EXPECT_FALSE(r.value.odd_negative_denominators);
  EXPECT_LT(r.value.steps, 40u);
  EXPECT_EQ(errno_sentinel, r.error);

  // tan(x) = x/(1 - x²/(3 - x²/(5 - ...))) for x = 1.2: b0 = 0 starts at tiny,
  // which cancels.
  const double x = 1.2;
  int k = 0;
  auto tan_terms = [&] { ++k; return std::pair{k == 1 ? x : -x * x, 2.0 * k - 1}; };
  EXPECT_NEAR(std::tan(x), fraction(tan_terms, 0.0).value, 4 * std::numeric_limits<double>::epsilon() * std::tan(x));
}

TEST(LentzFraction, ZeroLeadingTermCancelsExactly) {
  // 0 + 1/2: f = tiny, C = 2 + 1/tiny = 2^511, D = 1/2, f = tiny·2^510 = 1/2.
  listed_pairs gen{{{1, 2}}};
  const auto r = fraction(gen, 0.0);
  EXPECT_TRUE(same_value(0.5, r.value));
  EXPECT_EQ(2u, r.steps);
}

TEST(LentzFraction, ZeroDivisorsAreReplaced) {
  // 1 + 1/(1 + 1/(-1 + 1/1)) = 1: the second denominator b + a·D is exactly 0
  // (D becomes 1/tiny); a plain division would end in NaN.
  listed_pairs zero_d{{{1, 1}, {1, -1}, {1, 1}}};
  auto r = with_sentinel([&] { return fraction(zero_d, 1.0); });
  EXPECT_TRUE(same_value(1.0, r.value.value));
  EXPECT_EQ(4u, r.value.steps);
  EXPECT_EQ(errno_sentinel, r.error);

  // 1 - 1/1 = 0: C = 1 + (-1)/1 = 0 becomes tiny, and f ends at tiny.
  listed_pairs zero_c{{{-1, 1}}};
  r = with_sentinel([&] { return fraction(zero_c, 1.0); });
  EXPECT_TRUE(same_value(lentz_tiny<double>, r.value.value));
  EXPECT_EQ(errno_sentinel, r.error);
}

TEST(LentzFraction, ParityOfNegativeDenominators) {
  struct parity_case {
    std::vector<std::pair<double, double>> pairs;
    bool odd;
  } const cases[] = {
      {{{1, -4}}, true},
      {{{1, -4}, {1, -3}}, false},
      {{{1, 4}, {1, -3}, {1, 2}}, true},
      {{{1, 4}, {1, 3}}, false},
  };
  for (const auto& c : cases) {
    listed_pairs gen{c.pairs};
    EXPECT_EQ(c.odd, fraction(gen, 1.0).odd_negative_denominators) << c.pairs.size();
  }
}

TEST(LentzFraction, StrictOrInclusiveTolerance) {
  // 1 + 1/2: the first delta is 1.5, exactly the tolerance 0.5 away from 1.
  listed_pairs strict{{{1, 2}}}, inclusive{{{1, 2}}};
  EXPECT_EQ(2u, fraction(strict, 1.0, series_limit, lentz_stop::below, 0.5).steps);
  EXPECT_EQ(1u, fraction(inclusive, 1.0, series_limit, lentz_stop::at_or_below, 0.5).steps);
}

TEST(LentzFraction, ExhaustedLimitReportsEdomAndKeepsTheConvergent) {
  // sqrt(2) needs more than 9 steps; after 9 the value is the convergent
  // 3363/2378.
  std::size_t calls = 0;
  auto two = [&] { ++calls; return std::pair{1.0, 2.0}; };
  auto r = with_sentinel([&] { return fraction(two, 1.0, 10); });
  EXPECT_EQ(EDOM, r.error);
  EXPECT_EQ(9u, r.value.steps);
  EXPECT_EQ(9u, calls);
  EXPECT_NEAR(3363.0 / 2378.0, r.value.value, 1e-12);  // the neighbours differ by 1e-7

  // At the series limit: 999999 steps, then the report. 1/(1 - 2/(1 - ...))
  // has complex fixed points, so its convergents never settle.
  calls = 0;
  auto wild = [&] { ++calls; return std::pair{-2.0, 1.0}; };
  r = with_sentinel([&] { return fraction(wild, 0.0); });
  EXPECT_EQ(EDOM, r.error);
  EXPECT_EQ(series_limit - 1, r.value.steps);
  EXPECT_EQ(series_limit - 1, calls);
  EXPECT_TRUE(std::isfinite(r.value.value));
}

}  // namespace
