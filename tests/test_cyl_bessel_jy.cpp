// Bessel J and Y of real order: accuracy of mirel_cyl_bessel_jf and
// mirel_cyl_neumannf in float ulps, and of the double workers in double ulps,
// against mpmath, by region of the argument plane; the errno outcomes of the
// special arguments (x = 0, negative x, infinite and NaN arguments, orders
// beyond the int range, results beyond the float range).
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "bessel/bessel_jy.hpp"
#include "bessel/bessel_jy_accurate.hpp"
#include "bessel/cyl_bessel_jy.hpp"
#include "ellint_support.hpp"
#include "mirel.h"
#include "policies/policy.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"

namespace {

using mirel::test::call_case;
using mirel::test::errno_name;
using mirel::test::errno_sentinel;
using mirel::test::framed;
using mirel::test::same_value;
using mirel::test::with_sentinel;

constexpr float finf = std::numeric_limits<float>::infinity();
constexpr float fnan = std::numeric_limits<float>::quiet_NaN();

// Regions of the (order, x) plane, following the worker's switches. The
// turning point x ~ u of a large order comes first: there J and Y change
// from monotonic to oscillating and every method loses some accuracy.
struct region {
  const char* name;
  double float_bound;
  double double_bound_j;
  double double_bound_y;
};

const region regions[] = {
    {"turning point, u > 10, |x - u| < 2 u^(1/3)", 1, 60, 300},
    {"series, u >= 170 and u > x^2/4 (logarithmic prefix)", 1, 1200, 25},
    {"x < 1", 1, 25, 6},
    {"1 <= x <= 2", 1, 10, 18},
    {"2 < x < 8", 1, 10, 110},
    {"8 <= x <= 100", 1, 650, 400},
    {"100 < x < 90.5 max(1, u)", 1, 2.5e4, 4500},
    {"x >= 90.5 max(1, u) (asymptotic)", 1, 8, 10},
};

std::size_t region_of(double v, double x) {
  const double u = std::fabs(v);
  if (u > 10 && std::fabs(x - u) < 2 * std::cbrt(u)) return 0;
  if (u >= 170 && u > x * x / 4) return 1;
  if (x < 1) return 2;
  if (x <= 2) return 3;
  if (x < 8) return 4;
  if (x <= 100) return 5;
  if (0.011048543456039806 * x <= std::fmax(1.0, u)) return 6;
  return 7;
}

// Every case of the table, sorted into its region; the bound of the region
// holds, a result inside the normal range of T leaves errno alone, and every
// region is summarised on its own line.
template <class T, class Eval>
void check_regions(const char* table, double region::*bound, Eval eval) {
  constexpr std::size_t count = std::size(regions);
  std::vector<mirel::test::accuracy> acc(count);
  for (const auto& c : mirel::test::load_reference(table)) {
    const double v = static_cast<double>(c.args[0]);
    const double x = static_cast<double>(c.args[1]);
    const std::size_t i = region_of(v, x);
    const auto r = with_sentinel([&] { return static_cast<T>(eval(v, x)); });
    char what[80];
    std::snprintf(what, sizeof what, "v = %.9g, x = %.9g", v, x);
    acc[i].add(r.value, c, what);
    EXPECT_LE(mirel::test::ulp_error<T>(r.value, c.hi, c.lo), regions[i].*bound)
        << table << " line " << c.line << ": " << what << " (" << regions[i].name << ")";
    const long double magnitude = std::fabs(c.hi);
    if (magnitude >= std::numeric_limits<T>::min() && magnitude <= std::numeric_limits<T>::max()) {
      EXPECT_EQ(errno_name(errno_sentinel), errno_name(r.error)) << table << ": " << what;
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (acc[i].cases == 0) continue;
    std::cout << acc[i].summary(std::string(table) + ", " + regions[i].name) << "\n";
  }
}

float exported_j(double v, double x) { return mirel_cyl_bessel_jf(static_cast<float>(v), static_cast<float>(x)); }
float exported_y(double v, double x) { return mirel_cyl_neumannf(static_cast<float>(v), static_cast<float>(x)); }

double worker_j(double v, double x) {
  using namespace mirel::math;
  return framed([&] { return detail::cyl_bessel_j_imp(v, x, detail::bessel_no_int_tag(), policies::errno_policy_np()); }).value;
}
double worker_y(double v, double x) {
  using namespace mirel::math;
  return framed([&] { return detail::cyl_neumann_imp(v, x, detail::bessel_maybe_int_tag(), policies::errno_policy_np()); }).value;
}

TEST(CylBesselJY, FloatAccuracyOfJ) {
  check_regions<float>("bessel_jy_general_j", &region::float_bound, exported_j);
}
TEST(CylBesselJY, FloatAccuracyOfY) {
  check_regions<float>("bessel_jy_general_y", &region::float_bound, exported_y);
}

// In double the error follows the condition of the functions: about
// x |J'/J| ulps for large x (the relative rounding of x itself is amplified
// that much), more next to zeros and at the turning point, and the
// logarithmic prefix of the series, e^(v ln(x/2) - lnGamma(v + 1)), carries
// the absolute error of an exponent of several hundred.
TEST(CylBesselJY, DoubleWorkerAccuracyOfJ) {
  check_regions<double>("bessel_jy_general_j_double", &region::double_bound_j, worker_j);
}
TEST(CylBesselJY, DoubleWorkerAccuracyOfY) {
  check_regions<double>("bessel_jy_general_y_double", &region::double_bound_y, worker_y);
}

// Next to a zero the value is small against its neighbours, and an error
// of the size of the double rounding of x (or of the phase) becomes many
// ulps of the result.
TEST(CylBesselJY, FloatAccuracyNextToZeros) {
  mirel::test::measure<float>("bessel_jy_general_j_zeros", 1, [](const mirel::test::reference_case& c) {
    return mirel_cyl_bessel_jf(mirel::test::float_arg(c, 0), mirel::test::float_arg(c, 1));
  });
  mirel::test::measure<float>("bessel_jy_general_y_zeros", 1, [](const mirel::test::reference_case& c) {
    return mirel_cyl_neumannf(mirel::test::float_arg(c, 0), mirel::test::float_arg(c, 1));
  });
}

// Where J and Y oscillate (orders below 400, x up to 400) the rounding
// test with Steed's method in double-double behind it: every float of the
// tables correctly rounded, the hard ones found by the campaign included;
// and the double-double path itself far inside a float's resolution.
TEST(CylBesselJY, CorrectlyRoundedWhereTheyOscillate) {
  mirel::test::measure<float>("bessel_jy_general_j_oscillating", 0.5, [](const mirel::test::reference_case& c) {
    return mirel_cyl_bessel_jf(mirel::test::float_arg(c, 0), mirel::test::float_arg(c, 1));
  });
  mirel::test::measure<float>("bessel_jy_general_y_oscillating", 0.5, [](const mirel::test::reference_case& c) {
    return mirel_cyl_neumannf(mirel::test::float_arg(c, 0), mirel::test::float_arg(c, 1));
  });
  for (const char* table : {"bessel_jy_general_j_oscillating", "bessel_jy_general_y_oscillating"}) {
    const bool second_kind = table[18] == 'y';
    long double largest = 0;
    for (const auto& c : mirel::test::load_reference(table)) {
      const double v = static_cast<double>(c.args[0]);
      const double x = static_cast<double>(c.args[1]);
      const double u = std::fabs(v);
      if (!mirel::math::detail::bessel_jy_steed_accurate_reaches(u, x)) continue;
      const auto r = mirel::math::detail::bessel_jy_steed_accurate(u, x);
      const auto w = second_kind ? r.y : r.j;
      // J_-n = (-1)^n J_n and Y_-n = (-1)^n Y_n for the negative integers.
      const long double sign = v < 0 && std::fmod(u, 2.0) == 1 ? -1 : 1;
      const long double error = (sign * (static_cast<long double>(w.hi) - c.hi)) + (sign * w.lo - c.lo);
      largest = std::fmax(largest, std::fabs(error));
    }
    // Absolute, the modulus being below 1: 2^-80.
    EXPECT_LT(largest, 0x1p-80L) << table;
  }
}

// Everywhere else the accurate paths reach (orders up to 1000: where J and
// Y are monotone, negative non-integer orders, beyond x = 400, and orders
// above about 150 at x more than 500 beyond them where Hankel's expansion
// at the order diverges), on floats whose value lies too close to a
// midpoint for the double bound: every float correctly rounded, and the
// double-double path (Temme's series, Steed's method, Hankel's expansion,
// Hankel's at the orders mu and mu + 1 and the recurrence upward, the
// reflection) within 2^-80 of the value (of 1/sqrt(x) where they
// oscillate).
TEST(CylBesselJY, CorrectlyRoundedNextToMidpointsEverywhere) {
  for (const char* table : {"bessel_jy_general_j_hard", "bessel_jy_general_j_beyond_order"}) {
    mirel::test::measure<float>(table, 0.5, [](const mirel::test::reference_case& c) {
      return mirel_cyl_bessel_jf(mirel::test::float_arg(c, 0), mirel::test::float_arg(c, 1));
    });
  }
  for (const char* table : {"bessel_jy_general_y_hard", "bessel_jy_general_y_beyond_order"}) {
    mirel::test::measure<float>(table, 0.5, [](const mirel::test::reference_case& c) {
      return mirel_cyl_neumannf(mirel::test::float_arg(c, 0), mirel::test::float_arg(c, 1));
    });
  }
  for (const char* table : {"bessel_jy_general_j_hard", "bessel_jy_general_y_hard", "bessel_jy_general_j_beyond_order",
                            "bessel_jy_general_y_beyond_order"}) {
    const bool second_kind = table[18] == 'y';
    long double largest = 0;
    for (const auto& c : mirel::test::load_reference(table)) {
      const double v = static_cast<double>(c.args[0]);
      const double x = static_cast<double>(c.args[1]);
      ASSERT_TRUE(mirel::math::detail::bessel_jy_accurate_reaches(std::fabs(v), x)) << v << " " << x;
      const auto r = mirel::math::detail::bessel_jy_order_accurate(v, x);
      const auto w = second_kind ? r.y : r.j;
      const long double error = (static_cast<long double>(w.hi) - c.hi) + (w.lo - c.lo);
      // Relative, or against 1/sqrt(x) (about the modulus) where they
      // oscillate and a value next to a zero is far below it.
      const long double scale = std::fmax(std::fabs(c.hi), x > 2 && x > std::fabs(v) ? 1 / std::sqrt(x) : 0.0);
      largest = std::fmax(largest, std::fabs(error) / scale);
    }
    EXPECT_LT(largest, 0x1p-80L) << table;
  }
}

// Orders 150 to 1000 at x more than 500 beyond the order and below u^2/32
// (where Hankel's expansion at the order diverges): the double results,
// by Steed's method, Debye's expansions and the recurrences from J0, J1,
// Y0, Y1, stay inside the bound that the rounding test takes there (four
// times the oscillating region's; measured at most 0.013 of it on 4·10^4
// random floats), also through the reflection of negative orders.
TEST(CylBesselJY, BoundHoldsBeyondTheOrder) {
  using namespace mirel::math;
  const policies::errno_policy_np pol;
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  std::mt19937 rng(24);
  std::uniform_real_distribution<double> unit(0, 1);
  double largest = 0;
  for (int i = 0; i < 3000; ++i) {
    const double kind_of_order = unit(rng);
    float u = static_cast<float>(150 + 850 * unit(rng));
    if (kind_of_order < 0.3) u = std::floor(u);
    if (kind_of_order >= 0.3 && kind_of_order < 0.4) u = std::floor(u) + 0.5f;
    const double lo = std::fmax(400.0, u + 500.0);
    const double hi = static_cast<double>(u) * u / 32;
    const float x = static_cast<float>(lo * std::pow(hi / lo, unit(rng)));
    if (!(x > lo && x < hi)) continue;
    const double v = unit(rng) < 0.25 ? -static_cast<double>(u) : u;
    const bool integer = std::floor(u) == u;
    ASSERT_TRUE(detail::bessel_jy_accurate_reaches(u, x)) << v << " " << x;
    const detail::bessel_jy_double_double accurate = detail::bessel_jy_order_accurate(v, x);
    for (const bool second_kind : {false, true}) {
      double value = 0;
      double bound = 0;
      if (integer) {
        const int n = static_cast<int>(v);
        value = second_kind ? detail::bessel_yn(n, static_cast<double>(x), pol)
                            : detail::bessel_jn(n, static_cast<double>(x), pol);
        bound = detail::bessel_jy_error_bound(value, u, x, second_kind);
      } else {
        detail::bessel_jy_reflection<double> r = {nan, nan, nan, nan};
        double j = 0;
        double y = 0;
        detail::bessel_jy(v, static_cast<double>(x), &j, &y, second_kind ? detail::kind_y : detail::kind_j, pol, &r);
        value = second_kind ? y : j;
        bound = v < 0 ? detail::bessel_jy_reflected_error_bound(r.cos_pi_u, r.sin_pi_u, r.j, r.y, u, x, second_kind)
                      : detail::bessel_jy_error_bound(value, u, x, second_kind);
      }
      // The sign of J_-n = (-1)^n J_n is in the accurate path's value too.
      const auto& a = second_kind ? accurate.y : accurate.j;
      const double error = std::fabs((value - a.hi) - a.lo);
      ASSERT_LT(error, bound) << (second_kind ? "Y" : "J") << " v = " << v << ", x = " << x;
      largest = std::fmax(largest, error / bound);
    }
  }
  std::cout << "largest error beyond the order: " << largest << " of the bound\n";
}

float J(float v, float x) { return mirel_cyl_bessel_jf(v, x); }
float Y(float v, float x) { return mirel_cyl_neumannf(v, x); }

// The exact outcomes: x = 0, negative x, infinite and NaN arguments, orders
// beyond the int range. Where a call makes two reports, the later one is
// what the caller sees.
TEST(CylBesselJY, SpecialArguments) {
  const call_case cases[] = {
      // x = 0: J_0 = 1, J_v = 0; a negative non-integer order is undefined,
      // and so is every Y but Y_0.
      {"J(0, 0)", [] { return J(0, 0); }, 1, errno_sentinel},
      {"J(2.5, 0)", [] { return J(2.5f, 0); }, 0, errno_sentinel},
      {"J(-3, 0)", [] { return J(-3, 0); }, 0, errno_sentinel},
      {"J(-2.5, 0)", [] { return J(-2.5f, 0); }, fnan, EDOM},
      {"Y(0, 0)", [] { return Y(0, 0); }, -finf, ERANGE},
      {"Y(2.5, 0)", [] { return Y(2.5f, 0); }, fnan, EDOM},
      {"Y(-2.5, 0)", [] { return Y(-2.5f, 0); }, fnan, EDOM},
      // Negative x: complex for a non-integer order.
      {"J(2.5, -1)", [] { return J(2.5f, -1); }, fnan, EDOM},
      {"Y(2.5, -1)", [] { return Y(2.5f, -1); }, fnan, EDOM},
      // x = +inf: the limit 0, no report.
      {"J(2.5, inf)", [] { return J(2.5f, finf); }, 0, errno_sentinel},
      {"J(-2.5, inf)", [] { return J(-2.5f, finf); }, 0, errno_sentinel},
      {"J(2, inf)", [] { return J(2, finf); }, 0, errno_sentinel},
      {"Y(2.5, inf)", [] { return Y(2.5f, finf); }, 0, errno_sentinel},
      {"Y(-2.5, inf)", [] { return Y(-2.5f, finf); }, 0, errno_sentinel},
      {"J(3e9, inf)", [] { return J(3e9f, finf); }, 0, errno_sentinel},
      {"Y(3e9, inf)", [] { return Y(3e9f, finf); }, 0, errno_sentinel},
      // NaN: NaN at once without a report, whatever path the other
      // argument would take (the integer recurrences, x = 0, orders beyond
      // the int range).
      {"J(NaN, 1)", [] { return J(fnan, 1); }, fnan, errno_sentinel},
      {"J(2.5, NaN)", [] { return J(2.5f, fnan); }, fnan, errno_sentinel},
      {"J(2, NaN)", [] { return J(2, fnan); }, fnan, errno_sentinel},
      {"J(NaN, NaN)", [] { return J(fnan, fnan); }, fnan, errno_sentinel},
      {"J(NaN, 0)", [] { return J(fnan, 0); }, fnan, errno_sentinel},
      {"J(3e9, NaN)", [] { return J(3e9f, fnan); }, fnan, errno_sentinel},
      {"Y(NaN, 1)", [] { return Y(fnan, 1); }, fnan, errno_sentinel},
      {"Y(2.5, NaN)", [] { return Y(2.5f, fnan); }, fnan, errno_sentinel},
      {"Y(0.5, NaN)", [] { return Y(0.5f, fnan); }, fnan, errno_sentinel},
      {"Y(NaN, NaN)", [] { return Y(fnan, fnan); }, fnan, errno_sentinel},
      {"Y(NaN, 0)", [] { return Y(fnan, 0); }, fnan, errno_sentinel},
      {"Y(3e9, NaN)", [] { return Y(3e9f, fnan); }, fnan, errno_sentinel},
      // Orders of 2^31 and more (even integers): below the order J is lost
      // beneath the float range and Y beyond it; an infinite order has the
      // exact limit J = +0.
      {"J(3e9, 1)", [] { return J(3e9f, 1); }, 0, ERANGE},
      {"J(-3e9, 1)", [] { return J(-3e9f, 1); }, 0, ERANGE},
      {"J(2^31, 2e9)", [] { return J(2147483648.0f, 2e9f); }, 0, ERANGE},
      {"J(-2^31, 1)", [] { return J(-2147483648.0f, 1); }, 0, ERANGE},
      {"J(3e9, -1)", [] { return J(3e9f, -1); }, 0, ERANGE},
      {"J(3e38, 1e38)", [] { return J(3e38f, 1e38f); }, 0, ERANGE},
      {"Y(3e9, 1)", [] { return Y(3e9f, 1); }, -finf, ERANGE},
      {"Y(-3e9, 1)", [] { return Y(-3e9f, 1); }, -finf, ERANGE},
      {"Y(-2^31, 1)", [] { return Y(-2147483648.0f, 1); }, -finf, ERANGE},
      {"Y(3e38, 1e38)", [] { return Y(3e38f, 1e38f); }, -finf, ERANGE},
      {"J(inf, 1)", [] { return J(finf, 1); }, 0, errno_sentinel},
      {"J(-inf, 1)", [] { return J(-finf, 1); }, 0, errno_sentinel},
      {"J(inf, -1)", [] { return J(finf, -1); }, 0, errno_sentinel},
      {"J(inf, 0)", [] { return J(finf, 0); }, 0, errno_sentinel},
      {"Y(inf, 1)", [] { return Y(finf, 1); }, -finf, ERANGE},
      {"Y(-inf, 1e30)", [] { return Y(-finf, 1e30f); }, -finf, ERANGE},
      // Next to the order, at it and beyond it the values come from the
      // expansions for large orders (tests/test_bessel_large_order.cpp).
      {"J(inf, inf)", [] { return J(finf, finf); }, fnan, EDOM},
      {"Y(inf, inf)", [] { return Y(finf, finf); }, fnan, EDOM},
      {"Y(inf, 0)", [] { return Y(finf, 0); }, fnan, EDOM},
  };
  mirel::test::check_calls(cases);
}

// Beyond the float range J and Y keep the sign of the true value, which for
// a negative non-integer order is set by cos(u pi) and sin(u pi); a nonzero
// value lost below the range is +0 with ERANGE, also where the double
// evaluation itself gave 0.
TEST(CylBesselJY, ResultsLeavingTheFloatRange) {
  const call_case cases[] = {
      {"Y(-1001.3, 10) = +8.1e1867", [] { return Y(-1001.3f, 10); }, finf, ERANGE},
      {"J(-1001.3, 10) = -1.1e1868", [] { return J(-1001.3f, 10); }, -finf, ERANGE},
      {"J(-1000.5, 10) = -sin(u pi) Y_u > 0", [] { return J(-1000.5f, 10); }, finf, ERANGE},
      {"Y(-1000.5, 10) = sin(u pi) J_u, lost", [] { return Y(-1000.5f, 10); }, 0, ERANGE},
      {"Y(-1.3, 1e-30) = cos(1.3 pi) Y_1.3 > 0", [] { return Y(-1.3f, 1e-30f); }, finf, ERANGE},
      {"J(-1.3, 1e-30) < 0", [] { return J(-1.3f, 1e-30f); }, -finf, ERANGE},
      {"Y(-2.3, 1e-30) < 0", [] { return Y(-2.3f, 1e-30f); }, -finf, ERANGE},
      {"Y(200.5, 1) < 0", [] { return Y(200.5f, 1); }, -finf, ERANGE},
      {"J(200.5, 1e-30), lost", [] { return J(200.5f, 1e-30f); }, 0, ERANGE},
      {"J(50.5, 1e-10), lost", [] { return J(50.5f, 1e-10f); }, 0, ERANGE},
      {"Y(-200.5, 1e-30), lost", [] { return Y(-200.5f, 1e-30f); }, 0, ERANGE},
  };
  mirel::test::check_calls(cases);

  // The double worker reports the lost value itself.
  using namespace mirel::math;
  const auto r = framed([] {
    return detail::cyl_bessel_j_imp(400.5, 1.0, detail::bessel_no_int_tag(), policies::errno_policy_np());
  });
  EXPECT_TRUE(same_value(0.0, r.value));
  EXPECT_EQ(errno_name(ERANGE), errno_name(r.error));
}

// J of an integer order at negative x by its parity, which the integer test
// of the exported function and the general worker agree on.
TEST(CylBesselJY, NegativeArgumentsAndOrders) {
  EXPECT_TRUE(same_value(J(2, 1), J(2, -1)));
  EXPECT_TRUE(same_value(-J(3, 1), J(3, -1)));
  EXPECT_TRUE(same_value(-J(3, 1), J(-3, 1)));
  EXPECT_TRUE(same_value(Y(2, 1), Y(-2, 1)));
  EXPECT_TRUE(same_value(-Y(3, 1), Y(-3, 1)));
  using namespace mirel::math;
  const policies::errno_policy_np pol;
  const detail::bessel_no_int_tag tag;
  EXPECT_TRUE(same_value(-detail::cyl_bessel_j_imp(7.0, 2.5, tag, pol), detail::cyl_bessel_j_imp(7.0, -2.5, tag, pol)));
  EXPECT_TRUE(same_value(detail::cyl_bessel_j_imp(-8.0, 2.5, tag, pol), detail::cyl_bessel_j_imp(-8.0, -2.5, tag, pol)));
}

// Half-integer orders -1/2: cos(u pi) = +0 and sin(u pi) = 1 exactly, so the
// reflection is exact, J_-1/2 = -Y_1/2 and Y_-1/2 = J_1/2.
TEST(CylBesselJY, ReflectionOfMinusOneHalfIsExact) {
  using namespace mirel::math;
  const policies::errno_policy_np pol;
  for (const double x : {0.3, 1.0, 3.0, 30.0, 500.0}) {
    double j_plus = 0, y_plus = 0, j_minus = 0, y_minus = 0;
    detail::bessel_jy(0.5, x, &j_plus, &y_plus, detail::kind_j | detail::kind_y, pol);
    detail::bessel_jy(-0.5, x, &j_minus, &y_minus, detail::kind_j | detail::kind_y, pol);
    EXPECT_TRUE(same_value(-y_plus, j_minus)) << "x = " << x;
    EXPECT_TRUE(same_value(j_plus, y_minus)) << "x = " << x;
  }
}

TEST(CylBesselJY, WorkerBranches) {
  using namespace mirel::math;
  const policies::errno_policy_np pol;
  double j = 0, y = 0;
  // The leading term of Y_3 below the double epsilon.
  const auto small = framed([&] { return detail::bessel_jy(3.0, 1e-20, &j, &y, detail::kind_y, pol); });
  EXPECT_EQ(errno_name(errno_sentinel), errno_name(small.error));
  EXPECT_NEAR(-2 / (3.141592653589793 * std::pow(0.5e-20, 3)) / y, 1.0, 4e-16);
  // Temme's series at x = 2 and the continued fractions just above agree.
  double j_above = 0, y_above = 0;
  detail::bessel_jy(2.25, 2.0, &j, &y, detail::kind_j | detail::kind_y, pol);
  detail::bessel_jy(2.25, std::nextafter(2.0, 3.0), &j_above, &y_above, detail::kind_j | detail::kind_y, pol);
  EXPECT_NEAR(j_above / j, 1.0, 1e-14);
  EXPECT_NEAR(y_above / y, 1.0, 1e-14);
  // An output that overflows but was not asked for is 0, not an infinity.
  detail::bessel_jy(-200.3, 1.0, &j, &y, detail::kind_j, pol);
  EXPECT_TRUE(std::isinf(j));
  EXPECT_EQ(0.0, y);
  detail::bessel_jy(-200.3, 1.0, &j, &y, detail::kind_y, pol);
  EXPECT_EQ(0.0, j);
  EXPECT_TRUE(std::isinf(y));
}

// Orders of a million take no recurrence (the expansions for large orders):
// a value, nothing reported.
TEST(CylBesselJY, MillionOrdersTakeNoRecurrence) {
  const auto r = with_sentinel([] { return Y(1000000.5f, 1.1e6f); });
  EXPECT_TRUE(std::isfinite(r.value));
  EXPECT_EQ(errno_name(errno_sentinel), errno_name(r.error));
}

// Arguments whose answer is known at once must not run an iteration to its
// limit or a recurrence over the order: all of these together take far less
// than one such loop would.
// The slowest accurate paths (CF1 over about 500 steps and the recurrences
// over 1000 orders, Temme's series with 1000 orders upward, Hankel's
// expansion where its terms grow most, Hankel's at the orders mu and mu + 1
// and 1000 orders upward): each about 0.1 ms at the most.
TEST(CylBesselJY, AccuratePathsReturnPromptly) {
  const double args[][2] = {{999.7, 1499.5}, {-999.7, 1499.5}, {999.7, 1.5},   {-0.3, 2},
                            {1000, 31250},    {60.5, 1e6},      {999.5, 31000}, {-999.7, 1500.5}};
  const auto start = std::chrono::steady_clock::now();
  for (const auto& a : args) {
    volatile double sink = mirel::math::detail::bessel_jy_order_accurate(a[0], a[1]).j.hi;
    static_cast<void>(sink);
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed.count(), 0.05);
}

TEST(CylBesselJY, KnownAnswersReturnPromptly) {
  const float args[][2] = {
      {fnan, 1},        {fnan, 3e4f},      {2.5f, fnan},     {fnan, fnan},      {3e9f, 1},
      {3e9f, 2.9e9f},   {3e9f, 2.9999e9f}, {3e9f, 1e30f},    {-3e9f, 5},        {3e38f, 1},
      {finf, 1},        {-finf, 1e30f},    {2.5f, finf},     {8388607.5f, 1},   {-8388607.5f, 100},
      {2147483648.0f, 1e9f},               {-2147483648.0f, 3e9f},              {1e30f, 2e9f},
  };
  const auto start = std::chrono::steady_clock::now();
  for (const auto& a : args) {
    volatile float sink = J(a[0], a[1]);
    sink = Y(a[0], a[1]);
    static_cast<void>(sink);
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed.count(), 0.5);
}

}  // namespace
