// Gamma family workers in their own precisions (double with lanczos13m53,
// long double with lanczos17m64) against mpmath, region by region, and their
// reports.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <string>

#include "gamma/lanczos.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"

namespace {

using mirel::math::lanczos::lanczos13m53;
using mirel::math::lanczos::lanczos17m64;
using mirel::test::accuracy;
using mirel::test::load_reference;

// Γ(z) straight from the Lanczos form, in the class's own type.
template <class L, class T>
T lanczos_gamma(T z) {
  const T zgh = z + L::g() - T(0.5);
  return L::lanczos_sum(z) * std::pow(zgh, z - T(0.5)) / std::exp(zgh);
}

template <class T>
double ulps(T computed, long double exact) {
  return mirel::test::ulp_error<T>(computed, exact, 0.0L);
}

template <class L, class T>
void check_lanczos_form(double bound) {
  const long double root_pi = 1.772453850905516027298167483341145182798L;
  EXPECT_LE(ulps(lanczos_gamma<L>(T(1)), 1.0L), bound);
  EXPECT_LE(ulps(lanczos_gamma<L>(T(2)), 1.0L), bound);
  EXPECT_LE(ulps(lanczos_gamma<L>(T(10)), 362880.0L), bound);
  // Γ(3.5) = 15√π/8, rounded once from the long double √π: well inside a
  // double ulp, and within a fraction of a long double ulp.
  EXPECT_LE(ulps(lanczos_gamma<L>(T(3.5)), 15 * root_pi / 8), bound + 0.5);
}

TEST(Lanczos, GammaFromTheSumsAtSimplePoints) {
  check_lanczos_form<lanczos13m53, double>(2);
  check_lanczos_form<lanczos17m64, long double>(3);
}

template <class L, class T>
void check_scaled_sum(double bound) {
  // L_e(z) = L(z)·e^−g: the numerators differ by that factor, each rounded.
  const T scale = std::exp(-L::g());
  for (T z : {T(1e-3), T(0.5), T(1), T(1.5), T(7.25), T(42), T(170.5), T(1e6), T(1e30)}) {
    const T direct = L::lanczos_sum_expG_scaled(z);
    const T scaled = L::lanczos_sum(z) * scale;
    EXPECT_LE(std::fabs(direct - scaled) / std::fabs(scaled), bound * std::numeric_limits<T>::epsilon())
        << "z = " << static_cast<double>(z);
  }
}

TEST(Lanczos, ScaledSumIsTheSumTimesExpMinusG) {
  check_scaled_sum<lanczos13m53, double>(4);
  check_scaled_sum<lanczos17m64, long double>(4);
}

TEST(Lanczos, PoleAtZero) {
  // D(0) = 0 and N(0) > 0.
  EXPECT_EQ(lanczos13m53::lanczos_sum(0.0), std::numeric_limits<double>::infinity());
  EXPECT_EQ(lanczos17m64::lanczos_sum(0.0L), std::numeric_limits<long double>::infinity());
}

TEST(Lanczos, HugeArgumentsStayFinite) {
  // Both sums tend to √(2π) (times e^−g when scaled). The double sums switch
  // to 1/z above 2^80: on either side of the switch they agree, and far above
  // it, where the direct polynomials overflow, they stay finite.
  const double root_two_pi = 2.5066282746310002;
  for (double z : {0x1p80, std::nextafter(0x1p80, 1e300), 0x1p86, 1e30, 1e300,
                   std::numeric_limits<double>::infinity()}) {
    EXPECT_NEAR(lanczos13m53::lanczos_sum(z), root_two_pi, 4e-16) << z;
    EXPECT_NEAR(lanczos13m53::lanczos_sum_expG_scaled(z) / std::exp(-lanczos13m53::g()), root_two_pi,
                1e-15)
        << z;
  }
  EXPECT_NEAR(static_cast<double>(lanczos17m64::lanczos_sum(1e30L) - 2.5066282746310005024L), 0.0, 1e-18);
  EXPECT_TRUE(std::isfinite(lanczos17m64::lanczos_sum_expG_scaled(1e4000L)));
}

}  // namespace
