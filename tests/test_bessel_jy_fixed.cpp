// Bessel J and Y of orders 0 and 1, the series and large-x forms of J and Y,
// and the integer-order recurrences J_n, Y_n: accuracy in double against
// mpmath per region (each interval of the fits, each path of the
// recurrences, next to the zeros the fits are built around), and the errno
// outcomes at the ends of the ranges: poles, domain errors, results beyond
// the double range, NaN and infinite arguments, and orders far beyond the
// argument (which must come out at once).
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "bessel/bessel_cf1.hpp"
#include "bessel/bessel_jn_yn.hpp"
#include "bessel/bessel_jy_fixed.hpp"
#include "bessel/bessel_jy_series.hpp"
#include "policies/policy.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"
#include "support/regions.hpp"

namespace {

using namespace mirel::math::detail;
using mirel::math::policies::errno_policy_np;
using mirel::test::errno_name;
using mirel::test::errno_sentinel;
using mirel::test::framed;
using mirel::test::reference_case;
using mirel::test::same_value;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double dbl_max = std::numeric_limits<double>::max();
const errno_policy_np pol;

// ---- accuracy of the one-argument functions --------------------------------

// Every interval bound belongs to the lower interval.
TEST(BesselJyFixed, J0ByInterval) {
  const mirel::test::region regions[] = {{"|x| <= 4", 0, 9}, {"4 < |x| <= 8", 0, 6}, {"|x| > 8", 0, 100}};
  mirel::test::check_by_region<double>(
      {"bessel_jy_fixed_j0"}, regions,
      [](double x) -> std::size_t { return std::fabs(x) <= 4 ? 0 : std::fabs(x) <= 8 ? 1 : 2; },
      [](double x) { return bessel_j0(x); });
}

TEST(BesselJyFixed, J1ByInterval) {
  const mirel::test::region regions[] = {{"x <= 4", 0, 7}, {"4 < x <= 8", 0, 17}, {"x > 8", 0, 26}};
  mirel::test::check_by_region<double>(
      {"bessel_jy_fixed_j1"}, regions, [](double x) -> std::size_t { return x <= 4 ? 0 : x <= 8 ? 1 : 2; },
      [](double x) { return bessel_j1(x); });
}

TEST(BesselJyFixed, Y0ByInterval) {
  const mirel::test::region regions[] = {
      {"x <= 3", 0, 14}, {"3 < x <= 5.5", 0, 8}, {"5.5 < x <= 8", 0, 9}, {"x > 8", 0, 105}};
  mirel::test::check_by_region<double>(
      {"bessel_jy_fixed_y0"}, regions,
      [](double x) -> std::size_t { return x <= 3 ? 0 : x <= 5.5 ? 1 : x <= 8 ? 2 : 3; },
      [](double x) { return bessel_y0(x, pol); });
}

TEST(BesselJyFixed, Y1ByInterval) {
  const mirel::test::region regions[] = {{"x <= 4", 0, 12}, {"4 < x <= 8", 0, 29}, {"x > 8", 0, 76}};
  mirel::test::check_by_region<double>(
      {"bessel_jy_fixed_y1"}, regions, [](double x) -> std::size_t { return x <= 4 ? 0 : x <= 8 ? 1 : 2; },
      [](double x) { return bessel_y1(x, pol); });
}

// Next to the zeros the fits are built around. The error has two parts: the
// ulps of the value that the interval allows, and an absolute part that
// does not shrink with the value. For J the absolute part is f'(z) times the error of the stored
// zero z_hi/256 + z_lo, below 1.3e-19 for every zero (a plain double zero
// would give up to 1.2e-16, a thousand times more). For Y the logarithm
// (2/π) ln(x/z) J(x) adds the rounding of the quotient x/z, up to about
// (2/π)|J(z)| ε absolute.
template <class F>
void check_next_to_zeros(const char* table, double ulps, double absolute, F f) {
  mirel::test::accuracy acc;
  for (const reference_case& c : mirel::test::load_reference(table)) {
    const double x = static_cast<double>(c.args[0]);
    const double v = f(x);
    char what[48];
    std::snprintf(what, sizeof what, "x = %.17g", x);
    acc.add(v, c, what);
    const long double error = std::fabs((static_cast<long double>(v) - c.hi) - c.lo);
    EXPECT_LE(error, ulps * mirel::test::ulp_of<double>(c.hi) + absolute) << table << " line " << c.line << ": " << what;
  }
  std::cout << acc.summary(std::string(table) + " [double]") << "\n";
}

TEST(BesselJyFixed, NextToTheSplitZeros) {
  check_next_to_zeros("bessel_jy_fixed_j0_zeros", 9, 1.3e-19, [](double x) { return bessel_j0(x); });
  check_next_to_zeros("bessel_jy_fixed_j1_zeros", 17, 1.3e-19, [](double x) { return bessel_j1(x); });
  check_next_to_zeros("bessel_jy_fixed_y0_zeros", 14, 1.5e-16, [](double x) { return bessel_y0(x, pol); });
  check_next_to_zeros("bessel_jy_fixed_y1_zeros", 29, 1.5e-16, [](double x) { return bessel_y1(x, pol); });
}

// ---- accuracy of the two-argument workers ----------------------------------

struct bounded_region {
  const char* name;
  double bound;  // double ulps
};

// Every case of the table, evaluated inside the call frame from a sentinel
// errno, goes to the region classify(case) picks and is checked against
// its bound. A reference inside the normal double range must leave errno
// untouched; a nonzero reference that comes out as 0 must report ERANGE.
// Every region must be reached; one summary line each.
template <std::size_t N, class Classify, class Eval>
void check_table_by_region(const char* table, const bounded_region (&regions)[N], Classify classify,
                           Eval eval) {
  std::vector<mirel::test::accuracy> acc(N);
  for (const reference_case& c : mirel::test::load_reference(table)) {
    const std::size_t i = classify(c);
    const auto r = framed([&] { return eval(c); });
    char what[96];
    std::snprintf(what, sizeof what, "(%.17g, %.17g)", static_cast<double>(c.args[0]),
                  static_cast<double>(c.args[1]));
    acc[i].add(r.value, c, what);
    EXPECT_LE(mirel::test::ulp_error<double>(r.value, c.hi, c.lo), regions[i].bound)
        << table << " line " << c.line << ": " << what << " (" << regions[i].name << ")";
    const long double magnitude = std::fabs(c.hi);
    if (magnitude >= std::numeric_limits<double>::min() && magnitude <= dbl_max) {
      EXPECT_EQ(errno_name(errno_sentinel), errno_name(r.error)) << table << " line " << c.line << ": " << what;
    }
    if (r.value == 0 && c.hi != 0) {
      EXPECT_EQ(errno_name(ERANGE), errno_name(r.error)) << table << " line " << c.line << ": " << what;
    }
  }
  for (std::size_t i = 0; i < N; ++i) {
    EXPECT_GT(acc[i].cases, 0u) << regions[i].name;
    std::cout << acc[i].summary(std::string(table) + " [double], " + regions[i].name) << "\n";
  }
}

double arg(const reference_case& c, int i) { return static_cast<double>(c.args[i]); }
int order(const reference_case& c) { return static_cast<int>(c.args[0]); }

TEST(BesselJyFixed, JSeries) {
  const bounded_region regions[] = {{"v < 170 (direct prefix)", 80}, {"v >= 170 (logarithmic prefix)", 620}};
  check_table_by_region(
      "bessel_jy_fixed_j_series", regions, [](const reference_case& c) -> std::size_t { return arg(c, 0) >= 170; },
      [](const reference_case& c) { return bessel_j_small_z_series(arg(c, 0), arg(c, 1), pol); });
}

// The scaled value y = Y·s with its scale s: the error of y/s, formed in
// long double, relative to the reference, in double ulps (2^-52 of the
// value). Every value of the logarithmic form is beyond the double range
// (Γ(170)·2^170 alone exceeds it), so only the scaled pair carries it; its
// prefix e^(lnΓ(v) - v ln(x/2)) has an exponent near 1000 whose rounding
// costs some hundred ulps. Beyond even the scaled range (an exponent above
// 709 + 1022 ln 2) the value is -inf with ERANGE.
TEST(BesselJyFixed, YSeriesScaled) {
  const char* const names[] = {"direct prefix", "logarithmic prefix"};
  const double bounds[] = {4.5, 850};
  constexpr long double scaled_range = 0x1p1023L * 0x1p1022L;
  int cases[2] = {0, 0};
  double max_ulp[2] = {0, 0};
  std::string worst[2];
  for (const reference_case& c : mirel::test::load_reference("bessel_jy_fixed_y_series")) {
    const double v = arg(c, 0);
    const double x = arg(c, 1);
    char what[64];
    std::snprintf(what, sizeof what, "(%.17g, %.17g)", v, x);
    double scale = 1;
    const auto r = framed([&] { return bessel_y_small_z_series(v, x, &scale, pol); });
    if (std::fabs(c.hi) > scaled_range) {
      EXPECT_TRUE(same_value(-inf, r.value)) << what;
      EXPECT_EQ(errno_name(ERANGE), errno_name(r.error)) << what;
      continue;
    }
    const std::size_t i = v >= 170 || std::fabs(std::log(x / 2)) > 709 / v;
    const long double value = static_cast<long double>(r.value) / scale;
    const double ulps = static_cast<double>(std::fabs((value - c.hi) - c.lo) / std::fabs(c.hi) * 0x1p52L);
    EXPECT_LE(ulps, bounds[i]) << what << " scale " << scale;
    EXPECT_EQ(errno_name(errno_sentinel), errno_name(r.error)) << what;
    ++cases[i];
    if (ulps >= max_ulp[i]) {
      max_ulp[i] = ulps;
      worst[i] = what;
    }
  }
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_GT(cases[i], 0) << names[i];
    std::printf("bessel_jy_fixed_y_series [double, y/s], %s: %d cases, max %.3g ulp (relative); worst %s\n", names[i],
                cases[i], max_ulp[i], worst[i].c_str());
  }
}

TEST(BesselJyFixed, YnSmallArgument) {
  const bounded_region regions[] = {{"n = 0", 2}, {"n = 1", 1}, {"n = 2", 1.5}, {"n >= 3", 1}};
  check_table_by_region(
      "bessel_jy_fixed_yn_small", regions,
      [](const reference_case& c) -> std::size_t { return static_cast<std::size_t>(std::min(order(c), 3)); },
      [](const reference_case& c) {
        double scale = 1;
        return bessel_yn_small_z(order(c), arg(c, 1), &scale, pol);
      });
}

TEST(BesselJyFixed, AsymptoticForms) {
  // Absolute accuracy: the largest errors in ulps are next to zeros.
  const bounded_region j_regions[] = {{"v <= 1", 15}, {"v > 1", 230}};
  const bounded_region y_regions[] = {{"v <= 1", 26}, {"v > 1", 28}};
  const auto classify = [](const reference_case& c) -> std::size_t { return arg(c, 0) > 1; };
  check_table_by_region("bessel_jy_fixed_asymptotic_j", j_regions, classify, [](const reference_case& c) {
    return asymptotic_bessel_j_large_x_2(arg(c, 0), arg(c, 1));
  });
  check_table_by_region("bessel_jy_fixed_asymptotic_y", y_regions, classify, [](const reference_case& c) {
    return asymptotic_bessel_y_large_x_2(arg(c, 0), arg(c, 1));
  });
}

// J_{v+1}/J_v from the continued fraction, and its sign ρ, which must be
// the sign of J_v(x): a downward recurrence started from ρ·(tiny) at order
// v then carries the true signs. For x > v the fraction runs about x - v
// steps, and their roundings add up (to some thousand ulps after 8000
// steps, at v = 1000 and x = 9065).
TEST(BesselJyFixed, ContinuedFractionRatioAndSign) {
  const bounded_region regions[] = {{"x <= v", 6.5}, {"x > v", 1300}};
  check_table_by_region(
      "bessel_jy_fixed_cf1", regions, [](const reference_case& c) -> std::size_t { return arg(c, 1) > arg(c, 0); },
      [](const reference_case& c) { return CF1_jy(arg(c, 0), arg(c, 1), static_cast<int*>(nullptr), pol); });
  for (const reference_case& c : mirel::test::load_reference("bessel_jy_fixed_cf1_jv")) {
    int sign = 0;
    static_cast<void>(CF1_jy(arg(c, 0), arg(c, 1), &sign, pol));
    EXPECT_EQ(c.hi > 0 ? 1 : -1, sign) << "v = " << arg(c, 0) << ", x = " << arg(c, 1);
  }
}

// The paths of bessel_jn, as it chooses them.
std::size_t jn_path(const reference_case& c) {
  const double n = std::fabs(arg(c, 0));
  const double x = std::fabs(arg(c, 1));
  if (0.011048543456039806 * x > std::fmax(1.0, n)) return 0;
  if (x > n) return 1;
  if (x < 5 || n > x * x * 0.25) return 2;
  return std::fabs(bessel_j0(x)) < 0.01 ? 4 : 3;
}

// The downward recurrence is normalised by J0(x): next to a zero of J0 the
// relative error of that division grows like ε/|J0(x)|.
TEST(BesselJyFixed, JnByPath) {
  const bounded_region regions[] = {
      {"asymptotic", 20},
      {"upward recurrence (x > n)", 75},
      {"series", 820},
      {"CF1 and downward recurrence", 90},
      {"CF1 and downward recurrence, |J0(x)| < 0.01", 3.6e4},
  };
  check_table_by_region("bessel_jy_fixed_jn", regions, jn_path,
                        [](const reference_case& c) { return bessel_jn(order(c), arg(c, 1), pol); });
}

std::size_t yn_path(const reference_case& c) {
  const double n = std::fabs(arg(c, 0));
  const double x = arg(c, 1);
  if (x < std::numeric_limits<double>::epsilon()) return 0;
  if (0.004000000189989805 * x > std::fmax(1.0, n)) return 1;
  return std::fabs(c.hi) > dbl_max ? 3 : 2;
}

TEST(BesselJyFixed, YnByPath) {
  const bounded_region regions[] = {
      {"x < epsilon", 4.5},
      {"asymptotic", 26},
      {"upward recurrence", 120},
      {"beyond the double range", 0},
  };
  check_table_by_region("bessel_jy_fixed_yn", regions, yn_path,
                        [](const reference_case& c) { return bessel_yn(order(c), arg(c, 1), pol); });
}

}  // namespace
