// Spherical Bessel and Neumann functions: accuracy of mirel_sph_besself and
// mirel_sph_neumannf in float ulps and of the double workers in double ulps
// against mpmath, region by region (the sinus cardinal, the power series
// below x = 1, the cylindrical functions of half-integer order from x = 1
// on, next to zeros, and past the ends of the float range); and the errno
// outcomes at the ends of the domain, at the largest orders and for NaN,
// each with a bound on the time it may take.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>

#include "bessel/sph_bessel.hpp"
#include "bessel/sph_bessel_accurate.hpp"
#include "bessel/sph_bessel_recurrence.hpp"
#include "ellint_support.hpp"
#include "mirel.h"
#include "policies/policy.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"

namespace {

using mirel::math::policies::errno_policy_np;
using mirel::test::errno_name;
using mirel::test::errno_sentinel;
using mirel::test::float_arg;
using mirel::test::framed;
using mirel::test::measure;
using mirel::test::reference_case;
using mirel::test::same_value;

constexpr float finf = std::numeric_limits<float>::infinity();
constexpr float fnan = std::numeric_limits<float>::quiet_NaN();
constexpr unsigned largest_order = 4294967295u;

unsigned order_of(const reference_case& c) { return static_cast<unsigned>(c.args[0]); }

float sph_j(const reference_case& c) { return mirel_sph_besself(order_of(c), float_arg(c, 1)); }
float sph_y(const reference_case& c) { return mirel_sph_neumannf(order_of(c), float_arg(c, 1)); }

// The workers at a reference case, inside the call frame so that errno shows
// the reports only.
template <double (*Worker)(unsigned, double, const errno_policy_np&)>
double framed_worker(const reference_case& c) {
  return mirel::math::policies::with_errno_frame(
      [&] { return Worker(order_of(c), static_cast<double>(c.args[1]), errno_policy_np()); });
}
constexpr auto sph_j_worker = framed_worker<mirel::math::detail::sph_bessel_j_imp<double, errno_policy_np>>;
constexpr auto sph_y_worker = framed_worker<mirel::math::detail::sph_neumann_imp<double, errno_policy_np>>;

// A reference table, the largest error allowed over it and the function
// measured.
template <class T>
struct table_bound {
  const char* table;
  double ulp;
  T (*eval)(const reference_case&);
};

TEST(SphericalBesselNeumann, FloatAccuracy) {
  const table_bound<float> tables[] = {
      {"bessel_spherical_j0", 0.51, sph_j},
      {"bessel_spherical_j_series", 0.51, sph_j},
      {"bessel_spherical_j", 0.51, sph_j},
      {"bessel_spherical_j_zeros", 0.51, sph_j},
      {"bessel_spherical_j_large_order", 0.51, sph_j},
      {"bessel_spherical_y_small", 0.51, sph_y},
      {"bessel_spherical_y", 0.51, sph_y},
      {"bessel_spherical_y_zeros", 0.51, sph_y},
      {"bessel_spherical_y_large_order_float", 0.51, sph_y},
  };
  for (const auto& t : tables) measure<float>(t.table, t.ulp, t.eval);
}

// In double the sinus cardinal and the series keep a few ulps; from x = 1
// on the worker carries the error of J and Y of half-integer order:
// hundreds of ulps for orders from 170 on (the power series of J takes its
// first term through exp(v ln(x/2) - lnGamma(v + 1)), whose exponent is
// several hundred) and thousands for Y_{n+1/2} next to its zeros at large x.
TEST(SphericalBesselNeumann, DoubleWorkerAccuracy) {
  const table_bound<double> tables[] = {
      {"bessel_spherical_j0_double", 0.9, sph_j_worker},
      {"bessel_spherical_j_series_double", 3, sph_j_worker},
      {"bessel_spherical_j_double", 450, sph_j_worker},
      {"bessel_spherical_y_small_double", 4.5, sph_y_worker},
      {"bessel_spherical_y_double", 4500, sph_y_worker},
      // Orders 1000 and 4000 on both sides of the overflow of the double
      // range: -inf with ERANGE beyond it, the value before it.
      {"bessel_spherical_y_large_order", 130, sph_y_worker},
  };
  for (const auto& t : tables) measure<double>(t.table, t.ulp, t.eval);
}

// Exported calls with their exact outcomes.
TEST(SphericalBessel, EdgesOfTheDomain) {
  const mirel::test::call_case cases[] = {
      {"j_0(0) = 1", [] { return mirel_sph_besself(0, 0.0f); }, 1.0f, errno_sentinel},
      {"j_1(0)", [] { return mirel_sph_besself(1, 0.0f); }, 0.0f, errno_sentinel},
      {"j_5(-0): odd", [] { return mirel_sph_besself(5, -0.0f); }, -0.0f, errno_sentinel},
      {"j_max(0)", [] { return mirel_sph_besself(largest_order, 0.0f); }, 0.0f, errno_sentinel},
      {"j_0(-1)", [] { return mirel_sph_besself(0, -1.0f); }, fnan, EDOM},
      {"j_3(-1)", [] { return mirel_sph_besself(3, -1.0f); }, fnan, EDOM},
      {"j_3(-inf)", [] { return mirel_sph_besself(3, -finf); }, fnan, EDOM},
      // The limit at +inf, where sin(x)/x and f·J would give NaN.
      {"j_0(inf)", [] { return mirel_sph_besself(0, finf); }, 0.0f, errno_sentinel},
      {"j_7(inf)", [] { return mirel_sph_besself(7, finf); }, 0.0f, errno_sentinel},
      {"j_max(inf)", [] { return mirel_sph_besself(largest_order, finf); }, 0.0f, errno_sentinel},
      // Below the float range: subnormal (9.62e-45), then lost.
      {"j_5(1e-8)", [] { return mirel_sph_besself(5, 1e-8f); }, 7 * std::numeric_limits<float>::denorm_min(),
       ERANGE},
      {"j_40(1e-3)", [] { return mirel_sph_besself(40, 1e-3f); }, 0.0f, ERANGE},
  };
  mirel::test::check_calls(cases);
}

TEST(SphericalNeumann, EdgesOfTheDomain) {
  const mirel::test::call_case cases[] = {
      {"y_0(0)", [] { return mirel_sph_neumannf(0, 0.0f); }, -finf, ERANGE},
      {"y_3(0)", [] { return mirel_sph_neumannf(3, 0.0f); }, -finf, ERANGE},
      {"y_3(-0)", [] { return mirel_sph_neumannf(3, -0.0f); }, -finf, ERANGE},
      {"y_0(-1)", [] { return mirel_sph_neumannf(0, -1.0f); }, fnan, EDOM},
      {"y_2(-inf)", [] { return mirel_sph_neumannf(2, -finf); }, fnan, EDOM},
      {"y_0(inf)", [] { return mirel_sph_neumannf(0, finf); }, 0.0f, errno_sentinel},
      {"y_4(inf)", [] { return mirel_sph_neumannf(4, finf); }, 0.0f, errno_sentinel},
      {"y_max(inf)", [] { return mirel_sph_neumannf(largest_order, finf); }, 0.0f, errno_sentinel},
      // Finite in double (-1/x^2 = -1e60), beyond the float range.
      {"y_1(1e-30)", [] { return mirel_sph_neumannf(1, 1e-30f); }, -finf, ERANGE},
      {"y_0(1e-45)", [] { return mirel_sph_neumannf(0, 1e-45f); }, -finf, ERANGE},
  };
  mirel::test::check_calls(cases);
}

// Order 1/2 at x near 2^-52: Temme's series gives Y_-1/2 = J_1/2 ~ sqrt(x)
// as an exact 0 against its first terms ~ 1/sqrt(x), and its relative
// stopping test never held: a full run of the iteration limit and EDOM on
// correctly rounded values (5,725 of the floats in [2^-53, 2^-50]). y_0 is
// -cos(x)/x, and the cylindrical functions of order +-1/2 share the path.
TEST(SphericalNeumann, OrderZeroAtTinyArguments) {
  for (const float x : {0x1.6a149cp-53f, 0x1.732ed2p-52f, 0x1.fea17ap-52f, 0x1.222562p-51f}) {
    const long double xl = x;
    const long double root = std::sqrt(2 / (3.14159265358979323846264338327950288L * xl));
    const struct {
      const char* what;
      float (*eval)(float);
      long double expected;
    } cases[] = {
        {"y_0", [](float v) { return mirel_sph_neumannf(0, v); }, -std::cos(xl) / xl},
        {"Y_1/2", [](float v) { return mirel_cyl_neumannf(0.5f, v); }, -root * std::cos(xl)},
        {"J_-1/2", [](float v) { return mirel_cyl_bessel_jf(-0.5f, v); }, root * std::cos(xl)},
        {"Y_-1/2", [](float v) { return mirel_cyl_neumannf(-0.5f, v); }, root * std::sin(xl)},
    };
    for (const auto& c : cases) {
      const auto r = mirel::test::with_sentinel([&] { return c.eval(x); });
      EXPECT_TRUE(same_value(static_cast<float>(c.expected), r.value)) << c.what << "(" << x << ")";
      EXPECT_EQ(errno_name(errno_sentinel), errno_name(r.error)) << c.what << "(" << x << ")";
    }
  }
}

// The double worker: overflows decided before and after the product with
// sqrt(π/(2x)), and the smallest arguments.
TEST(SphericalNeumann, WorkerOverflow) {
  struct worker_case {
    unsigned n;
    double x;
    double expected;  // compared bitwise, or only finite and negative if NaN
    int error;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const worker_case cases[] = {
      // Below 2^-1021 for every order.
      {0, 0x1p-1022, -inf, ERANGE},
      {5, 4e-308, -inf, ERANGE},
      // y_0 = -cos(x)/x just above it is still a double.
      {0, 0x1p-1020, nan, errno_sentinel},
      // Y_{3/2}(3e-206) is about -1.5e308, a double; the factor
      // sqrt(π/(2x)) = 7e102 takes the product beyond the range.
      {1, 3e-206, -inf, ERANGE},
      {1, 1e-150, nan, errno_sentinel},
  };
  for (const auto& c : cases) {
    const auto r = framed([&] { return mirel::math::detail::sph_neumann_imp(c.n, c.x, errno_policy_np()); });
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isfinite(r.value) && r.value < 0) << c.n << ", " << c.x << ": " << r.value;
    } else {
      EXPECT_TRUE(same_value(c.expected, r.value)) << c.n << ", " << c.x;
    }
    EXPECT_EQ(errno_name(c.error), errno_name(r.error)) << c.n << ", " << c.x;
  }
}

// Lost nonzero values: j_n of a large order at a small argument is below
// the double range, and the worker reports it instead of returning a
// silent zero; the first term switches to logarithms after n = 167, and the
// largest unsigned orders (where n + 3 would wrap) give the same.
TEST(SphericalBessel, WorkerUnderflowReportsERANGE) {
  for (const unsigned n : {150u, 167u, 168u, 1000u, 4294967293u, largest_order}) {
    for (const double x : {1e-300, 0.5, 0.999}) {
      const auto r = framed([&] { return mirel::math::detail::sph_bessel_j_imp(n, x, errno_policy_np()); });
      if (n == 150 && x == 0.999) {
        // j_150(0.999) = 7.6e-310 is subnormal, not lost: no report.
        EXPECT_GT(r.value, 0.0);
        EXPECT_EQ(errno_name(errno_sentinel), errno_name(r.error));
        continue;
      }
      EXPECT_TRUE(same_value(0.0, r.value)) << n << ", " << x;
      EXPECT_EQ(errno_name(ERANGE), errno_name(r.error)) << n << ", " << x;
    }
  }
}

// n = 2^31 - 2: the order n + 1/2 rounds up to the int 2^31 - 1, the step
// count of the upward recurrence of Y, whose int counter overflowed after
// its last step and never stopped. x is 22,500 below the order, where y_n is
// about -5.0e19 (the Airy approximation); the recurrence of 2^31 steps takes
// seconds and reports its length with EDOM, which a method that needs no
// recurrence would not: either is accepted here, a hang is not.
TEST(SphericalNeumann, OrderAtTheEndOfTheIntRangeReturns) {
  const auto start = std::chrono::steady_clock::now();
  const auto r = mirel::test::with_sentinel([] { return mirel_sph_neumannf(2147483646u, 0x1.fffebp+30f); });
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(r.value < -4e19f && r.value > -6e19f) << r.value;
  EXPECT_TRUE(r.error == errno_sentinel || r.error == EDOM) << errno_name(r.error);
  EXPECT_LT(took.count(), 300.0);
}

// Calls that have an answer at once must give it at once: NaN arguments and
// orders far beyond x, up to the largest unsigned order, whose n + 1/2 is
// beyond the int range of the cylindrical orders. A NaN x reports what its
// path reports: nothing for sin(x)/x, EDOM from J, ERANGE for every
// non-finite Y. Orders beyond the int range with x near or above them are
// out of reach of every method: NaN with the EDOM of bessel_jy, which y_n
// keeps.
TEST(SphericalBesselNeumann, PromptOutcomes) {
  struct timed_case {
    const char* what;
    float (*eval)();
    float expected;
    int error;
  };
  const timed_case cases[] = {
      {"j_0(nan)", [] { return mirel_sph_besself(0, fnan); }, fnan, errno_sentinel},
      {"j_1(nan)", [] { return mirel_sph_besself(1, fnan); }, fnan, errno_sentinel},
      {"j_300(nan)", [] { return mirel_sph_besself(300, fnan); }, fnan, errno_sentinel},
      {"j_max(nan)", [] { return mirel_sph_besself(largest_order, fnan); }, fnan, errno_sentinel},
      {"y_0(nan)", [] { return mirel_sph_neumannf(0, fnan); }, fnan, errno_sentinel},
      {"y_20(nan)", [] { return mirel_sph_neumannf(20, fnan); }, fnan, errno_sentinel},
      {"y_max(nan)", [] { return mirel_sph_neumannf(largest_order, fnan); }, fnan, errno_sentinel},
      {"j_max(0.5)", [] { return mirel_sph_besself(largest_order, 0.5f); }, 0.0f, ERANGE},
      {"j_max(1)", [] { return mirel_sph_besself(largest_order, 1.0f); }, 0.0f, ERANGE},
      {"j_max(1e4)", [] { return mirel_sph_besself(largest_order, 1e4f); }, 0.0f, ERANGE},
      {"j_max(2e9)", [] { return mirel_sph_besself(largest_order, 2e9f); }, 0.0f, ERANGE},
      {"j_2^31-1(1e9)", [] { return mirel_sph_besself(2147483647u, 1e9f); }, 0.0f, ERANGE},
      {"j_10^8(1e4)", [] { return mirel_sph_besself(100000000u, 1e4f); }, 0.0f, ERANGE},
      {"y_max(0.5)", [] { return mirel_sph_neumannf(largest_order, 0.5f); }, -finf, ERANGE},
      {"y_max(1)", [] { return mirel_sph_neumannf(largest_order, 1.0f); }, -finf, ERANGE},
      {"y_max(1e4)", [] { return mirel_sph_neumannf(largest_order, 1e4f); }, -finf, ERANGE},
      {"y_max(4e9)", [] { return mirel_sph_neumannf(largest_order, 4e9f); }, -finf, ERANGE},
      {"y_2^31-1(2e9)", [] { return mirel_sph_neumannf(2147483647u, 2e9f); }, -finf, ERANGE},
      {"y_10^8(3)", [] { return mirel_sph_neumannf(100000000u, 3.0f); }, -finf, ERANGE},
      {"y_10^8(5e7)", [] { return mirel_sph_neumannf(100000000u, 5e7f); }, -finf, ERANGE},
      // Next to the order and far beyond it these orders have values
      // (tests/test_bessel_large_order.cpp).
  };
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const auto r = mirel::test::with_sentinel(c.eval);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(same_value(c.expected, r.value)) << c.what;
    EXPECT_EQ(errno_name(c.error), errno_name(r.error)) << c.what;
    EXPECT_LT(took.count(), 0.5) << c.what;
  }
}

// The recurrences from the closed forms, the fast path of the float
// functions: on every reference case in their domain the error is within the
// bound they give, and every float the bound accepts is the correctly
// rounded one (next to zeros included, where the bound must refuse); one it
// finds wholly beyond the float range is beyond it.
TEST(SphericalBesselNeumann, RecurrenceWithinItsBound) {
  using mirel::math::detail::sph_bessel_recurrence;
  using mirel::math::detail::sph_neumann_recurrence;
  using mirel::math::tools::bounded_double;
  constexpr unsigned largest = mirel::math::detail::sph_bessel_recurrence_constants::largest_recurrence_order;
  const struct {
    const char* table;
    bool first_kind;
  } tables[] = {
      {"bessel_spherical_j", true},        {"bessel_spherical_j_double", true},
      {"bessel_spherical_j_zeros", true},  {"bessel_spherical_j_large_order", true},
      {"bessel_spherical_y", false},       {"bessel_spherical_y_double", false},
      {"bessel_spherical_y_zeros", false}, {"bessel_spherical_y_small", false},
      {"bessel_spherical_y_large_order_float", false},
  };
  for (const auto& t : tables) {
    int accepted = 0;
    for (const reference_case& c : mirel::test::load_reference(t.table)) {
      const unsigned n = order_of(c);
      const double x = static_cast<double>(c.args[1]);
      if (n > largest || !std::isfinite(x) || (t.first_kind ? (n == 0 || x < 1) : !(x > 0))) continue;
      const bounded_double r = t.first_kind ? sph_bessel_recurrence(n, x, errno_policy_np()) : sph_neumann_recurrence(n, x);
      const long double reference = c.hi + c.lo;
      if (!std::isfinite(r.value) || !std::isfinite(reference) || reference == 0) continue;
      const long double error = std::fabs((static_cast<long double>(r.value) - reference) / reference);
      EXPECT_LE(error, static_cast<long double>(r.relative_error))
          << t.table << " line " << c.line << ": n = " << n << ", x = " << x;
      if (mirel::math::tools::rounds_to_one_float(r)) {
        ++accepted;
        EXPECT_TRUE(same_value(mirel::test::correctly_rounded<float>(c.hi, c.lo), static_cast<float>(r.value)))
            << t.table << " line " << c.line << ": n = " << n << ", x = " << x;
      }
      if (mirel::math::tools::beyond_float_range(r)) {
        EXPECT_TRUE(std::isinf(mirel::test::correctly_rounded<float>(c.hi, c.lo)))
            << t.table << " line " << c.line << ": n = " << n << ", x = " << x;
      }
    }
    EXPECT_GT(accepted, 0) << t.table << ": the fast path took none of its cases";
  }
}

// The tables of the orders 0 and 1, and which kind each holds.
struct order01_table {
  const char* table;
  bool second_kind;
};
constexpr order01_table order01_tables[] = {
    {"bessel_spherical_j01_hard", false}, {"bessel_spherical_j0", false},     {"bessel_spherical_j_series", false},
    {"bessel_spherical_j", false},        {"bessel_spherical_j_zeros", false}, {"bessel_spherical_j0_double", false},
    {"bessel_spherical_y01_hard", true},  {"bessel_spherical_y_small", true},  {"bessel_spherical_y", true},
    {"bessel_spherical_y_zeros", true},   {"bessel_spherical_y_double", true}, {"bessel_spherical_y_small_double", true},
};

bool order01_case(const reference_case& c) {
  const double x = static_cast<double>(c.args[1]);
  return order_of(c) <= 1 && x > 0 && std::isfinite(x);
}

// j_0, j_1, y_0 and y_1 are correctly rounded: at every float of the tables
// (the hard ones hold the floats the closed forms in double once misrounded,
// floats next to zeros up to x = 1e30 and the ends of the float range) the
// result is the correctly rounded float, with ERANGE exactly where it is
// infinite, subnormal or a lost nonzero value.
TEST(SphericalBesselNeumann, OrdersZeroAndOneCorrectlyRounded) {
  for (const auto& t : order01_tables) {
    for (const reference_case& c : mirel::test::load_reference(t.table)) {
      const float x = static_cast<float>(c.args[1]);
      if (!order01_case(c) || static_cast<long double>(x) != c.args[1]) continue;
      const unsigned n = order_of(c);
      const auto r = mirel::test::with_sentinel(
          [&] { return t.second_kind ? mirel_sph_neumannf(n, x) : mirel_sph_besself(n, x); });
      const float best = mirel::test::correctly_rounded<float>(c.hi, c.lo);
      const bool out_of_range = std::isinf(best) || std::fabs(c.hi) < std::numeric_limits<float>::min();
      EXPECT_TRUE(same_value(best, r.value)) << t.table << " line " << c.line << ": n = " << n << ", x = " << x;
      EXPECT_EQ(errno_name(out_of_range ? ERANGE : errno_sentinel), errno_name(r.error))
          << t.table << " line " << c.line;
    }
  }
}

// The two evaluations behind that: the closed forms in double within the
// bound their rounding test takes, and the double-double paths within 2^-100
// of the value (of the terms of the closed form, (1 + 1/x)/x, next to the
// zeros of j_1 and y_1, where they cancel), plus the reduction's 2^-124 of a
// quarter turn in sin x and cos x, which counts next to their zeros.
TEST(SphericalBesselNeumann, OrdersZeroAndOneWithinTheirBounds) {
  using mirel::math::detail::sph_bessel01_accurate;
  using mirel::math::detail::sph_bessel01_bounded;
  for (const auto& t : order01_tables) {
    for (const reference_case& c : mirel::test::load_reference(t.table)) {
      if (!order01_case(c)) continue;
      const unsigned n = order_of(c);
      const double x = static_cast<double>(c.args[1]);
      const long double reference = c.hi + c.lo;
      const auto fast = sph_bessel01_bounded(n, t.second_kind, x);
      EXPECT_LE(std::fabs(fast.value - reference), static_cast<long double>(fast.error))
          << t.table << " line " << c.line << ": n = " << n << ", x = " << x;
      if (static_cast<double>(static_cast<float>(x)) != x) continue;
      const auto a = sph_bessel01_accurate(n, t.second_kind, static_cast<float>(x));
      const long double error = (static_cast<long double>(a.hi) - c.hi) + (static_cast<long double>(a.lo) - c.lo);
      const bool cancels = n == 1 && (t.second_kind || x >= 1);
      const long double scale = cancels ? (1 + 1 / static_cast<long double>(x)) / x : std::fabs(reference);
      const long double reduction = 0x1p-122L / x;
      EXPECT_LE(std::fabs(error), 0x1p-100L * scale + reduction) << t.table << " line " << c.line << ": n = " << n << ", x = " << x;
    }
  }
}

// The recurrence in double-double behind the double one (next to zeros):
// within its bound on every float case of its domain, orders 2 to 500 (y_n
// at every x, j_n from x = n on), zeros included.
TEST(SphericalBesselNeumann, DoubleDoubleRecurrenceWithinItsBound) {
  using mirel::math::detail::sph_bessel_upward_accurate;
  constexpr unsigned largest = mirel::math::detail::sph_bessel_recurrence_constants::largest_recurrence_order;
  const struct {
    const char* table;
    bool second_kind;
  } tables[] = {
      {"bessel_spherical_j", false}, {"bessel_spherical_j_zeros", false}, {"bessel_spherical_j_large_order", false},
      {"bessel_spherical_y", true},  {"bessel_spherical_y_zeros", true},  {"bessel_spherical_y_small", true},
      {"bessel_spherical_y_large_order_float", true},
  };
  for (const auto& t : tables) {
    int checked = 0;
    for (const reference_case& c : mirel::test::load_reference(t.table)) {
      const unsigned n = order_of(c);
      const float x = static_cast<float>(c.args[1]);
      if (n < 2 || n > largest || static_cast<long double>(x) != c.args[1] || !(x > 0) || std::isinf(x)) continue;
      if (!t.second_kind && x < static_cast<float>(n)) continue;
      if (!std::isfinite(c.hi) || std::fabs(c.hi) > 0x1p900L) continue;  // beyond the double range
      const auto a = sph_bessel_upward_accurate(n, t.second_kind, x);
      const long double error = (static_cast<long double>(a.value.hi) - c.hi) + (static_cast<long double>(a.value.lo) - c.lo);
      EXPECT_LE(std::fabs(error), static_cast<long double>(a.error))
          << t.table << " line " << c.line << ": n = " << n << ", x = " << x;
      ++checked;
    }
    EXPECT_GT(checked, 0) << t.table;
  }
}

}  // namespace

// j_n below x = 1, n >= 2: the tables with the floats closest to midpoints
// (found by a search in double), about the subnormals and half the smallest
// one, and values lost below the float range for orders up to 200.
constexpr const char* series_tables[] = {"bessel_spherical_j_series_hard", "bessel_spherical_j_series",
                                         "bessel_spherical_j_series_double"};

bool series_case(const reference_case& c) {
  const double x = static_cast<double>(c.args[1]);
  return order_of(c) >= 2 && x > 0 && x < 1;
}

// Every float result is the correctly rounded one, with ERANGE exactly
// where it is subnormal or zero.
TEST(SphericalBessel, SeriesBelowOneCorrectlyRounded) {
  for (const char* table : series_tables) {
    for (const reference_case& c : mirel::test::load_reference(table)) {
      const float x = static_cast<float>(c.args[1]);
      if (!series_case(c) || static_cast<long double>(x) != c.args[1]) continue;
      const unsigned n = order_of(c);
      const auto r = mirel::test::with_sentinel([&] { return mirel_sph_besself(n, x); });
      const float best = mirel::test::correctly_rounded<float>(c.hi, c.lo);
      const bool out_of_range = std::fabs(c.hi) < std::numeric_limits<float>::min();
      EXPECT_TRUE(same_value(best, r.value)) << table << " line " << c.line << ": n = " << n << ", x = " << x;
      EXPECT_EQ(errno_name(out_of_range ? ERANGE : errno_sentinel), errno_name(r.error)) << table << " line " << c.line;
    }
  }
}

// The two evaluations behind it: the series in double within its bound (a
// value it gives up as 0 truly below 2^-200), and in double-double within
// (2n + 12)·2^-104 of the value.
TEST(SphericalBessel, SeriesBelowOneWithinItsBounds) {
  using mirel::math::detail::sph_bessel_j_series_accurate;
  using mirel::math::detail::sph_bessel_j_series_bounded;
  for (const char* table : series_tables) {
    int decided = 0;
    for (const reference_case& c : mirel::test::load_reference(table)) {
      if (!series_case(c)) continue;
      const unsigned n = order_of(c);
      const double x = static_cast<double>(c.args[1]);
      const long double reference = c.hi + c.lo;
      const auto fast = sph_bessel_j_series_bounded(n, x);
      if (fast.value == 0) {
        EXPECT_LT(reference, 0x1p-200L) << table << " line " << c.line << ": n = " << n << ", x = " << x;
        continue;
      }
      EXPECT_LE(std::fabs(fast.value - reference), static_cast<long double>(fast.error))
          << table << " line " << c.line << ": n = " << n << ", x = " << x;
      if (mirel::math::tools::rounds_to_one_float(fast.value, fast.error)) ++decided;
      if (static_cast<double>(static_cast<float>(x)) != x) continue;
      const auto a = sph_bessel_j_series_accurate(n, static_cast<float>(x));
      const long double error = (static_cast<long double>(a.hi) - c.hi) + (static_cast<long double>(a.lo) - c.lo);
      EXPECT_LE(std::fabs(error), (2 * n + 12) * 0x1p-104L * reference)
          << table << " line " << c.line << ": n = " << n << ", x = " << x;
    }
    EXPECT_GT(decided, 0) << table;
  }
}
