// Modified Bessel I_v(x) and K_v(x) of general order: mirel_cyl_bessel_if and
// mirel_cyl_bessel_kf in float ulps, the worker bessel_ik in double ulps,
// both against mpmath and by the branch each case takes; then the outcomes
// at the edges of the domain: NaN, infinite and huge orders, infinite x,
// x = 0, results beyond the float and the double range.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "bessel/bessel_ik.hpp"
#include "bessel/cyl_bessel_ik.hpp"
#include "ellint_support.hpp"
#include "mirel.h"
#include "policies/policy.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"
#include "support/regions.hpp"

namespace {

using mirel::math::detail::bessel_ik;
using mirel::math::detail::kind_i;
using mirel::math::detail::kind_k;
using mirel::math::policies::errno_policy_np;
using mirel::test::call_case;
using mirel::test::errno_sentinel;
using mirel::test::framed;
using mirel::test::region;

constexpr float finf = std::numeric_limits<float>::infinity();
constexpr float fnan = std::numeric_limits<float>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Every case of the tables in the region classify(v, x) names, its error
// bounded there (float or double ulps by T), one summary line a region.
template <class T, std::size_t N, class Classify, class Eval>
void check_regions(const std::vector<const char*>& tables, const region (&regions)[N],
                   Classify classify, Eval eval) {
  const auto order_and_x = [](const mirel::test::reference_case& c) {
    return std::pair{static_cast<double>(c.args[0]), static_cast<double>(c.args[1])};
  };
  mirel::test::check_cases_by_region<T>(
      tables, regions,
      [&](const mirel::test::reference_case& c) {
        const auto [v, x] = order_and_x(c);
        return classify(v, x);
      },
      [&](const mirel::test::reference_case& c) {
        const auto [v, x] = order_and_x(c);
        return eval(v, x);
      });
}

// ---- I --------------------------------------------------------------------

// The float bounds of the exported function; the double worker has its own
// regions below.
const region i_regions[] = {
    {"v = 0, 1/2, 1", 0.51, 0},
    {"x/v < 1/4 (power series)", 0.51, 0},
    {"x <= 2 (Temme, CF1)", 0.51, 0},
    {"2 < x <= 700 (CF2, CF1)", 0.51, 0},
    {"x > 700 (scaled CF2, CF1)", 0.51, 0},
    {"v < 0 (reflection)", 0.51, 0},
};

std::size_t i_region(double v, double x) {
  if (v == 0 || v == 0.5 || v == 1) return 0;
  if (v < 0) return 5;
  if (x / v < 0.25) return 1;
  if (x <= 2) return 2;
  if (x <= 700) return 3;
  return 4;
}

TEST(BesselIkGeneral, IFloatAccuracy) {
  check_regions<float>({"bessel_ik_general_i", "bessel_ik_general_i_large"}, i_regions, i_region,
                       [](double v, double x) {
                         return mirel_cyl_bessel_if(static_cast<float>(v), static_cast<float>(x));
                       });
}

// The worker on double arguments; the special orders of the entry point take
// the general path here.
const region i_worker_regions[] = {
    // The prefix (x/2)^v/Gamma(v + 1) carries the error of Gamma and, from
    // v = 170 on, of exp(v ln(x/2) - lnGamma(v + 1)) at an exponent of
    // several hundred.
    {"x/v < 1/4 (power series)", 0, 1500},
    {"x <= 2 (Temme, CF1)", 0, 16},
    {"2 < x <= 700 (CF2, CF1)", 0, 30},
    {"x > 700 (scaled CF2, CF1)", 0, 12},
    // I_u + (2/pi) sin(u pi) K_u cancels next to the zeros of I_-u.
    {"v < 0 (reflection)", 0, 120},
};

std::size_t i_worker_region(double v, double x) {
  if (v < 0) return 4;
  if (v > 0 && x / v < 0.25) return 0;
  return x <= 2 ? 1 : x <= 700 ? 2 : 3;
}

double worker(double v, double x, int kind) {
  double I;
  double K;
  bessel_ik(v, x, &I, &K, kind, errno_policy_np());
  return kind == kind_i ? I : K;
}

TEST(BesselIkGeneral, IWorkerDoubleAccuracy) {
  check_regions<double>({"bessel_ik_general_i_double"}, i_worker_regions, i_worker_region,
                        [](double v, double x) { return worker(v, x, kind_i); });
}

// ---- K --------------------------------------------------------------------

const region k_regions[] = {
    {"integer v (recurrence from K0, K1)", 0.51, 0},
    {"x <= 2 (Temme)", 0.51, 0},
    {"2 < x <= 700 (CF2)", 0.51, 0},
    {"x > 700 (scaled CF2)", 0.51, 0},
};

std::size_t k_region(double v, double x) {
  if (std::floor(v) == v) return 0;
  if (x <= 2) return 1;
  if (x <= 700) return 2;
  return 3;
}

const region k_worker_regions[] = {
    {"x <= 2 (Temme)", 0, 40},
    {"2 < x <= 700 (CF2)", 0, 48},
    {"x > 700 (scaled CF2)", 0, 8},
};

std::size_t k_worker_region(double, double x) { return x <= 2 ? 0 : x <= 700 ? 1 : 2; }

TEST(BesselIkGeneral, KFloatAccuracy) {
  check_regions<float>({"bessel_ik_general_k", "bessel_ik_general_k_large"}, k_regions, k_region,
                       [](double v, double x) {
                         return mirel_cyl_bessel_kf(static_cast<float>(v), static_cast<float>(x));
                       });
}

TEST(BesselIkGeneral, KWorkerDoubleAccuracy) {
  check_regions<double>({"bessel_ik_general_k_double"}, k_worker_regions, k_worker_region,
                        [](double v, double x) { return worker(v, x, kind_k); });
}

}  // namespace

namespace {

// ---- Outcomes at the edges ------------------------------------------------

float i_of(float v, float x) { return mirel_cyl_bessel_if(v, x); }
float k_of(float v, float x) { return mirel_cyl_bessel_kf(v, x); }

struct edge_case {
  const char* what;
  float (*f)(float, float);
  float v;
  float x;
  float expected;  // compared bitwise; any NaN matches a NaN
  int error;       // errno afterwards, errno_sentinel for none
};

// Each call must also return promptly: none of these may reach a continued
// fraction run to its limit or a recurrence of 2^31 steps.
void check_edges(const std::vector<edge_case>& cases) {
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const auto r = mirel::test::with_sentinel([&] { return c.f(c.v, c.x); });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(mirel::test::same_value(c.expected, r.value)) << c.what;
    EXPECT_EQ(mirel::test::errno_name(c.error), mirel::test::errno_name(r.error)) << c.what;
    EXPECT_LT(seconds, 0.5) << c.what;
  }
}

TEST(BesselIkGeneral, NaNArguments) {
  // A NaN order or argument gives NaN at once and reports nothing, whatever
  // path the other argument would take (the fractions, Temme's series, the
  // fixed orders, x = 0, a negative x).
  check_edges({
      {"I(NaN, 1)", i_of, fnan, 1.0f, fnan, errno_sentinel},
      {"I(NaN, 5)", i_of, fnan, 5.0f, fnan, errno_sentinel},
      {"I(2.5, NaN)", i_of, 2.5f, fnan, fnan, errno_sentinel},
      {"K(NaN, 1)", k_of, fnan, 1.0f, fnan, errno_sentinel},
      {"K(NaN, 5)", k_of, fnan, 5.0f, fnan, errno_sentinel},
      {"K(2.5, NaN)", k_of, 2.5f, fnan, fnan, errno_sentinel},
      {"K(NaN, 0)", k_of, fnan, 0.0f, fnan, errno_sentinel},
      {"K(NaN, NaN)", k_of, fnan, fnan, fnan, errno_sentinel},
      {"I(0, NaN)", i_of, 0.0f, fnan, fnan, errno_sentinel},
      {"I(0.5, NaN)", i_of, 0.5f, fnan, fnan, errno_sentinel},
      {"I(1, NaN)", i_of, 1.0f, fnan, fnan, errno_sentinel},
      {"K(1e9, NaN)", k_of, 1e9f, fnan, fnan, errno_sentinel},
      {"K(3, NaN)", k_of, 3.0f, fnan, fnan, errno_sentinel},
      {"I(NaN, 0)", i_of, fnan, 0.0f, fnan, errno_sentinel},
      {"I(NaN, -1)", i_of, fnan, -1.0f, fnan, errno_sentinel},
  });
}

TEST(BesselIkGeneral, InfiniteAndHugeOrders) {
  const float huge = 3e9f;  // an even integer, like every float beyond 2^24
  check_edges({
      // The limits over the order: I -> +0 exactly, K -> +inf.
      {"I(inf, 1)", i_of, finf, 1.0f, 0.0f, errno_sentinel},
      {"I(-inf, 1)", i_of, -finf, 1.0f, 0.0f, errno_sentinel},
      {"K(inf, 1)", k_of, finf, 1.0f, finf, ERANGE},
      {"K(-inf, 1e30)", k_of, -finf, 1e30f, finf, ERANGE},
      {"K(inf, 0)", k_of, finf, 0.0f, finf, ERANGE},
      {"I(inf, inf)", i_of, finf, finf, fnan, EDOM},
      {"K(inf, inf)", k_of, finf, finf, fnan, EDOM},
      // Beyond the int range: the order far above x gives the underflow of
      // I and the overflow of K, without 2^31 recurrence steps; x near the
      // order or beyond puts I above and K below the range.
      {"I(3e9, 1)", i_of, huge, 1.0f, 0.0f, ERANGE},
      {"I(-3e9, 1)", i_of, -huge, 1.0f, 0.0f, ERANGE},
      {"K(3e9, 1)", k_of, huge, 1.0f, finf, ERANGE},
      {"K(-3e9, 1000)", k_of, -huge, 1000.0f, finf, ERANGE},
      {"K(-2^31, 1)", k_of, -2147483648.0f, 1.0f, finf, ERANGE},
      {"I(3e9, 2.5e9)", i_of, huge, 2.5e9f, finf, ERANGE},
      {"K(3e9, 2.5e9)", k_of, huge, 2.5e9f, 0.0f, ERANGE},
      {"I(3e9, 4e9)", i_of, huge, 4e9f, finf, ERANGE},
      {"K(3e9, 4e9)", k_of, huge, 4e9f, 0.0f, ERANGE},
      {"I(3e9, -1)", i_of, huge, -1.0f, 0.0f, ERANGE},
      {"I(1e10, 1)", i_of, 1e10f, 1.0f, 0.0f, ERANGE},
      {"I(-1e10, 1e9)", i_of, -1e10f, 1e9f, 0.0f, ERANGE},
      {"K(-1e10, 1)", k_of, -1e10f, 1.0f, finf, ERANGE},
      {"K(3e9, 0)", k_of, huge, 0.0f, finf, ERANGE},
      {"K(3e9, -1)", k_of, huge, -1.0f, fnan, EDOM},
      // Inside the int range, orders far beyond x are decided at once too.
      {"K(2e9, 1)", k_of, 2e9f, 1.0f, finf, ERANGE},
      {"K(-2e9, 1)", k_of, -2e9f, 1.0f, finf, ERANGE},
      {"I(2e9, 1e9)", i_of, 2e9f, 1e9f, 0.0f, ERANGE},
      {"I(-2e9, 3e8)", i_of, -2e9f, 3e8f, 0.0f, ERANGE},
      {"K(1e6, 1e9)", k_of, 1e6f, 1e9f, 0.0f, ERANGE},
      {"I(1e6, 1e9)", i_of, 1e6f, 1e9f, finf, ERANGE},
      // From 2^50 on, the side of the range from the offset of x from
      // 0.6627·u (the floats next to it are thousands apart).
      {"I(2^60, 0.75·2^60)", i_of, 0x1p60f, 0x1.8p59f, finf, ERANGE},
      {"K(2^60, 0.75·2^60)", k_of, 0x1p60f, 0x1.8p59f, 0.0f, ERANGE},
      {"I(-2^60, 0.625·2^60)", i_of, -0x1p60f, 0x1.4p59f, 0.0f, ERANGE},
      {"K(2^60, 0.625·2^60)", k_of, 0x1p60f, 0x1.4p59f, finf, ERANGE},
      {"I(FLT_MAX, FLT_MAX)", i_of, FLT_MAX, FLT_MAX, finf, ERANGE},
      {"K(FLT_MAX, 1e-45)", k_of, FLT_MAX, 1e-45f, finf, ERANGE},
      {"I(-FLT_MAX, 1)", i_of, -FLT_MAX, 1.0f, 0.0f, ERANGE},
  });
}

TEST(BesselIkGeneral, InfiniteAndZeroArgument) {
  check_edges({
      // K_v(+inf) = +0 for every order, without a report; I_v(+inf) = +inf.
      {"K(2.5, inf)", k_of, 2.5f, finf, 0.0f, errno_sentinel},
      {"K(3, inf)", k_of, 3.0f, finf, 0.0f, errno_sentinel},
      {"K(2e9, inf)", k_of, 2e9f, finf, 0.0f, errno_sentinel},
      {"K(2.5, -inf)", k_of, 2.5f, -finf, fnan, EDOM},
      {"I(2.5, inf)", i_of, 2.5f, finf, finf, ERANGE},
      {"I(0.5, inf)", i_of, 0.5f, finf, finf, ERANGE},
      {"I(0, inf)", i_of, 0.0f, finf, finf, ERANGE},
      {"I(-2.5, inf)", i_of, -2.5f, finf, finf, ERANGE},
      // I_n(-inf) by the parity of n; a non-integer order has no real value.
      {"I(3, -inf)", i_of, 3.0f, -finf, -finf, ERANGE},
      {"I(2, -inf)", i_of, 2.0f, -finf, finf, ERANGE},
      {"I(2.5, -inf)", i_of, 2.5f, -finf, fnan, EDOM},
      // x = 0: I_v has a pole at negative non-integer orders, reported as
      // J_v(0) is; K of a non-integer order is undefined there.
      {"I(0, 0)", i_of, 0.0f, 0.0f, 1.0f, errno_sentinel},
      {"I(2.5, 0)", i_of, 2.5f, 0.0f, 0.0f, errno_sentinel},
      {"I(-2, 0)", i_of, -2.0f, 0.0f, 0.0f, errno_sentinel},
      {"I(-0.5, 0)", i_of, -0.5f, 0.0f, fnan, EDOM},
      {"I(-2.5, -0)", i_of, -2.5f, -0.0f, fnan, EDOM},
      {"K(0.5, 0)", k_of, 0.5f, 0.0f, fnan, EDOM},
      {"K(2, 0)", k_of, 2.0f, 0.0f, finf, ERANGE},
      // Negative x: integer orders by parity, others EDOM.
      {"I(2.5, -1)", i_of, 2.5f, -1.0f, fnan, EDOM},
      {"K(2, -1)", k_of, 2.0f, -1.0f, fnan, EDOM},
      {"K(2.5, -1)", k_of, 2.5f, -1.0f, fnan, EDOM},
  });
  EXPECT_TRUE(mirel::test::same_value(-mirel_cyl_bessel_if(3.0f, 1.0f), mirel_cyl_bessel_if(3.0f, -1.0f)));
  EXPECT_TRUE(mirel::test::same_value(mirel_cyl_bessel_if(2.0f, 1.0f), mirel_cyl_bessel_if(-2.0f, -1.0f)));
}

TEST(BesselIkGeneral, ResultsLeavingTheRange) {
  check_edges({
      // Non-zero values that come out as 0 report the underflow, from the
      // double worker or from the narrowing alike.
      {"K(0.5, 800)", k_of, 0.5f, 800.0f, 0.0f, ERANGE},
      {"K(2, 800)", k_of, 2.0f, 800.0f, 0.0f, ERANGE},
      {"K(20.5, 120)", k_of, 20.5f, 120.0f, 0.0f, ERANGE},
      {"I(50.5, 1e-30)", i_of, 50.5f, 1e-30f, 0.0f, ERANGE},
      {"I(300.5, 1e-3)", i_of, 300.5f, 1e-3f, 0.0f, ERANGE},
      // Overflow in double and in float.
      {"K(200.5, 1e-3)", k_of, 200.5f, 1e-3f, finf, ERANGE},
      {"K(40.5, 1)", k_of, 40.5f, 1.0f, finf, ERANGE},
      {"I(2.5, 100)", i_of, 2.5f, 100.0f, finf, ERANGE},
      {"I(2.5, 3000)", i_of, 2.5f, 3000.0f, finf, ERANGE},
      {"I(-200.5, 1)", i_of, -200.5f, 1.0f, finf, ERANGE},  // sin(200.5 pi) = 1
      {"I(-201.5, 1)", i_of, -201.5f, 1.0f, -finf, ERANGE},
      // Far beyond the range (K_u(x) past 2^4096 at these x), the
      // reflection keeps the sign of sin(u pi): sin(37.25 pi) < 0.
      {"I(-37.25, 1e-38)", i_of, -37.25f, 1e-38f, -finf, ERANGE},
      {"I(-38.25, 1e-38)", i_of, -38.25f, 1e-38f, finf, ERANGE},
      {"I(-500.5, 1e-30)", i_of, -500.5f, 1e-30f, finf, ERANGE},
      {"I(-501.5, 1e-30)", i_of, -501.5f, 1e-30f, -finf, ERANGE},
      {"I(0.5, 710)", i_of, 0.5f, 710.0f, finf, ERANGE},
  });
}

// ---- The worker's own cases ------------------------------------------------

TEST(BesselIkGeneral, TemmeAndSteedAgreeAtTwo) {
  // At x = 2 K comes from Temme's series, just above from CF2.
  using mirel::math::detail::CF2_ik;
  using mirel::math::detail::temme_ik;
  const double x = 2;
  for (const double mu : {-0.5, -0.25, 0.0, 0.25, 0.5}) {
    double kt, kt1, ks, ks1;
    temme_ik(mu, x, &kt, &kt1, errno_policy_np());
    CF2_ik(mu, x, &ks, &ks1, errno_policy_np());
    EXPECT_NEAR(kt, ks, 8e-15 * ks) << "mu = " << mu;
    EXPECT_NEAR(kt1, ks1, 8e-15 * ks1) << "mu = " << mu;
  }
}

TEST(BesselIkGeneral, UniformExpansionMatchesTheRecurrence) {
  // Beyond the int range the expansion for large orders is the result. At
  // orders of 2e4, where the recurrence still runs, the two agree to the
  // expansion's error of order 1/u^2 (below 1e-9) where both I and K are
  // inside the double range (x/u near 0.6627, where u·eta changes sign),
  // also for a reflected order.
  using mirel::math::detail::bessel_ik_uniform;
  for (const double v : {20000.5, 20000.0, -20000.25}) {
    for (const double z : {0.655, 0.66, 0.67}) {
      const double x = std::fabs(v) * z;
      double I, K, Iu, Ku;
      bessel_ik(v, x, &I, &K, kind_i | kind_k, errno_policy_np());
      bessel_ik_uniform(v, x, &Iu, &Ku, kind_i | kind_k, true, errno_policy_np());
      EXPECT_NEAR(Iu / I, 1.0, 1e-9) << "v = " << v << ", x = " << x;
      EXPECT_NEAR(Ku / K, 1.0, 1e-9) << "v = " << v << ", x = " << x;
    }
  }
}

TEST(BesselIkGeneral, WorkerOutcomes) {
  // Integer negative orders: the reflection term is exactly 0.
  EXPECT_EQ(worker(-3, 1.5, kind_i), worker(3, 1.5, kind_i));
  EXPECT_EQ(worker(-3, 1.5, kind_k), worker(3, 1.5, kind_k));
  // An output not requested that overflows is 0, without a report; I not
  // requested is NaN.
  {
    double I = 0, K = 0;
    const auto r = framed([&] { return bessel_ik(-170.5, 0.01, &I, &K, kind_i, errno_policy_np()); });
    EXPECT_EQ(r.error, ERANGE);  // I_-170.5(0.01) = +-inf through K
    EXPECT_TRUE(std::isinf(I));
    EXPECT_EQ(K, 0.0);
  }
  {
    double I = 0, K = 0;
    const auto r = framed([&] { return bessel_ik(2.5, 1.0, &I, &K, kind_k, errno_policy_np()); });
    EXPECT_EQ(r.error, errno_sentinel);
    EXPECT_TRUE(std::isnan(I));
  }
  // x < 0 is refused, and a NaN in either argument at once.
  for (const auto& args : {std::pair{2.5, -1.0}, std::pair{nan, 1.0}, std::pair{2.5, nan}}) {
    const double v = args.first, x = args.second;
    double I = 0, K = 0;
    const auto r = framed([&] { return bessel_ik(v, x, &I, &K, kind_i | kind_k, errno_policy_np()); });
    EXPECT_EQ(r.error, EDOM);
    EXPECT_TRUE(std::isnan(I) && std::isnan(K));
  }
  // Orders beyond the int range need no int n: the reflection of a
  // non-integer order there is +-(2/pi)·K_u, far beyond the double range.
  for (const double v : {-(0x1p31 + 0.5), -(0x1p32 + 0.5), -(0x1p40 + 0.5)}) {
    double I = 0, K = 0;
    const auto r = framed([&] { return bessel_ik(v, 1.0, &I, &K, kind_i | kind_k, errno_policy_np()); });
    EXPECT_EQ(r.error, ERANGE) << v;
    EXPECT_TRUE(std::isinf(I)) << v;
    EXPECT_EQ(K, inf) << v;
  }
  // The double range: K_1100.5(746) and I_1200(795) are normal numbers
  // though K_mu(746) and K_mu(795) are not (covered by the large tables);
  // beyond the double range, an infinity reported.
  {
    double I = 0, K = 0;
    const auto r = framed([&] { return bessel_ik(1e5, 1.0, &I, &K, kind_i | kind_k, errno_policy_np()); });
    EXPECT_EQ(r.error, ERANGE);
    EXPECT_EQ(I, 0.0);
    EXPECT_EQ(K, inf);
  }
}

}  // namespace
