// Modified Bessel functions of orders 0 and 1: accuracy of the double workers
// against mpmath on each range of their approximations (both sides of every
// bound, tiny x, and I up to its overflow, K down to its underflow), the
// scaled e^x·K forms, and the values at the ends of the axis.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>

#include "bessel/bessel_ik_fixed.hpp"
#include "support/errno_check.hpp"
#include "support/regions.hpp"

namespace {

using namespace mirel::math::detail;
using mirel::test::region;
using mirel::test::same_value;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
const bessel_precision_53 tag;

// The float bounds are unused: these are double workers. Above 709 every K
// value is subnormal or below the double range, so the error there is in
// units of the least subnormal.
const region i_regions[] = {
    {"x < 7.75 (series)", 0, 3},
    {"7.75 <= x < 500 (e^x/sqrt(x))", 0, 3.75},
    {"x >= 500 (split exponential)", 0, 3},
};

std::size_t i_region_of(double x) { return x < 7.75 ? 0 : x < 500 ? 1 : 2; }

const region k_regions[] = {
    {"x <= 1 (series with log)", 0, 2.5},
    {"1 < x < 709 (e^-x/sqrt(x))", 0, 2.75},
    {"x >= 709 (split exponential)", 0, 0.75},
};

std::size_t k_region_of(double x) { return x <= 1 ? 0 : x < 709 ? 1 : 2; }

const region scaled_regions[] = {
    {"x <= 1 (K·e^x)", 0, 2.75},
    {"x > 1 (fitted bracket)", 0, 2},
};

std::size_t scaled_region_of(double x) { return x <= 1 ? 0 : 1; }

TEST(BesselIKFixed, I0ByRange) {
  mirel::test::check_by_region<double>({"bessel_ik_fixed_i0"}, i_regions, i_region_of,
                                       [](double x) { return bessel_i0_imp(x, tag); });
}

TEST(BesselIKFixed, I1ByRange) {
  mirel::test::check_by_region<double>({"bessel_ik_fixed_i1"}, i_regions, i_region_of,
                                       [](double x) { return bessel_i1_imp(x, tag); });
}

TEST(BesselIKFixed, K0ByRange) {
  mirel::test::check_by_region<double>({"bessel_ik_fixed_k0"}, k_regions, k_region_of,
                                       [](double x) { return bessel_k0_imp(x, tag); });
}

TEST(BesselIKFixed, K1ByRange) {
  mirel::test::check_by_region<double>({"bessel_ik_fixed_k1"}, k_regions, k_region_of,
                                       [](double x) { return bessel_k1_imp(x, tag); });
}

TEST(BesselIKFixed, ScaledK0ByRange) {
  mirel::test::check_by_region<double>({"bessel_ik_fixed_k0_scaled"}, scaled_regions,
                                       scaled_region_of,
                                       [](double x) { return bessel_k0_scaled_imp(x, tag); });
}

TEST(BesselIKFixed, ScaledK1ByRange) {
  mirel::test::check_by_region<double>({"bessel_ik_fixed_k1_scaled"}, scaled_regions,
                                       scaled_region_of,
                                       [](double x) { return bessel_k1_scaled_imp(x, tag); });
}

// I grows without bound and K decays to 0 at +inf; the split exponential of I
// must not turn inf/inf into NaN there. A NaN falls through to the last range
// and stays NaN. None of these reports anything: the callers do.
TEST(BesselIKFixed, EndsOfTheAxis) {
  struct call {
    const char* what;
    double (*f)(const double&, const bessel_precision_53&);
    double x;
    double expected;
  };
  const call calls[] = {
      {"I0", bessel_i0_imp<double>, inf, inf},
      {"I1", bessel_i1_imp<double>, inf, inf},
      {"I0", bessel_i0_imp<double>, 1e300, inf},
      {"K0", bessel_k0_imp<double>, inf, 0},
      {"K1", bessel_k1_imp<double>, inf, 0},
      // Below the double range K is 0 here; bessel_kn reports it.
      {"K0", bessel_k0_imp<double>, 750, 0},
      {"e^x K0", bessel_k0_scaled_imp<double>, inf, 0},
      {"e^x K1", bessel_k1_scaled_imp<double>, inf, 0},
      {"I0", bessel_i0_imp<double>, nan, nan},
      {"I1", bessel_i1_imp<double>, nan, nan},
      {"K0", bessel_k0_imp<double>, nan, nan},
      {"K1", bessel_k1_imp<double>, nan, nan},
      {"e^x K0", bessel_k0_scaled_imp<double>, nan, nan},
      {"e^x K1", bessel_k1_scaled_imp<double>, nan, nan},
  };
  for (const auto& c : calls) {
    const auto r = mirel::test::framed([&] { return c.f(c.x, tag); });
    EXPECT_TRUE(same_value(c.expected, r.value)) << c.what << "(" << c.x << ")";
    EXPECT_EQ(mirel::test::errno_sentinel, r.error) << c.what << "(" << c.x << ")";
  }
}

}  // namespace
