// The correctly rounded Ei and zeta: the bound on the error of the double
// evaluation that the rounding test takes holds, the double-double paths
// behind the test are accurate in their own precision on every form they use,
// and the exported functions return the correctly rounded float on the floats
// where the bound leaves the rounding in doubt (the three that the exhaustive
// sweep found misrounded before the accurate paths among them).
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "expint/expint_i.hpp"
#include "expint/expint_i_accurate.hpp"
#include "mirel.h"
#include "policies/policy.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"
#include "zeta/zeta.hpp"
#include "zeta/zeta_accurate.hpp"
#include "zeta/zeta_float.hpp"

namespace {

using mirel::math::tools::double_double;
using mirel::test::errno_sentinel;
using mirel::test::reference_case;
namespace detail = mirel::math::detail;

const mirel::math::policies::errno_policy_np pol;

double expint_double(float x) { return detail::expint_i_imp(static_cast<double>(x), pol, detail::expint_precision_53()); }
double expint_bound(float, double v) { return std::fabs(v) * detail::expint_i_relative_error_bound; }
double_double expint_accurate(float x) { return detail::expint_i_accurate(x); }

double zeta_double(float s) { return detail::zeta_for_float(s, 1 - static_cast<double>(s), pol).value; }
double zeta_bound(float s, double) { return detail::zeta_for_float(s, 1 - static_cast<double>(s), pol).error; }
double_double zeta_accurate(float s) { return detail::zeta_accurate(s, 1 - static_cast<double>(s)); }

// Only results inside the float range meet the rounding test's bound: beyond
// it every value of the interval narrows to the same infinity or zero.
bool inside_float_range(const reference_case& c) {
  const long double v = std::fabs(c.hi);
  return std::isfinite(c.hi) && v >= static_cast<long double>(std::numeric_limits<float>::denorm_min()) / 2 &&
         v <= std::numeric_limits<float>::max();
}

template <class Double, class Bound>
void check_bound(std::initializer_list<const char*> tables, Double evaluate, Bound bound) {
  for (const char* table : tables) {
    for (const reference_case& c : mirel::test::load_reference(table)) {
      const float x = static_cast<float>(c.args[0]);
      if (static_cast<long double>(x) != c.args[0] || !inside_float_range(c)) continue;
      const double v = evaluate(x);
      const long double error = std::fabs((static_cast<long double>(v) - c.hi) - c.lo);
      EXPECT_LE(error, bound(x, v)) << table << " line " << c.line << ": x = " << std::hexfloat << x;
    }
  }
}

TEST(ExpintZetaRounding, DoubleErrorWithinTheBoundOfTheRoundingTest) {
  check_bound({"expint_ei", "expint_ei_rounding"}, expint_double, expint_bound);
  check_bound({"zeta", "zeta_rounding"}, zeta_double, zeta_bound);
}

// Within 2^-78 relative: the least accurate forms lose about 2^-80 next to the
// pole of zeta and at the edge of its expansion at 0, where 1 - 2^(1-s)
// cancels; elsewhere the paths keep 2^-90 and better.
template <class Accurate>
void check_accurate(const char* table, Accurate accurate) {
  int cases = 0;
  for (const reference_case& c : mirel::test::load_reference(table)) {
    const float x = static_cast<float>(c.args[0]);
    const double_double a = accurate(x);
    const long double error = std::fabs(((static_cast<long double>(a.hi) - c.hi) + a.lo) - c.lo);
    EXPECT_LE(error, 0x1p-78L * std::fabs(c.hi)) << table << " line " << c.line << ": x = " << std::hexfloat << x;
    ++cases;
  }
  EXPECT_GT(cases, 200);
}

TEST(ExpintZetaRounding, AccuratePathsInDoubleDouble) {
  check_accurate("expint_ei_rounding", expint_accurate);
  check_accurate("zeta_rounding", zeta_accurate);
}

// The correctly rounded float, with ERANGE exactly for a subnormal or
// vanished result (Ei below about -87.3) and beyond the float range (zeta
// below about -65, away from its zeros).
void check_rounded(const char* table, float (*f)(float) noexcept) {
  for (const reference_case& c : mirel::test::load_reference(table)) {
    const float x = static_cast<float>(c.args[0]);
    const float expected = mirel::test::correctly_rounded<float>(c.hi, c.lo);
    errno = errno_sentinel;
    const float r = f(x);
    const int error = errno;
    EXPECT_EQ(r, expected) << table << " line " << c.line << ": x = " << std::hexfloat << x;
    const bool range = std::fabs(expected) < std::numeric_limits<float>::min() || std::isinf(expected);
    EXPECT_EQ(error, range ? ERANGE : errno_sentinel) << table << " line " << c.line;
  }
}

TEST(ExpintZetaRounding, ExportedFunctionsOnHardFloats) {
  check_rounded("expint_ei_rounding", mirel_expintf);
  check_rounded("zeta_rounding", mirel_riemann_zetaf);
}

}  // namespace
