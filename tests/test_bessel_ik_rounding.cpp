// The rounding test of I_v(x) and K_v(x) beyond their first evaluations
// (cyl_bessel_ik.hpp): the bound of every region of the full evaluation
// holds the reference, the double-double path behind it is accurate far
// beyond a float, and the exported functions return the correctly rounded
// float on every table, the floats next to the zeros of I_-v and the cases
// the full evaluation used to misround included.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bessel/bessel_ik_accurate.hpp"
#include "bessel/bessel_ik_huge_order.hpp"
#include "bessel/cyl_bessel_ik.hpp"
#include "mirel.h"
#include "policies/policy.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"
#include "tools/float_rounding.hpp"

namespace {

namespace detail = mirel::math::detail;
using mirel::math::policies::errno_policy_np;
using mirel::test::reference_case;

const std::vector<const char*> i_float_tables = {"bessel_ik_general_i", "bessel_ik_general_i_large",
                                                 "bessel_ik_general_i_zeros", "bessel_large_order_i",
                                                 "bessel_ik_rounding_i", "bessel_ik_huge_order_i"};
const std::vector<const char*> k_float_tables = {"bessel_ik_general_k", "bessel_ik_general_k_large",
                                                 "bessel_large_order_k", "bessel_ik_huge_order_k"};

bool in_float_range(long double reference) {
  const long double a = std::fabs(reference);
  return a >= 0x1p-150L && a < 0x1p128L;
}

// The double-double path at every float case whose value is a float: within
// 2^-90 of the value below the order 1000, 2^-70 where the reflection of I
// cancels (next to the zeros of I_-v: the tables come within 2^-22 of them),
// 2^-83 + 2^-100·u for the uniform expansion of the large orders (its
// exponent), 2^-88 from the order 2^50 on (the exponent about its zero).
void check_accurate(const std::vector<const char*>& tables, bool first_kind) {
  for (const char* table : tables) {
    double worst = 0;
    for (const reference_case& c : mirel::test::load_reference(table)) {
      const double v = static_cast<float>(c.args[0]);
      const double x = static_cast<float>(c.args[1]);
      const long double reference = c.hi + c.lo;
      if (!(x > 0) || !in_float_range(reference)) continue;
      if (first_kind && (v == 0 || std::fabs(v) == 1)) continue;  // the fits of I0, I1
      const mirel::math::tools::double_double a = detail::bessel_ik_accurate(v, x, first_kind);
      const long double error =
          std::fabs(((static_cast<long double>(a.hi) - c.hi) + (static_cast<long double>(a.lo) - c.lo)) / reference);
      const bool reflected = first_kind && v < 0 && std::floor(v) != v;
      const double u = std::fabs(v);
      const double allowed = u >= detail::bessel_ik_huge_order_min ? 0x1p-88
                             : u >= 1000                           ? 0x1p-83 + 0x1p-100 * u
                             : reflected                           ? 0x1p-70
                                                                   : 0x1p-90;
      EXPECT_LE(error, allowed) << table << " line " << c.line << ": v = " << v << ", x = " << x;
      worst = std::fmax(worst, static_cast<double>(error));
    }
    std::printf("%s: accurate path within %.3g of the value\n", table, worst);
  }
}

TEST(BesselIkRounding, AccuratePathOfI) { check_accurate(i_float_tables, true); }
TEST(BesselIkRounding, AccuratePathOfK) { check_accurate(k_float_tables, false); }

// The bound of the full evaluation holds the reference wherever the
// rounding test applies, on the float tables and on the double ones (orders
// and arguments off the float grid, the worker's last bits): the cases
// inside the normal double range. Returns the widest bound relative to the
// value, outside the cancelling reflection.
template <class Bounded>
void check_bounds(const std::vector<const char*>& tables, bool float_arguments, bool first_kind,
                  Bounded bounded) {
  for (const char* table : tables) {
    double widest = 0;
    double closest = 0;  // the largest error as a share of its bound
    for (const reference_case& c : mirel::test::load_reference(table)) {
      double v = static_cast<double>(c.args[0]);
      double x = static_cast<double>(c.args[1]);
      if (float_arguments) {
        v = static_cast<float>(v);
        x = static_cast<float>(x);
      }
      const long double reference = c.hi + c.lo;
      const bool tested = first_kind ? detail::bessel_i_rounding_tested(v, x) : detail::bessel_k_rounding_tested(v, x);
      if (!tested || !(std::fabs(reference) > 0x1p-1000L && std::fabs(reference) < 0x1p1000L)) continue;
      const mirel::math::policies::bounded_result<double> r = bounded(v, x);
      EXPECT_LE(std::fabs(r.value - reference), r.error)
          << table << " line " << c.line << ": v = " << v << ", x = " << x << ", value " << r.value;
      if (!(first_kind && v < 0)) widest = std::fmax(widest, r.error / std::fabs(r.value));
      if (r.error > 0) closest = std::fmax(closest, static_cast<double>(std::fabs(r.value - reference) / r.error));
    }
    std::printf("%s: widest bound %.3g of the value, errors within %.3g of the bound\n", table, widest, closest);
  }
}

TEST(BesselIkRounding, BoundsOfIHoldTheValue) {
  const auto bounded = [](double v, double x) { return detail::cyl_bessel_i_bounded(v, x, errno_policy_np()); };
  check_bounds(i_float_tables, true, true, bounded);
  check_bounds({"bessel_ik_general_i_double"}, false, true, bounded);
}

TEST(BesselIkRounding, BoundsOfKHoldTheValue) {
  const auto bounded = [](double v, double x) { return detail::cyl_bessel_k_bounded(v, x, errno_policy_np()); };
  check_bounds(k_float_tables, true, false, bounded);
  check_bounds({"bessel_ik_general_k_double", "bessel_ik_fixed_kn", "bessel_ik_fixed_kn_small_x",
                "bessel_ik_fixed_kn_scaled"},
               false, false, bounded);
}

// The exported functions: the correctly rounded float on every float case.
template <class Exported>
void check_correctly_rounded(const std::vector<const char*>& tables, Exported exported) {
  for (const char* table : tables) {
    for (const reference_case& c : mirel::test::load_reference(table)) {
      const float v = static_cast<float>(c.args[0]);
      const float x = static_cast<float>(c.args[1]);
      if (std::isnan(static_cast<float>(c.hi))) continue;
      const float expected = mirel::test::correctly_rounded<float>(c.hi, c.lo);
      const float got = exported(v, x);
      EXPECT_TRUE(got == expected || (expected == 0 && got == 0))
          << table << " line " << c.line << ": v = " << v << ", x = " << x << ": " << got << ", expected "
          << expected;
    }
  }
}

TEST(BesselIkRounding, ICorrectlyRounded) {
  check_correctly_rounded(i_float_tables, [](float v, float x) { return mirel_cyl_bessel_if(v, x); });
}

TEST(BesselIkRounding, KCorrectlyRounded) {
  check_correctly_rounded(k_float_tables, [](float v, float x) { return mirel_cyl_bessel_kf(v, x); });
}

// From the order 2^50 on: every value outside the float range is +inf or +0
// with ERANGE (I_u rises in x, K_u falls, so the offset of x from 0.6627·u
// tells the side), the ones inside it report nothing unless subnormal, for
// I at the negative orders too (I_-n = I_n).
TEST(BesselIkRounding, HugeOrderOutcomes) {
  int outside = 0;
  int inside = 0;
  int decided = 0;  // by the double evaluation's bound, without the accurate path
  for (const bool first_kind : {true, false}) {
    for (const reference_case& c : mirel::test::load_reference(first_kind ? "bessel_ik_huge_order_i"
                                                                          : "bessel_ik_huge_order_k")) {
      const float v = static_cast<float>(c.args[0]);
      const float x = static_cast<float>(c.args[1]);
      const float expected = mirel::test::correctly_rounded<float>(c.hi, c.lo);
      const auto r = mirel::test::with_sentinel([&] { return first_kind ? mirel_cyl_bessel_if(v, x)
                                                                          : mirel_cyl_bessel_kf(v, x); });
      EXPECT_TRUE(mirel::test::same_value(expected, r.value)) << c.line << ": v = " << v << ", x = " << x;
      const bool reported = std::isinf(expected) || std::fabs(expected) < 0x1p-126f;
      outside += std::isinf(expected) || expected == 0;
      if (!std::isinf(expected) && expected != 0) {
        ++inside;
        const mirel::math::policies::bounded_result<double> b =
            first_kind ? detail::cyl_bessel_i_bounded(v, x, errno_policy_np())
                       : detail::cyl_bessel_k_bounded(v, x, errno_policy_np());
        decided += mirel::math::tools::interval_rounds_to_one<float>(b.value, b.error);
      }
      EXPECT_EQ(r.error, reported ? ERANGE : mirel::test::errno_sentinel)
          << c.line << ": v = " << v << ", x = " << x;
    }
  }
  EXPECT_GT(outside, 40);
  std::printf("%d values inside the float range, %d decided by the double evaluation\n", inside, decided);
}

// K below the float range at once: wherever x - v^2/(2x) > 105 claims it,
// the reference lies below half the least subnormal float, and the call
// gives what the full evaluation gives there, +0 with ERANGE and
// FE_UNDERFLOW, from every order up to the edge of the claim.
TEST(BesselIkRounding, KBelowTheFloatRangeAtOnce) {
  int claimed = 0;
  for (const char* table : k_float_tables) {
    for (const reference_case& c : mirel::test::load_reference(table)) {
      const double v = static_cast<float>(c.args[0]);
      const double x = static_cast<float>(c.args[1]);
      if (!detail::bessel_k_below_float_range(v, x)) continue;
      ++claimed;
      EXPECT_LT(std::fabs(c.hi + c.lo), 0x1p-150L) << table << " line " << c.line;
    }
  }
  EXPECT_GT(claimed, 20);
  for (const float v : {0.0f, 1.0f, -2.5f, 7.0f, 20.25f, 60.0f}) {
    // The smallest float x the claim takes, and a larger one.
    const double least = (105 + std::sqrt(105.0 * 105 + 2.0 * v * v)) / 2;
    for (const float x : {std::nextafter(static_cast<float>(least), 1e9f), static_cast<float>(3 * least)}) {
      ASSERT_TRUE(detail::bessel_k_below_float_range(v, x));
      const double full = detail::cyl_bessel_k_imp(static_cast<double>(v), static_cast<double>(x),
                                                   detail::bessel_maybe_int_tag(), errno_policy_np());
      EXPECT_EQ(static_cast<float>(full), 0.0f) << v << ", " << x;
      std::feclearexcept(FE_ALL_EXCEPT);
      const auto r = mirel::test::with_sentinel([&] { return mirel_cyl_bessel_kf(v, x); });
      EXPECT_TRUE(mirel::test::same_value(0.0f, r.value)) << v << ", " << x;
      EXPECT_EQ(r.error, ERANGE) << v << ", " << x;
      EXPECT_TRUE(std::fetestexcept(FE_UNDERFLOW)) << v << ", " << x;
    }
  }
}

}  // namespace
