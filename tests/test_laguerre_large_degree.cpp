// Laguerre polynomials of large degree (laguerre_large_degree.hpp): the
// closed form at x = 0, the power series next to 0 and for x < 0, Tricomi's
// expansion in Bessel functions, and the signs of values beyond the float
// range, against mpmath tables at degrees 10^3 to 4294967295
// (tools/reference/laguerre_large_degree.py).
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "mirel.h"
#include "polynomials/laguerre.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"

namespace {

using mirel::test::correctly_rounded;
using mirel::test::errno_sentinel;
using mirel::test::load_reference;
using mirel::test::same_value;
using mirel::test::with_sentinel;

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr unsigned max_unsigned = 4294967295u;

unsigned arg_unsigned(const mirel::test::reference_case& c, std::size_t i) {
  return static_cast<unsigned>(c.args[i]);
}

// Every result of the tables is the correctly rounded float (+-inf beyond
// the range), L_n and L_n^0 bit for bit the same.
TEST(LaguerreLargeDegree, TablesCorrectlyRounded) {
  struct table {
    const char* data;
    bool with_order;
  };
  for (const table t : {table{"laguerre_large_degree", false}, table{"assoc_laguerre_large_degree", true},
                        table{"assoc_laguerre_large_degree_beyond_float", true},
                        table{"assoc_laguerre_large_degree_open_phase", true},
                        table{"assoc_laguerre_large_degree_turning_point", true},
                        table{"assoc_laguerre_large_degree_undecided", true},
                        table{"assoc_laguerre_large_degree_low_order", true},
                        table{"assoc_laguerre_large_degree_next_to_zero", true}}) {
    std::size_t cases = 0;
    for (const auto& c : load_reference(t.data)) {
      const unsigned n = arg_unsigned(c, 0);
      const unsigned m = t.with_order ? arg_unsigned(c, 1) : 0u;
      const float x = static_cast<float>(c.args.back());
      const auto r = with_sentinel([&] { return mirel_assoc_laguerref(n, m, x); });
      const float expected = correctly_rounded<float>(c.hi, c.lo);
      EXPECT_EQ(expected, r.value) << t.data << " line " << c.line;
      EXPECT_EQ(mirel::test::errno_name(std::isinf(expected) ? ERANGE : errno_sentinel),
                mirel::test::errno_name(r.error))
          << t.data << " line " << c.line;
      if (m == 0) {
        EXPECT_TRUE(same_value(r.value, mirel_laguerref(n, x))) << t.data << " line " << c.line;
      }
      ++cases;
    }
    EXPECT_GT(cases, 3u) << t.data;
  }
}

// The error bounds of the power series and of Tricomi's expansion hold on
// the tables (the rounding test relies on them), with a factor of safety
// that the comparison shows.
TEST(LaguerreLargeDegree, ErrorBoundsHold) {
  using namespace mirel::math::detail;
  double largest_ratio = 0;
  std::size_t series = 0, bessel = 0;
  for (const char* data : {"laguerre_large_degree", "assoc_laguerre_large_degree"}) {
    const bool with_order = std::string(data) != "laguerre_large_degree";
    for (const auto& c : load_reference(data)) {
      const unsigned n = arg_unsigned(c, 0), m = with_order ? arg_unsigned(c, 1) : 0u;
      const double x = static_cast<double>(c.args.back());
      double value, error;
      if (x == 0) continue;
      if (laguerre_power_series_applies(n, m, x)) {
        const estimated<double> e = laguerre_power_series(n, m, x);
        ASSERT_TRUE(e.finite) << data << " line " << c.line;
        value = e.value, error = e.error;
        ++series;
      } else {
        const laguerre_bessel_result b = laguerre_bessel_expansion(n, m, x);
        ASSERT_TRUE(b.applies) << data << " line " << c.line;
        value = b.value, error = b.error;
        ++bessel;
      }
      const long double actual = std::fabs((static_cast<long double>(value) - c.hi) - c.lo);
      EXPECT_LE(actual, static_cast<long double>(error)) << data << " line " << c.line;
      if (error > 0) largest_ratio = std::fmax(largest_ratio, static_cast<double>(actual / error));
    }
  }
  EXPECT_GT(series, 20u);
  EXPECT_GT(bessel, 100u);
  std::cout << "largest error / bound: " << largest_ratio << " (" << series << " series, " << bessel
            << " Bessel expansion)\n";
}

// The double-double expansion, for the values its double evaluation leaves
// undecided, is within bessel_expansion_accurate_gain of the double bound
// on every table value of the expansion; the undecided table holds what it
// says.
TEST(LaguerreLargeDegree, DoubleDoubleExpansionWithinItsBound) {
  using namespace mirel::math::detail;
  std::size_t checked = 0, undecided = 0;
  double largest_ratio = 0;
  for (const char* data : {"laguerre_large_degree", "assoc_laguerre_large_degree",
                           "assoc_laguerre_large_degree_undecided"}) {
    const bool with_order = std::string(data) != "laguerre_large_degree";
    const bool all_undecided = std::string(data) == "assoc_laguerre_large_degree_undecided";
    for (const auto& c : load_reference(data)) {
      const unsigned n = arg_unsigned(c, 0), m = with_order ? arg_unsigned(c, 1) : 0u;
      const double x = static_cast<double>(c.args.back());
      if (x == 0 || laguerre_power_series_applies(n, m, x)) continue;
      const laguerre_bessel_result b = laguerre_bessel_expansion(n, m, x);
      ASSERT_TRUE(b.applies) << data << " line " << c.line;
      if (std::isinf(b.value)) continue;
      if (all_undecided) {
        EXPECT_FALSE(rounds_to_one_float(b.value, b.error)) << data << " line " << c.line;
        ++undecided;
      }
      const mirel::math::tools::double_double a = laguerre_bessel_expansion_accurate(n, m, x);
      const long double actual =
          std::fabs(((static_cast<long double>(a.hi) - c.hi) + static_cast<long double>(a.lo)) - c.lo);
      const long double bound = static_cast<long double>(b.error) * bessel_expansion_accurate_gain;
      EXPECT_LE(actual, bound) << data << " line " << c.line;
      largest_ratio = std::fmax(largest_ratio, static_cast<double>(actual / bound));
      ++checked;
    }
  }
  EXPECT_GT(checked, 150u);
  EXPECT_GT(undecided, 30u);
  std::cout << "largest error / bound of the double-double expansion: " << largest_ratio << " (" << checked
            << " values)\n";
}

// The open-phase table holds what it says: values whose sign the phase
// leaves open, so that their sign comes from Tricomi's expansion.
TEST(LaguerreLargeDegree, OpenPhaseTableNeedsTheBesselExpansion) {
  using namespace mirel::math::detail;
  for (const auto& c : load_reference("assoc_laguerre_large_degree_open_phase")) {
    const double x = static_cast<double>(c.args[2]);
    EXPECT_EQ(0, laguerre_sign_beyond_range(arg_unsigned(c, 0), arg_unsigned(c, 1), x)) << "line " << c.line;
    EXPECT_TRUE(laguerre_bessel_expansion(arg_unsigned(c, 0), arg_unsigned(c, 1), x).applies) << "line " << c.line;
  }
}

// The turning-point table: values next to a turning point at orders beyond
// Tricomi's expansion, where the phase decides with the sign of the
// reference or leaves the sign open and the integration from the turning
// point of the smaller phase gives it (both kinds, from both turning points).
TEST(LaguerreLargeDegree, TurningPointTableSigns) {
  using namespace mirel::math::detail;
  std::size_t by_phase = 0, from_left = 0, from_right = 0;
  for (const auto& c : load_reference("assoc_laguerre_large_degree_turning_point")) {
    const unsigned n = arg_unsigned(c, 0), m = arg_unsigned(c, 1);
    const double x = static_cast<double>(c.args[2]);
    const int expected = c.hi > 0 ? 1 : -1;
    EXPECT_FALSE(laguerre_bessel_expansion(n, m, x).applies) << "line " << c.line;
    const int phase = laguerre_sign_beyond_range(n, m, x);
    if (phase != 0) {
      EXPECT_EQ(expected, phase) << "line " << c.line;
      ++by_phase;
      continue;
    }
    EXPECT_EQ(expected, laguerre_sign_next_to_turning_point(n, m, x)) << "line " << c.line;
    const laguerre_envelope envelope(n, m);
    ++(envelope.phase_from_left(x) <= envelope.phase_from_right(x) ? from_left : from_right);
  }
  EXPECT_GT(by_phase, 10u);
  EXPECT_GT(from_left, 10u);
  EXPECT_GT(from_right, 5u);
}

// The phase to second order at the zeros of the table (degrees 1024 to
// 20000, orders 0 to 40000, from either end to the middle): within its error
// bound at every zero, the zero taken to 128 bits (hi + lo, the phase moving
// by -sqrt(Q) lo over lo).
TEST(LaguerreLargeDegree, SecondOrderPhaseWithinItsBoundAtZeros) {
  using namespace mirel::math::detail;
  const long double pi = 3.141592653589793238462643383279502884L;
  std::size_t cases = 0;
  for (const auto& c : load_reference("assoc_laguerre_large_degree_zeros")) {
    const unsigned n = arg_unsigned(c, 0), m = arg_unsigned(c, 1);
    const long double k = c.args[2];
    const laguerre_envelope envelope(n, m);
    const laguerre_corrected_phase theta = laguerre_phase_second_order(n, m, c.hi, envelope);
    const long double kappa = envelope.kappa, order = m;
    const long double q = -0.25L + kappa / c.hi + (1 - order * order) / (4 * c.hi * c.hi);
    const long double at_zero = theta.phase - std::sqrt(q) * c.lo;
    EXPECT_LE(std::fabs(at_zero - (k - 0.25L) * pi), theta.error) << "line " << c.line;
    ++cases;
  }
  EXPECT_GT(cases, 80u);
}

// The long double and double-double evaluations of the second-order phase
// within their bounds of the phase at 320 bits, across the interval; where
// the long double one leaves the sign open (the table's last rows), the
// double-double one gives the sign the reference phase gives, and the
// exported function that infinity with ERANGE.
TEST(LaguerreLargeDegree, SecondOrderPhaseEvaluations) {
  using namespace mirel::math::detail;
  using mirel::math::tools::double_double;
  namespace tools = mirel::math::tools;
  const long double pi = 3.141592653589793238462643383279502884L;
  constexpr double_double inverse_pi = {0.3183098861837907, -1.9678676675182486e-17};
  std::size_t left_open = 0;
  for (const auto& c : load_reference("assoc_laguerre_large_degree_phase")) {
    const unsigned n = arg_unsigned(c, 0), m = arg_unsigned(c, 1);
    const float x = static_cast<float>(c.args[2]);
    const laguerre_envelope envelope(n, m);
    const laguerre_corrected_phase wide = laguerre_phase_second_order(n, m, x, envelope);
    EXPECT_LE(std::fabs((wide.phase - c.hi) - c.lo), wide.error) << "line " << c.line;
    const laguerre_accurate_phase accurate = laguerre_phase_second_order_accurate(n, m, x, envelope);
    EXPECT_LE(std::fabs(((accurate.phase.hi - c.hi) + accurate.phase.lo) - c.lo), accurate.error) << "line " << c.line;
    const long double count = wide.phase / pi + 0.25L;
    if (std::fmin(count - std::floor(count), std::ceil(count) - count) * pi > 2 * wide.error) continue;
    // The reference's count of zeros above x, and its distance from the
    // nearest: where that exceeds twice the double-double bound, its sign.
    const double hi = static_cast<double>(c.hi);
    const double_double reference = tools::two_sum(hi, static_cast<double>((c.hi - hi) + c.lo));
    const double_double turns = reference * inverse_pi + double_double{0.25, 0};
    double whole = std::floor(turns.hi), fraction = (turns.hi - whole) + turns.lo;
    if (fraction < 0) whole -= 1, fraction += 1;
    if (!(std::fmin(fraction, 1 - fraction) * 3.141592653589793 > 2 * accurate.error)) continue;
    ++left_open;
    const int expected = std::fmod(whole + n, 2.0) != 0 ? -1 : 1;
    EXPECT_EQ(expected, laguerre_sign_by_corrected_phase(n, m, x)) << "line " << c.line;
    const auto r = with_sentinel([&] { return mirel_assoc_laguerref(n, m, x); });
    EXPECT_TRUE(same_value(expected * inf, r.value)) << "line " << c.line;
    EXPECT_EQ(mirel::test::errno_name(ERANGE), mirel::test::errno_name(r.error)) << "line " << c.line;
  }
  EXPECT_GE(left_open, 22u);
}

// Values next to a zero between the turning points that the first-order
// phase leaves open, out of the reach of Tricomi's expansion and of the
// integration (they took the recurrence over every degree): the phase to
// second order gives the sign of the reference.
TEST(LaguerreLargeDegree, NextToZeroTableSigns) {
  using namespace mirel::math::detail;
  for (const auto& c : load_reference("assoc_laguerre_large_degree_next_to_zero")) {
    const unsigned n = arg_unsigned(c, 0), m = arg_unsigned(c, 1);
    const double x = static_cast<double>(c.args[2]);
    EXPECT_EQ(0, laguerre_sign_beyond_range(n, m, x)) << "line " << c.line;
    EXPECT_FALSE(laguerre_bessel_expansion(n, m, x).applies) << "line " << c.line;
    EXPECT_EQ(0, laguerre_sign_next_to_turning_point(n, m, x)) << "line " << c.line;
    EXPECT_EQ(c.hi > 0 ? 1 : -1, laguerre_sign_by_corrected_phase(n, m, x)) << "line " << c.line;
  }
}

// The integration's own limits: no sign at a point on the far side of its
// start (inside the monotone region, where the phase decides), none from the
// left at low orders (at order 0 there is no turning point, and below about
// 200 x_- lies next to the singular point 0), none where x lies more than
// largest_turning_point_phase beyond the turning point.
TEST(LaguerreLargeDegree, IntegrationDeclinesOutsideItsReach) {
  using namespace mirel::math::detail;
  const laguerre_envelope e(100000u, 5000u);
  const double left = static_cast<double>(e.left), right = static_cast<double>(e.right);
  EXPECT_EQ(0, laguerre_sign_by_integration(100000u, 5000u, 0.5 * left, true).sign);
  EXPECT_EQ(0, laguerre_sign_by_integration(100000u, 5000u, 1.5 * right, false).sign);
  EXPECT_EQ(0, laguerre_sign_by_integration(100000u, 0u, 10.0, true).sign);
  for (const auto& c : load_reference("assoc_laguerre_large_degree_low_order")) {
    EXPECT_EQ(0, laguerre_sign_by_integration(arg_unsigned(c, 0), arg_unsigned(c, 1), static_cast<double>(c.args[2]),
                                              true).sign)
        << "line " << c.line;
  }
  EXPECT_EQ(0, laguerre_sign_by_integration(100000u, 5000u, 0.5 * (left + right), true).sign);
  EXPECT_NE(0, laguerre_sign_by_integration(100000u, 5000u, left + 3 * static_cast<double>(e.airy_length(e.left)),
                                            true).sign);
}

// L_n^m(0) = C(n + m, n) exactly, rounded once; beyond the float range +inf
// with ERANGE. -0 is 0.
TEST(LaguerreLargeDegree, AtZero) {
  struct at_zero {
    unsigned n, m;
    float x;
    float expected;
    int error;
  };
  for (const at_zero c : {
           at_zero{16777215u, 0u, 0.0f, 1.0f, errno_sentinel},
           at_zero{max_unsigned, 0u, -0.0f, 1.0f, errno_sentinel},
           at_zero{2147483647u, 0u, 0.0f, 1.0f, errno_sentinel},
           at_zero{max_unsigned, 1u, 0.0f, 4294967296.0f, errno_sentinel},
           // C(2^24 + 1, 1) = 2^24 + 1 lies halfway between two floats: to even.
           at_zero{16777216u, 1u, 0.0f, 16777216.0f, errno_sentinel},
           at_zero{16777218u, 1u, 0.0f, 16777220.0f, errno_sentinel},
           // C(130, 65) = 9.5067629e37 in range, C(132, 66) = 3.77e38 beyond.
           at_zero{65u, 65u, 0.0f, 9.5067629e37f, errno_sentinel},
           at_zero{66u, 66u, 0.0f, inf, ERANGE},
           at_zero{2u, max_unsigned, 0.0f, 9223372041149743104.0f, errno_sentinel},
           at_zero{max_unsigned, max_unsigned, 0.0f, inf, ERANGE},
       }) {
    const auto r = with_sentinel([&] { return mirel_assoc_laguerref(c.n, c.m, c.x); });
    EXPECT_TRUE(same_value(c.expected, r.value)) << c.n << " " << c.m;
    EXPECT_EQ(mirel::test::errno_name(c.error), mirel::test::errno_name(r.error)) << c.n << " " << c.m;
  }
}

// Calls that took the recurrence over every degree (up to 49 s) return
// promptly at any degree: a bound far above their time, far below the
// recurrence's.
TEST(LaguerreLargeDegree, EveryDegreePrompt) {
  const std::function<float()> calls[] = {
      [] { return mirel_laguerref(max_unsigned, 0.5f); },
      [] { return mirel_assoc_laguerref(max_unsigned, 3u, 0.5f); },
      [] { return mirel_laguerref(16777215u, 0.0f); },
      [] { return mirel_laguerref(max_unsigned, 1e-30f); },
      [] { return mirel_laguerref(max_unsigned, -1e-9f); },
      [] { return mirel_laguerref(max_unsigned, 150.0f); },
      [] { return mirel_laguerref(max_unsigned, 1e4f); },
      [] { return mirel_laguerref(2147483647u, 0x1.ff7ceep+32f); },  // next to the turning point
      [] { return mirel_assoc_laguerref(2147483647u, 1025u, 0.5f); },
      [] { return mirel_assoc_laguerref(2147483647u, max_unsigned, 0x1p33f); },
      [] { return mirel_assoc_laguerref(max_unsigned, 1048577u, 0x1p33f); },
      // Next to a turning point, closer to a zero than the phase can tell:
      // seconds of recurrence before the integration through the turning point.
      [] { return mirel_assoc_laguerref(1344376643u, 1048576u, 0x1.a2e6c4p+7f); },
      [] { return mirel_assoc_laguerref(583945554u, 697124u, 0x1.a0df9ep+7f); },
      [] { return mirel_assoc_laguerref(1230495601u, 229877919u, 0x1.2c3a3ap+23f); },
      [] { return mirel_assoc_laguerref(4133623543u, 408277u, 0x1.460b6p+3f); },
      [] { return mirel_assoc_laguerref(1667259568u, 346018044u, 0x1.b5c83cp+32f); },
  };
  for (std::size_t i = 0; i < sizeof calls / sizeof calls[0]; ++i) {
    const auto start = std::chrono::steady_clock::now();
    static_cast<void>(calls[i]());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 0.05) << "call " << i;
  }
  // Next to a zero between the turning points, where the recurrence over
  // every degree (0.3 to 0.9 ms) or the integration through the left
  // turning point past 2048 radians (0.1 to 0.3 ms) gave the sign: beyond
  // the float range, so +-inf with ERANGE.
  struct beyond {
    unsigned n, m;
    float x, expected;
  };
  for (const beyond c : {beyond{47382u, 1u, 0x1.d34488p+14f, inf}, beyond{114240u, 4572u, 0x1.691cb8p+17f, inf},
                         beyond{1794053u, 3930u, 0x1.2505d4p+5f, inf}, beyond{6209544u, 1441u, 0x1.87b0bep+0f, -inf},
                         beyond{661603408u, 1277u, 0x1.ed925ap-6f, -inf},
                         // Closer to a zero than the long double phase can
                         // tell: the integration from x_- over 10^5 radians
                         // (0.5 s, 0.13 s, 11 ms, 0.12 s, 0.19 s; the last
                         // three with the wrong sign), now the double-double
                         // phase. Signs by the recurrence in MPFR.
                         beyond{84815610u, 1198u, 0x1.e018cep+5f, inf}, beyond{25122863u, 1034u, 0x1.45913cp+6f, inf},
                         beyond{531055197u, 1029u, 0x1.56a8bep+6f, -inf}, beyond{22184430u, 6569u, 0x1.a5b58ap+6f, -inf},
                         beyond{37400919u, 1357u, 0x1.3bcf38p+6f, -inf}}) {
    const auto start = std::chrono::steady_clock::now();
    const auto r = with_sentinel([&] { return mirel_assoc_laguerref(c.n, c.m, c.x); });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 0.05) << c.n << " " << c.m;
    EXPECT_TRUE(same_value(c.expected, r.value)) << c.n << " " << c.m;
    EXPECT_EQ(mirel::test::errno_name(ERANGE), mirel::test::errno_name(r.error)) << c.n << " " << c.m;
  }
}

}  // namespace
