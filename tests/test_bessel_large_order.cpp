// Bessel functions of large order (10^3 to 10^9 and the ends of the unsigned
// range), where the expansions in 1/nu of bessel_large_order.hpp replace the
// recurrences: accuracy of the exported J, Y, I, K, j, y in float ulps and of
// the double workers in double ulps against the high-precision expansions of
// tools/reference/bessel_large_order.py; the outcomes beyond the float range;
// and the calls that took seconds, each with a bound on its time.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "bessel/bessel_large_order.hpp"
#include "bessel/bessel_large_order_accurate.hpp"
#include "bessel/cyl_bessel_ik.hpp"
#include "bessel/cyl_bessel_jy.hpp"
#include "bessel/sph_bessel.hpp"
#include "ellint_support.hpp"
#include "mirel.h"
#include "policies/policy.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"

namespace {

using mirel::math::policies::errno_policy_np;
using mirel::test::errno_sentinel;
using mirel::test::float_arg;
using mirel::test::measure;
using mirel::test::reference_case;
namespace detail = mirel::math::detail;

float cyl_j(const reference_case& c) { return mirel_cyl_bessel_jf(float_arg(c, 0), float_arg(c, 1)); }
float cyl_y(const reference_case& c) { return mirel_cyl_neumannf(float_arg(c, 0), float_arg(c, 1)); }
float cyl_i(const reference_case& c) { return mirel_cyl_bessel_if(float_arg(c, 0), float_arg(c, 1)); }
float cyl_k(const reference_case& c) { return mirel_cyl_bessel_kf(float_arg(c, 0), float_arg(c, 1)); }
unsigned order_of(const reference_case& c) { return static_cast<unsigned>(c.args[0]); }
float sph_j(const reference_case& c) { return mirel_sph_besself(order_of(c), float_arg(c, 1)); }
float sph_y(const reference_case& c) { return mirel_sph_neumannf(order_of(c), float_arg(c, 1)); }

template <class F>
double framed(F f) {
  return mirel::math::policies::with_errno_frame(f);
}
double j_worker(const reference_case& c) {
  return framed([&] {
    return detail::cyl_bessel_j_imp(double(c.args[0]), double(c.args[1]), detail::bessel_no_int_tag(),
                                    errno_policy_np());
  });
}
double jn_worker(const reference_case& c) {
  return framed([&] { return detail::bessel_jn(static_cast<int>(c.args[0]), double(c.args[1]), errno_policy_np()); });
}
double y_worker(const reference_case& c) {
  return framed([&] {
    return detail::cyl_neumann_imp(double(c.args[0]), double(c.args[1]), detail::bessel_maybe_int_tag(),
                                   errno_policy_np());
  });
}
double k_worker(const reference_case& c) {
  return framed([&] {
    return detail::cyl_bessel_k_imp(double(c.args[0]), double(c.args[1]), detail::bessel_maybe_int_tag(),
                                    errno_policy_np());
  });
}
double i_worker(const reference_case& c) {
  return framed([&] { return detail::cyl_bessel_i_imp(double(c.args[0]), double(c.args[1]), errno_policy_np()); });
}
double sph_j_worker(const reference_case& c) {
  return framed([&] { return detail::sph_bessel_j_imp(order_of(c), double(c.args[1]), errno_policy_np()); });
}
double sph_y_worker(const reference_case& c) {
  return framed([&] { return detail::sph_neumann_imp(order_of(c), double(c.args[1]), errno_policy_np()); });
}

template <class T>
struct table_bound {
  const char* table;
  double ulp;
  T (*eval)(const reference_case&);
};

TEST(BesselLargeOrder, FloatAccuracy) {
  const table_bound<float> tables[] = {
      {"bessel_large_order_j", 0.51, cyl_j},         {"bessel_large_order_y", 0.51, cyl_y},
      {"bessel_large_order_i", 0.51, cyl_i},         {"bessel_large_order_k", 0.51, cyl_k},
      {"bessel_large_order_sph_j", 0.51, sph_j},     {"bessel_large_order_sph_y", 0.51, sph_y},
      {"bessel_large_order_j_far", 0.51, cyl_j},     {"bessel_large_order_y_far", 0.51, cyl_y},
      {"bessel_large_order_huge_j", 0.5, cyl_j},     {"bessel_large_order_huge_y", 0.5, cyl_y},
      {"bessel_large_order_huge_sph_j", 0.5, sph_j}, {"bessel_large_order_huge_sph_y", 0.5, sph_y},
      {"bessel_large_order_hard_j", 0.5, cyl_j},     {"bessel_large_order_hard_y", 0.5, cyl_y},
  };
  for (const auto& t : tables) measure<float>(t.table, t.ulp, t.eval);
}

// In double the error is that of the exponent or the phase, formed in the
// 64-bit significand: about 2^-64 nu absolute, a relative error near
// 1.6e-10 (1.5e6 double ulps) at nu = 3e9 and more next to a zero of J or Y;
// the bounds are those measured, rounded up. Every float result is
// correctly rounded all the same (above). Far from the turning point (the
// _far tables, orders 100 to 1000) the error is a few ulps; where J and Y
// oscillate from the order 2^21 on (the _huge tables, J, Y, j, y) the phase is exact to
// 2^-52, and the error up to 112 ulps next to zeros.
TEST(BesselLargeOrder, DoubleWorkerAccuracy) {
  const table_bound<double> tables[] = {
      {"bessel_large_order_j", 2.5e6, j_worker},        {"bessel_large_order_y", 3e6, y_worker},
      {"bessel_large_order_i", 2e6, i_worker},          {"bessel_large_order_k", 2e6, k_worker},
      {"bessel_large_order_sph_j", 1e7, sph_j_worker},  {"bessel_large_order_sph_y", 1e7, sph_y_worker},
      {"bessel_large_order_j_far", 10, j_worker},       {"bessel_large_order_y_far", 10, y_worker},
      {"bessel_large_order_huge_j", 150, j_worker},     {"bessel_large_order_huge_y", 150, y_worker},
      {"bessel_large_order_huge_sph_j", 60, sph_j_worker}, {"bessel_large_order_huge_sph_y", 60, sph_y_worker},
  };
  for (const auto& t : tables) measure<double>(t.table, t.ulp, t.eval);
}

// Where J and Y oscillate from the order 2^21 on, the bound that Debye's
// form carries (four times its first omitted term, the phase and the
// roundings): the error of every row of the _huge tables within an
// eighth of it (0.064 measured), and the share of rows whose interval still holds a
// midpoint between two floats (those would take the accurate path of
// bessel_large_order_accurate.hpp).
TEST(BesselLargeOrder, DebyeBoundWhereTheyOscillate) {
  for (const char* table : {"bessel_large_order_huge_j", "bessel_large_order_huge_y"}) {
    const bool second_kind = table[std::char_traits<char>::length(table) - 1] == 'y';
    int bounded = 0;
    int undecided = 0;
    long double largest = 0;
    for (const auto& c : mirel::test::load_reference(table)) {
      const double nu = static_cast<double>(c.args[0]);
      const double x = static_cast<double>(c.args[1]);
      const auto r = detail::bessel_jy_large_order(nu, x);
      const double bound = second_kind ? r.y_error : r.j_error;
      if (!std::isfinite(bound)) continue;
      ++bounded;
      const double value = second_kind ? r.y : r.j;
      const long double error = std::fabs((value - c.hi) - c.lo);
      largest = std::fmax(largest, error / bound);
      if (static_cast<float>(value - bound) != static_cast<float>(value + bound)) ++undecided;
    }
    EXPECT_GT(bounded, 300) << table;
    EXPECT_LT(largest, 1.0L / 8) << table;
    std::printf("%s: %d rows bounded, largest error %.3Lg of the bound, %d left undecided\n", table, bounded,
                largest, undecided);
  }
}

// The integer orders of J take bessel_jn, the others bessel_jy: both reach
// the same expansions.
TEST(BesselLargeOrder, IntegerOrdersOfJ) {
  mirel::test::accuracy acc;
  for (const auto& c : mirel::test::load_reference("bessel_large_order_j")) {
    if (std::trunc(c.args[0]) != c.args[0] || c.args[0] >= 2147483648.0L) continue;
    acc.add(jn_worker(c), c, mirel::test::describe_args(c));
  }
  EXPECT_GT(acc.cases, 100u);
  EXPECT_LE(acc.max_ulp, 2.5e6) << acc.worst;
}

// Beyond the float range: +0 and -inf with ERANGE, as the double range
// ends do.
TEST(BesselLargeOrder, Outcomes) {
  const float finf = std::numeric_limits<float>::infinity();
  const mirel::test::call_case cases[] = {
      {"J_1e6(5e5)", [] { return mirel_cyl_bessel_jf(1e6f, 5e5f); }, 0.0f, ERANGE},
      {"Y_1e6(5e5)", [] { return mirel_cyl_neumannf(1e6f, 5e5f); }, -finf, ERANGE},
      {"J_1e6.5(5e5)", [] { return mirel_cyl_bessel_jf(1000000.5f, 5e5f); }, 0.0f, ERANGE},
      {"Y_1e6.5(5e5)", [] { return mirel_cyl_neumannf(1000000.5f, 5e5f); }, -finf, ERANGE},
      {"j_1e8(5e7)", [] { return mirel_sph_besself(100000000u, 5e7f); }, 0.0f, ERANGE},
      {"y_1e8(5e7)", [] { return mirel_sph_neumannf(100000000u, 5e7f); }, -finf, ERANGE},
      {"I_1e6(1e6)", [] { return mirel_cyl_bessel_if(1e6f, 1e6f); }, finf, ERANGE},
      {"K_1e6(1e6)", [] { return mirel_cyl_bessel_kf(1e6f, 1e6f); }, 0.0f, ERANGE},
      {"K_1e6.5(1e6)", [] { return mirel_cyl_bessel_kf(1000000.5f, 1e6f); }, 0.0f, ERANGE},
      {"I_1e6(1)", [] { return mirel_cyl_bessel_if(1e6f, 1.0f); }, 0.0f, ERANGE},
  };
  mirel::test::check_calls(cases);
}

// The calls of the issue that took seconds (a recurrence over 10^9 orders)
// and gave EDOM, and the exact phase of the largest orders: values, each
// within a millisecond (far more than they take; a bound for a loaded
// machine, not a benchmark).
TEST(BesselLargeOrder, FormerlySlowCallsArePrompt) {
  struct call {
    const char* what;
    float (*eval)();
  };
  const call calls[] = {
      {"J_1e9(1e9)", [] { return mirel_cyl_bessel_jf(1e9f, 1e9f); }},
      {"J_2e9(3e9)", [] { return mirel_cyl_bessel_jf(2e9f, 3e9f); }},
      {"Y_1e9(1e9)", [] { return mirel_cyl_neumannf(1e9f, 1e9f); }},
      {"J_1000000.5(1e6)", [] { return mirel_cyl_bessel_jf(1000000.5f, 1e6f); }},
      {"j_1e8(1e8)", [] { return mirel_sph_besself(100000000u, 1e8f); }},
      {"y_1e8(1e8)", [] { return mirel_sph_neumannf(100000000u, 1e8f); }},
      {"j_(2^32-1)(2^32)", [] { return mirel_sph_besself(4294967295u, 4294967296.0f); }},
      {"J_1e30(3e30)", [] { return mirel_cyl_bessel_jf(1e30f, 3e30f); }},
      {"Y_3e38(3.4e38)", [] { return mirel_cyl_neumannf(3e38f, 3.4e38f); }},
      {"I_1e9(6.6e8)", [] { return mirel_cyl_bessel_if(1e9f, 6.627434e8f); }},
      {"K_1e9(6.6e8)", [] { return mirel_cyl_bessel_kf(1e9f, 6.627434e8f); }},
  };
  for (const auto& c : calls) {
    // The fastest of three calls: a preemption on a loaded machine is not
    // the call's own time.
    double fastest = 1;
    for (int attempt = 0; attempt < 3; ++attempt) {
      const auto start = std::chrono::steady_clock::now();
      const auto r = mirel::test::with_sentinel(c.eval);
      const auto took = std::chrono::steady_clock::now() - start;
      fastest = std::fmin(fastest, std::chrono::duration<double>(took).count());
      EXPECT_EQ(r.error, errno_sentinel) << c.what;
      EXPECT_TRUE(std::isfinite(r.value) && r.value != 0) << c.what;
    }
    EXPECT_LT(fastest, 1e-3) << c.what;
  }
}

}  // namespace

namespace {

// The J and Y tables share their arguments row by row: the modulus
// sqrt(J^2 + Y^2), the scale of an absolute error where they oscillate.
struct paired_rows {
  std::vector<mirel::test::reference_case> j;
  std::vector<mirel::test::reference_case> y;
};

paired_rows load_pair(const std::string& stem) {
  paired_rows p{mirel::test::load_reference(stem + "_j"), mirel::test::load_reference(stem + "_y")};
  EXPECT_EQ(p.j.size(), p.y.size()) << stem;
  return p;
}

long double modulus_of(const reference_case& j, const reference_case& y) {
  return std::sqrt(j.hi * j.hi + y.hi * y.hi);
}

const char* const cylinder_tables[] = {"bessel_large_order", "bessel_large_order_huge"};

// The accurate paths in their own precision, against every row of the
// cylinder tables from the order 1000 on: within 2^-80 of the modulus at
// the turning point (the uniform expansion's first omitted terms at the
// order 1000; the references' own accuracy, about 1e-26, at larger ones),
// 2^-90 elsewhere.
TEST(BesselLargeOrderAccurate, AgainstTheTables) {
  for (const char* stem : cylinder_tables) {
    const paired_rows p = load_pair(stem);
    long double worst = 0;
    std::string where;
    for (std::size_t i = 0; i < p.j.size() && i < p.y.size(); ++i) {
      const double v = static_cast<double>(p.j[i].args[0]);
      const double x = static_cast<double>(p.j[i].args[1]);
      if (std::fabs(v) < 1000 || std::fabs(v) >= 0x1p245) continue;
      const long double modulus = modulus_of(p.j[i], p.y[i]);
      if (!std::isfinite(modulus) || modulus == 0 || modulus > 1e300L) continue;
      const auto a = detail::bessel_jy_large_order_accurate(v, x);
      const auto err = [](const mirel::math::tools::double_double& d, const reference_case& c) {
        return std::fabs(((static_cast<long double>(d.hi) - c.hi) + d.lo) - c.lo);
      };
      // Far from the turning point one of the two is far larger: each
      // against its own size there, against the modulus where they meet.
      const long double scale_j = std::fmax(std::fabs(p.j[i].hi), std::fmin(modulus, 1e-300L + std::fabs(p.j[i].hi) * 1e30L));
      const long double scale_y = std::fmax(std::fabs(p.y[i].hi), std::fmin(modulus, 1e-300L + std::fabs(p.y[i].hi) * 1e30L));
      const long double e = std::fmax(err(a.j, p.j[i]) / scale_j, err(a.y, p.y[i]) / scale_y);
      const bool turning = std::fabs(x - v) < 30 * std::cbrt(v);
      const long double allowed = turning ? 0x1p-80L : 0x1p-90L;
      EXPECT_LT(e, allowed) << stem << " " << mirel::test::describe_args(p.j[i]);
      if (e > worst) {
        worst = e;
        where = mirel::test::describe_args(p.j[i]);
      }
    }
    std::printf("%s: accurate path within %.3Lg (at %s)\n", stem, worst, where.c_str());
  }
}

// The bounds of the double results that the rounding tests take, on every
// row of the large-order tables from the order 1000 on (J, Y, j, y): the
// error within an eighth of the bound, and few rows left between two
// floats (those take the accurate path).
TEST(BesselLargeOrderAccurate, BoundsHold) {
  struct table {
    const char* name;
    bool second_kind;
    bool spherical;
  };
  const table tables[] = {
      {"bessel_large_order_j", false, false},         {"bessel_large_order_y", true, false},
      {"bessel_large_order_huge_j", false, false},    {"bessel_large_order_huge_y", true, false},
      {"bessel_large_order_sph_j", false, true},      {"bessel_large_order_sph_y", true, true},
      {"bessel_large_order_huge_sph_j", false, true}, {"bessel_large_order_huge_sph_y", true, true},
  };
  for (const auto& t : tables) {
    int bounded = 0;
    int undecided = 0;
    long double largest = 0;
    std::string where;
    for (const auto& c : mirel::test::load_reference(t.name)) {
      const double v = static_cast<double>(c.args[0]);
      const double x = static_cast<double>(c.args[1]);
      if (std::fabs(v) < 1000 || !std::isfinite(static_cast<double>(c.hi)) || c.hi == 0) continue;
      const auto r = [&] {
        if (t.spherical) return detail::sph_bessel_large_order_bounded(static_cast<unsigned>(v), x, t.second_kind,
                                                                       errno_policy_np());
        const bool integer = std::trunc(v) == v && std::fabs(v) < 0x1p31;
        const double value =
            t.second_kind ? (integer ? detail::bessel_yn(static_cast<int>(v), x, errno_policy_np())
                                     : detail::cyl_neumann_imp(v, x, detail::bessel_maybe_int_tag(), errno_policy_np()))
                          : (integer ? detail::bessel_jn(static_cast<int>(v), x, errno_policy_np())
                                     : detail::cyl_bessel_j_imp(v, x, detail::bessel_no_int_tag(), errno_policy_np()));
        return mirel::math::policies::bounded_result<double>{
            value, detail::bessel_jy_large_order_error(std::fabs(v), x, value, t.second_kind)};
      }();
      if (!(r.error >= 0)) continue;
      ++bounded;
      const long double error = std::fabs((r.value - c.hi) - c.lo);
      const long double share = error / r.error;
      if (share > largest) {
        largest = share;
        where = mirel::test::describe_args(c);
      }
      if (static_cast<float>(r.value - r.error) != static_cast<float>(r.value + r.error)) ++undecided;
    }
    EXPECT_GT(bounded, 50) << t.name;
    EXPECT_LT(largest, 1.0L / 8) << t.name << " at " << where;
    std::printf("%s: %d rows bounded, largest error %.3Lg of the bound (at %s), %d undecided\n", t.name, bounded,
                largest, where.c_str(), undecided);
  }
}

// Floats next to midpoints (tools/reference/bessel_large_order.py, 12 per
// region: turning point, monotone, oscillating, beyond 91 nu, orders 2^21
// to 10^12, negative orders): every row is left undecided by the double
// bound, so the accurate path decides it: each exported result correctly
// rounded, the accurate value within 2^-80 of the reference (of the
// modulus where they oscillate), each call
// within a millisecond (the fastest of three; a bound for a loaded
// machine, not a benchmark); J of the integer orders also at -x. The count
// of rows that the double value alone would misround is printed.
TEST(BesselLargeOrderAccurate, HardCases) {
  for (const char* table : {"bessel_large_order_hard_j", "bessel_large_order_hard_y"}) {
    const bool second_kind = table[std::char_traits<char>::length(table) - 1] == 'y';
    int rows = 0;
    int double_misrounded = 0;
    int reflected_rows = 0;
    double slowest = 0;
    for (const auto& c : mirel::test::load_reference(table)) {
      ++rows;
      const double v = static_cast<double>(c.args[0]);
      const double x = static_cast<double>(c.args[1]);
      const float expected = mirel::test::correctly_rounded<float>(c.hi, c.lo);
      const std::string what = mirel::test::describe_args(c);
      double fastest = 1;
      float got = 0;
      for (int attempt = 0; attempt < 3; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        got = second_kind ? cyl_y(c) : cyl_j(c);
        const auto took = std::chrono::steady_clock::now() - start;
        fastest = std::fmin(fastest, std::chrono::duration<double>(took).count());
      }
      slowest = std::fmax(slowest, fastest);
      EXPECT_EQ(got, expected) << table << " " << what;
      if (!second_kind && std::trunc(v) == v) {
        // J_n(-x) = (-1)^n J_n(x), through the same test.
        ++reflected_rows;
        const float parity = std::fmod(v, 2.0) == 0 ? 1.0f : -1.0f;
        EXPECT_EQ(mirel_cyl_bessel_jf(float_arg(c, 0), -float_arg(c, 1)), parity * expected) << table << " " << what;
      }
      EXPECT_LT(fastest, 1e-3) << table << " " << what;
      const auto a = detail::bessel_jy_large_order_accurate(v, x);
      const auto& r = second_kind ? a.y : a.j;
      const long double error = std::fabs(((static_cast<long double>(r.hi) - c.hi) + r.lo) - c.lo);
      // Against the modulus, where J and Y oscillate (a negative order's
      // reflection cancels there).
      const long double scale = std::fmax(std::fabs(c.hi), std::hypot(static_cast<long double>(a.j.hi), a.y.hi));
      EXPECT_LT(error, 0x1p-80L * scale) << table << " " << what;
      double value = 0;
      double bound = -1;
      if (v < 0 && std::trunc(v) != v) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        detail::bessel_jy_reflection<double> refl = {nan, nan, nan, nan};
        double j = 0;
        double y = 0;
        detail::bessel_jy(v, x, &j, &y, second_kind ? detail::kind_y : detail::kind_j, errno_policy_np(), &refl);
        value = second_kind ? y : j;
        bound = detail::bessel_jy_large_order_reflected_error(refl, -v, x, second_kind);
      } else {
        const bool integer = std::trunc(v) == v && std::fabs(v) < 0x1p31;
        value = second_kind ? (integer ? detail::bessel_yn(static_cast<int>(v), x, errno_policy_np())
                                       : detail::cyl_neumann_imp(v, x, detail::bessel_maybe_int_tag(), errno_policy_np()))
                            : (integer ? detail::bessel_jn(static_cast<int>(v), x, errno_policy_np())
                                       : detail::cyl_bessel_j_imp(v, x, detail::bessel_no_int_tag(), errno_policy_np()));
        bound = detail::bessel_jy_large_order_error(std::fabs(v), x, value, second_kind);
      }
      EXPECT_GE(bound, 0) << table << " " << what;
      EXPECT_NE(static_cast<float>(value - bound), static_cast<float>(value + bound)) << table << " " << what;
      if (static_cast<float>(value) != expected) ++double_misrounded;
    }
    EXPECT_GE(rows, 70) << table;
    if (!second_kind) {
      EXPECT_GE(reflected_rows, 10);
    }
    std::printf("%s: %d rows, %d misrounded by the double value alone, slowest call %.3g us\n", table, rows,
                double_misrounded, slowest * 1e6);
  }
}

}  // namespace
