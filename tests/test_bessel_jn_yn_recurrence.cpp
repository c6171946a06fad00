// The fast first evaluation of J_n and Y_n of orders 2 to 999 (the two-step
// recurrence of bessel_jn_yn.hpp, and below the order the power series of
// J_n): its error bound against the same recurrence or series in
// double-double (the recurrence from the double-double orders 0 and 1), the
// float results it decides on the reference tables, and the results beyond
// the float range it decides when the run passes 2^130, with their signs.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>

#include "bessel/bessel_jn_yn.hpp"
#include "ellint_support.hpp"
#include "mirel.h"
#include "policies/narrow_correctly.hpp"
#include "policies/policy.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"

namespace {

using mirel::math::tools::double_double;
using mirel::test::errno_name;
using mirel::test::errno_sentinel;
using mirel::test::with_sentinel;

// C_m(x) from the double-double orders 0 and 1 by the plain recurrence in
// double-double, far more accurate than the double run it checks.
double_double reference(unsigned m, bool second_kind, float x) {
  using mirel::math::detail::bessel_jy01_accurate;
  double_double prev = bessel_jy01_accurate(0, second_kind, x);
  double_double cur = bessel_jy01_accurate(1, second_kind, x);
  for (unsigned k = 1; k < m; ++k) {
    const double_double next = double_double{2.0 * k, 0} / static_cast<double>(x) * cur - prev;
    prev = cur;
    cur = next;
  }
  return cur;
}

// A reproducible stream of doubles in [0, 1).
struct uniform_stream {
  std::uint64_t state;
  double next() {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<double>(state >> 11) * 0x1p-53;
  }
};

// Random orders (half of them below 22) and float arguments over the region
// each kind takes the recurrence: Y from 2^-149 up, with a third next to the
// turning point; J above the order, half within 3 m^(1/3) of it, where the
// zeros begin.
TEST(BesselIntegerOrderRecurrence, BoundHoldsAndDecidesMostFloats) {
  using namespace mirel::math;
  const policies::errno_policy_np pol;
  for (const bool second_kind : {false, true}) {
    uniform_stream u{second_kind ? 7u : 11u};
    int checked = 0, decided = 0;
    double worst = 0;
    for (int i = 0; i < 20000; ++i) {
      const unsigned m = 2 + static_cast<unsigned>(u.next() < 0.5 ? 20 * u.next() : 997 * u.next());
      const double r = u.next();
      double x;
      if (second_kind) {
        x = r < 0.3 ? std::exp2(-149 + 150 * u.next()) : r < 0.6 ? m * (0.5 + u.next()) : std::exp2(13.3 * u.next());
      } else {
        x = r < 0.5 ? m + 3 * std::cbrt(m) * u.next() : m * std::exp2(7 * u.next());
      }
      const float xf = static_cast<float>(x);
      if (!(xf > 0) || (!second_kind && !(xf > m))) continue;
      if (second_kind ? detail::bessel_yn_asymptotic_reaches(m, xf) : detail::bessel_jn_asymptotic_reaches(m, xf)) {
        continue;
      }
      const tools::bounded_double b = detail::bessel_jy_upward_bounded(m, xf, second_kind, pol);
      if (std::fabs(b.value) > 0x1p127) continue;  // decided beyond the range, below
      const double_double ref = reference(m, second_kind, xf);
      const double error = std::fabs((double_double{b.value, 0} - ref).hi);
      const double ratio = error / (b.relative_error * std::fabs(b.value));
      worst = std::fmax(worst, ratio);
      EXPECT_LE(ratio, 1) << (second_kind ? "Y_" : "J_") << m << "(" << xf << ")";
      ++checked;
      if (tools::rounds_to_one_float(b)) ++decided;
    }
    EXPECT_GT(checked, 8000);
    // The bound is a margin over the error, not a blanket: it decides nearly
    // every float, so the full evaluation stays rare.
    EXPECT_GT(decided, 0.99 * checked) << (second_kind ? "Y" : "J");
    EXPECT_LT(worst, 0.5);
  }
}

// The small orders take the recurrence in the asymptotic region too, up to
// x = 2^14: the same bound over that range, orders 2 to 10.
TEST(BesselIntegerOrderRecurrence, BoundHoldsWhereTheAsymptoticFormReaches) {
  using namespace mirel::math;
  const policies::errno_policy_np pol;
  for (const bool second_kind : {false, true}) {
    uniform_stream u{second_kind ? 13u : 17u};
    double worst = 0;
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
      const unsigned m = 2 + static_cast<unsigned>(9 * u.next());
      const float xf = static_cast<float>(std::exp2(7 + 7 * u.next()));
      if (m > detail::bessel_fast_recurrence_asymptotic_order) continue;
      const tools::bounded_double b = detail::bessel_jy_upward_bounded(m, xf, second_kind, pol);
      const double error = std::fabs((double_double{b.value, 0} - reference(m, second_kind, xf)).hi);
      const double ratio = error / (b.relative_error * std::fabs(b.value));
      worst = std::fmax(worst, ratio);
      EXPECT_LE(ratio, 1) << (second_kind ? "Y_" : "J_") << m << "(" << xf << ")";
      ++checked;
    }
    EXPECT_GT(checked, 15000);
    EXPECT_LT(worst, 0.5);
    std::cout << (second_kind ? "Y" : "J") << ": largest error " << worst << " of the bound\n";
  }
}

// J_m(x) by its power series in double-double: h^m/m! by m products and
// the terms (-h²)^k/(k! (m + 1)_k) to 2^-110 of the sum (h = x/2 exact; the
// sum cancels by less than 2^9 where the first evaluation takes it).
double_double series_reference(unsigned m, float x) {
  const double h = static_cast<double>(x) / 2;
  double_double prefix = {1, 0};
  for (unsigned k = 1; k <= m; ++k) prefix = prefix * h / static_cast<double>(k);
  const double_double q = -(double_double{h, 0} * h);
  double_double term = {1, 0};
  double_double sum = term;
  for (unsigned k = 1; std::fabs(term.hi) > 0x1p-110 * std::fabs(sum.hi); ++k) {
    term = term * q / (static_cast<double>(k) * (m + k));
    sum = sum + term;
  }
  return prefix * sum;
}

// The series of the first evaluation below the order: random orders (half
// of them up to 10) and float arguments over its region, x from 2^-60 to
// the order, a quarter of them between 5 and 8 where the downward
// recurrence would run, half up to the bound 2√m of the region; values
// below the normal floats are not decided there.
TEST(BesselIntegerOrderRecurrence, SeriesBoundHoldsAndDecidesMostFloats) {
  using namespace mirel::math;
  uniform_stream u{19u};
  int checked = 0, decided = 0;
  double worst = 0;
  for (int i = 0; i < 40000; ++i) {
    const unsigned m = 2 + static_cast<unsigned>(u.next() < 0.5 ? 9 * u.next() : 169 * u.next());
    const double r = u.next();
    const double x = r < 0.25 ? std::exp2(-60 + 63 * u.next()) : r < 0.5 ? 5 + 3 * u.next()
                                                                          : 2 * std::sqrt(m) * u.next();
    const float xf = static_cast<float>(x);
    if (!detail::bessel_jn_series_first_reaches(m, xf)) continue;
    const tools::bounded_double b = detail::bessel_jn_series_bounded(m, xf);
    if (!(std::fabs(b.value) >= 0x1p-125)) continue;  // below the float range: left to the full evaluation
    const double error = std::fabs((double_double{b.value, 0} - series_reference(m, xf)).hi);
    const double ratio = error / (b.relative_error * std::fabs(b.value));
    worst = std::fmax(worst, ratio);
    EXPECT_LE(ratio, 1) << "J_" << m << "(" << xf << ")";
    ++checked;
    if (tools::rounds_to_one_float(b)) ++decided;
  }
  EXPECT_GT(checked, 15000);
  EXPECT_GT(decided, 0.99 * checked);
  EXPECT_LT(worst, 0.5);
  std::cout << "J series: largest error " << worst << " of the bound, " << checked - decided << " of " << checked
            << " floats left to the full evaluation\n";
}

// The integer orders 2 to 999 of the reference tables at float arguments,
// through the exported functions: every float correctly rounded and nothing reported inside the
// float range.
TEST(BesselIntegerOrderRecurrence, TableFloatsCorrectlyRounded) {
  int count = 0;
  for (const char* table : {"bessel_jy_fixed_jn", "bessel_jy_fixed_yn", "bessel_jy_general_j", "bessel_jy_general_y",
                            "bessel_jy_general_j_oscillating", "bessel_jy_general_y_oscillating",
                            "bessel_jy_general_j_zeros", "bessel_jy_general_y_zeros"}) {
    const bool second_kind = std::string(table).find("_y") != std::string::npos;
    for (const auto& c : mirel::test::load_reference(table)) {
      const float v = mirel::test::float_arg(c, 0);
      const float x = mirel::test::float_arg(c, 1);
      const float u = std::fabs(v);
      // Rows of float arguments only (some tables hold double ones).
      if (static_cast<double>(x) != static_cast<double>(c.args[1]) || std::trunc(v) != v || u < 2 || u > 999) continue;
      const auto r = with_sentinel([&] { return second_kind ? mirel_cyl_neumannf(v, x) : mirel_cyl_bessel_jf(v, x); });
      EXPECT_LE(mirel::test::ulp_error<float>(r.value, c.hi, c.lo), 0.5) << table << " line " << c.line;
      const long double magnitude = std::fabs(c.hi);
      if (magnitude >= FLT_MIN && magnitude <= FLT_MAX) {
        EXPECT_EQ(errno_name(errno_sentinel), errno_name(r.error)) << table << " line " << c.line;
      }
      ++count;
    }
  }
  EXPECT_GT(count, 1000);
  std::cout << count << " integer-order floats\n";
}

// The signs of negative orders and arguments where the first evaluation
// decides (J0 and J1, the series below the order, the recurrence above it):
// J_-m(x) = J_m(-x) = (-1)^m J_m(x), Y_-m = (-1)^m Y_m.
TEST(BesselIntegerOrderRecurrence, Parity) {
  for (const float m : {0.0f, 1.0f, 2.0f, 3.0f, 8.0f, 25.0f}) {
    const float sign = std::fmod(m, 2.0f) == 1 ? -1 : 1;
    for (const float x : {0.3f * m, m + 0.75f, 3 * m + 0.5f, 40 * m}) {
      const float j = mirel_cyl_bessel_jf(m, x);
      EXPECT_EQ(sign * j, mirel_cyl_bessel_jf(-m, x)) << m << " " << x;
      EXPECT_EQ(sign * j, mirel_cyl_bessel_jf(m, -x)) << m << " " << x;
      EXPECT_EQ(j, mirel_cyl_bessel_jf(-m, -x)) << m << " " << x;
      EXPECT_EQ(sign * mirel_cyl_neumannf(m, x), mirel_cyl_neumannf(-m, x)) << m << " " << x;
    }
  }
}

// Y_m(x) for x below the order grows past the float range: -inf with ERANGE
// (+inf for the negative odd orders), decided as soon as the run passes
// 2^130 or by the bound at the end; on either side of the float range's
// edge the value the reference rounds to.
TEST(BesselIntegerOrderRecurrence, BeyondTheFloatRange) {
  const mirel::test::call_case cases[] = {
      {"Y(2, 1e-20)", [] { return mirel_cyl_neumannf(2, 1e-20f); }, -INFINITY, ERANGE},
      {"Y(3, 1e-20)", [] { return mirel_cyl_neumannf(3, 1e-20f); }, -INFINITY, ERANGE},
      {"Y(-3, 1e-20)", [] { return mirel_cyl_neumannf(-3, 1e-20f); }, INFINITY, ERANGE},
      {"Y(-4, 1e-20)", [] { return mirel_cyl_neumannf(-4, 1e-20f); }, -INFINITY, ERANGE},
      {"Y(200, 4.34)", [] { return mirel_cyl_neumannf(200, 4.34f); }, -INFINITY, ERANGE},
      {"Y(-201, 4.34)", [] { return mirel_cyl_neumannf(-201, 4.34f); }, INFINITY, ERANGE},
      {"Y(999, 2^-149)", [] { return mirel_cyl_neumannf(999, 0x1p-149f); }, -INFINITY, ERANGE},
  };
  mirel::test::check_calls(cases);
  // Decided before the call frame, with the flag the frame would raise.
  for (const float m : {3.0f, -201.0f}) {
    std::feclearexcept(FE_ALL_EXCEPT);
    static_cast<void>(mirel_cyl_neumannf(m, 1e-20f));
    EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW)) << m;
    EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO)) << m;
  }

  // The float x at which |Y_m(x)| crosses 2^128, by bisection on the
  // reference: below it the float is -inf; at it and the next float above,
  // the reference's rounding with its report (ERANGE beyond FLT_MAX).
  for (const unsigned m : {2u, 5u, 30u, 200u}) {
    float low = 0x1p-149f, high = static_cast<float>(m);
    while (std::nextafter(low, high) != high) {
      const float mid = static_cast<float>(0.5 * (static_cast<double>(low) + high));
      const float step = mid == low || mid == high ? std::nextafter(low, high) : mid;
      (reference(m, true, step).hi < -0x1p128 ? low : high) = step;
    }
    const auto below = with_sentinel([&] { return mirel_cyl_neumannf(static_cast<float>(m), low); });
    EXPECT_EQ(-INFINITY, below.value) << m;
    EXPECT_EQ(errno_name(ERANGE), errno_name(below.error)) << m;
    for (const float x : {high, std::nextafter(high, INFINITY), std::nextafter(std::nextafter(high, INFINITY), INFINITY)}) {
      const double_double ref = reference(m, true, x);
      const auto r = with_sentinel([&] { return mirel_cyl_neumannf(static_cast<float>(m), x); });
      EXPECT_EQ(mirel::math::policies::round_double_double<float>(ref), r.value) << m << " " << x;
      EXPECT_EQ(errno_name(std::fabs(ref.hi) > FLT_MAX ? ERANGE : errno_sentinel), errno_name(r.error)) << m << " " << x;
    }
  }
}

}  // namespace
