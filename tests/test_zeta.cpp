// Riemann zeta function: the tables and rational approximations in double
// against mpmath.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "policies/policy.hpp"
#include "support/reference.hpp"
#include "zeta/zeta_tables.hpp"

namespace {

using mirel::test::accuracy;
using mirel::test::load_reference;
using mirel::test::reference_case;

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
// double as the exported function forms it.
struct prec_interval {
  const char* name;
  double bound_ulp;  // double ulps
};

const prec_interval prec_intervals[] = {
    {"0 < s < 1", 3},        {"1 <= s <= 2", 3}, {"2 < s <= 4", 2},   {"4 < s <= 7", 2},
    {"7 < s < 15", 2},       {"15 <= s < 36", 2}, {"36 <= s <= 53", 0.5},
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
  std::vector<accuracy> acc(std::size(prec_intervals));
  for (const auto& c : load_reference("zeta_prec_double")) {
    const double s = static_cast<double>(c.args[0]);
    const std::size_t i = prec_interval_of(s);
    const double v = mirel::math::detail::zeta_imp_prec(s, 1 - s, pol, tag);
    acc[i].add(v, c, at(s));
    EXPECT_LE(mirel::test::ulp_error(v, c.hi, c.lo), prec_intervals[i].bound_ulp) << at(s);
  }
  for (std::size_t i = 0; i < acc.size(); ++i) {
    EXPECT_GT(acc[i].cases, 0u) << prec_intervals[i].name;
    std::cout << acc[i].summary(std::string("zeta_prec_double, ") + prec_intervals[i].name)
              << "\n";
  }
}

}  // namespace
