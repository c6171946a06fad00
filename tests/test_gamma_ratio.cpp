// Gamma ratios in long double and the double factorial in double against
// mpmath, branch by branch, with their reports and the entry points'
// promotion.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <map>
#include <string>

#include "gamma/gamma_ratio.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"

namespace {

using mirel::math::policies::errno_policy;
using mirel::math::policies::errno_policy_np;
using mirel::test::accuracy;
using mirel::test::errno_sentinel;
using mirel::test::framed;
using mirel::test::load_reference;
using mirel::test::same_value;
using mirel::test::with_sentinel;
namespace detail = mirel::math::detail;

long double ratio(long double a, long double b) { return detail::tgamma_ratio_imp(a, b, errno_policy_np()); }
long double delta_ratio(long double z, long double d) {
  return detail::tgamma_delta_ratio_imp(z, d, errno_policy_np());
}

// Accuracy per branch, in long double ulps, against per-branch bounds.
template <class T, class Classify, class Evaluate>
void check_table(const char* table, std::map<std::string, double> bounds, Classify classify, Evaluate evaluate) {
  std::map<std::string, accuracy> branches;
  for (const auto& c : load_reference(table)) {
    const std::string branch = classify(c);
    ASSERT_TRUE(bounds.count(branch)) << branch;
    const T v = framed([&] { return evaluate(c); }).value;
    std::string what;
    for (long double a : c.args) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.17g ", static_cast<double>(a));
      what += buf;
    }
    branches[branch].add(v, c, what);
    EXPECT_LE(mirel::test::ulp_error<T>(v, c.hi, c.lo), bounds[branch]) << branch << ": " << what;
  }
  for (const auto& [branch, acc] : branches) std::cout << acc.summary(std::string(table) + " " + branch) << "\n";
}

TEST(GammaRatio, LongDoubleAgainstMpmath) {
  const auto classify = [](const mirel::test::reference_case& c) -> std::string {
    const long double a = c.args[0], b = c.args[1];
    if (a < 170 && b < 170) return "both below 170";
    if (a >= 1 && b < 1 && a < 340) return "a reduced";
    if (a >= 1 && b >= 1) return "delta ratio";
    if (a < 1 && b < 340) return "b reduced";
    return "logarithms";
  };
  // exp(ln Γ(a) − ln Γ(b)) passes the absolute error of logarithms of
  // several thousand into the relative error of the result, and the Lanczos
  // delta ratio raises a rounded quotient of bases to the power z − ½: both
  // lose digits in proportion to the size of the arguments (a few double
  // ulps at most once narrowed).
  check_table<long double>("tgamma_ratio",
                           {{"both below 170", 8}, {"a reduced", 11}, {"b reduced", 9},
                            {"delta ratio", 600}, {"logarithms", 14000}},
                           classify, [](const auto& c) { return ratio(c.args[0], c.args[1]); });
}

TEST(GammaDeltaRatio, LongDoubleAgainstMpmath) {
  const auto classify = [](const mirel::test::reference_case& c) -> std::string {
    const long double z = c.args[0], d = c.args[1];
    if (std::floor(d) == d) {
      if (std::floor(z) == z && z <= 170 && z + d <= 170) return "table";
      if (std::fabs(d) < 20) return "product";
    }
    return z < 0x1p-63L ? "lanczos tiny z" : "lanczos";
  };
  // The Lanczos form raises (z + g − ½)/(z + δ + g − ½), rounded, to the
  // power z − ½: for z in the thousands that costs up to about z/2 ulps.
  check_table<long double>("tgamma_delta_ratio",
                           {{"table", 1.5}, {"product", 4}, {"lanczos", 2000}, {"lanczos tiny z", 128}},
                           classify, [](const auto& c) { return delta_ratio(c.args[0], c.args[1]); });
}

TEST(DoubleFactorial, DoubleAgainstMpmath) {
  check_table<double>("double_factorial", {{"odd", 1.5}, {"even", 0.5}},
                      [](const auto& c) { return static_cast<unsigned>(c.args[0]) % 2 ? "odd" : "even"; },
                      [](const auto& c) {
                        return mirel::math::double_factorial<double>(static_cast<unsigned>(c.args[0]),
                                                                     errno_policy());
                      });
}

TEST(GammaRatio, ExactCasesAndDomain) {
  EXPECT_TRUE(same_value(60480.0L, ratio(10, 4)));
  EXPECT_TRUE(same_value(24.0L / 5040.0L, delta_ratio(5, 3)));  // 4!/7! from the table
  EXPECT_TRUE(same_value(1.0L, delta_ratio(3, 0)));
  EXPECT_TRUE(same_value(4.5L * 3.5L, delta_ratio(5.5L, -2)));
  const long double inf = std::numeric_limits<long double>::infinity();
  for (const auto& args : {std::pair{0.0L, 1.0L}, {1.0L, -2.0L}, {inf, 1.0L}, {1.0L, inf}, {-0.0L, 3.0L}}) {
    // Named variables: C++17 lambdas cannot capture structured bindings.
    const long double a = args.first, b = args.second;
    const auto r = framed([&] { return ratio(a, b); });
    EXPECT_TRUE(std::isnan(r.value)) << static_cast<double>(a) << " " << static_cast<double>(b);
    EXPECT_EQ(r.error, EDOM);
  }
  // NaN propagates silently.
  const auto r = framed([] { return ratio(std::numeric_limits<long double>::quiet_NaN(), 2); });
  EXPECT_TRUE(std::isnan(r.value));
  EXPECT_EQ(r.error, errno_sentinel);
  // A subnormal a is rescaled by 2^64 before Γ(a) ≈ 1/a is formed: against
  // a normal a' the ratio scales as a'/a.
  const long double scaled = ratio(0x1p-16400L, 1700) / ratio(0x1p-16000L, 1700);
  EXPECT_NEAR(static_cast<double>(scaled * 0x1p-400L), 1.0, 1e-14);
}

TEST(DoubleFactorial, EdgeCases) {
  const auto df = [](unsigned i) {
    return framed([&] { return mirel::math::double_factorial(i, errno_policy()); });
  };
  for (auto [i, v] : {std::pair{0u, 1.0}, {1u, 1.0}, {7u, 105.0}, {8u, 384.0}}) {
    const auto r = df(i);
    EXPECT_TRUE(same_value(v, r.value)) << i;
    EXPECT_EQ(r.error, errno_sentinel) << i;
  }
  const auto finite = df(300);  // 2^150 150!
  EXPECT_TRUE(std::isfinite(finite.value));
  EXPECT_EQ(finite.error, errno_sentinel);
  for (unsigned i : {301u, 302u, 1000u, 1001u, 4294967294u, 4294967295u}) {
    const auto r = df(i);
    EXPECT_EQ(r.value, std::numeric_limits<double>::infinity()) << i;
    EXPECT_EQ(r.error, ERANGE) << i;
  }
}

TEST(GammaRatioEntryPoints, DoubleArgumentsEvaluateInLongDouble) {
  // In range the result is the long double ratio rounded once; beyond the
  // double range the narrowing reports.
  for (const auto& args : {std::pair{10.5, 4.25}, {0.75, 0.5}, {171.5, 3.0}}) {
    const double a = args.first, b = args.second;
    const auto r = framed([&] { return mirel::math::tgamma_ratio(a, b, errno_policy()); });
    EXPECT_TRUE(same_value(static_cast<double>(ratio(a, b)), r.value)) << a << " " << b;
    EXPECT_EQ(r.error, errno_sentinel);
  }
  const auto over = framed([] { return mirel::math::tgamma_ratio(200.0, 0.5, errno_policy()); });
  EXPECT_EQ(over.value, std::numeric_limits<double>::infinity());  // 199!/√π
  EXPECT_EQ(over.error, ERANGE);
  const auto under = framed([] { return mirel::math::tgamma_ratio(3.0, 180.5, errno_policy()); });
  EXPECT_TRUE(same_value(0.0, under.value));  // 2/Γ(180.5) ≈ 1e-326
  EXPECT_EQ(under.error, ERANGE);
  // (n − a)!/(n + a)! as the spherical harmonics ask for it.
  const auto r = framed([] { return mirel::math::tgamma_delta_ratio(41.0, 20.0, errno_policy()); });
  EXPECT_TRUE(same_value(static_cast<double>(delta_ratio(41, 20)), r.value));
  EXPECT_EQ(r.error, errno_sentinel);
  // Without promotion the double worker runs.
  EXPECT_TRUE(same_value(detail::tgamma_ratio_imp(10.5, 4.25, errno_policy_np()),
                         mirel::math::tgamma_ratio(10.5, 4.25, errno_policy_np())));
}

}  // namespace
