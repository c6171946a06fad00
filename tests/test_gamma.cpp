// Gamma family workers in their own precisions (double with lanczos13m53,
// long double with lanczos17m64) against mpmath, region by region, and their
// reports.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "gamma/gamma.hpp"
#include "gamma/lanczos.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"

namespace {

using mirel::math::lanczos::lanczos13m53;
using mirel::math::lanczos::lanczos17m64;
using mirel::test::accuracy;
using mirel::test::errno_sentinel;
using mirel::test::framed;
using mirel::test::load_reference;
using mirel::test::same_value;
using mirel::test::with_sentinel;
using mirel::math::policies::errno_policy_np;
namespace detail = mirel::math::detail;

// Γ(z) straight from the Lanczos form, in the class's own type.
template <class L, class T>
T lanczos_gamma(T z) {
  // In exact arithmetic this is sum(z)·zgh^(z−½)·e^(−zgh). The rounding of zgh is amplified by the
  // power z − ½, so the callers below keep to arguments of 10 or less, where that costs only a few
  // ulps.
  const T zgh = z + L::g() - T(0.5);
  return L::lanczos_sum(z) * std::pow(zgh, z - T(0.5)) / std::exp(zgh);
}

template <class T>
double ulps(T computed, long double exact) {
  // The reference is passed as a high and a low part. Here it is a single long double, so the low
  // part is 0.
  return mirel::test::ulp_error<T>(computed, exact, 0.0L);
}

// T cannot be deduced from the arguments and has to be named together with L; bound is in ulps of
// T.
template <class L, class T>
void check_lanczos_form(double bound) {
  const long double root_pi = 1.772453850905516027298167483341145182798L;
  EXPECT_LE(ulps(lanczos_gamma<L>(T(1)), 1.0L), bound);
  EXPECT_LE(ulps(lanczos_gamma<L>(T(2)), 1.0L), bound);
  // Γ(10) = 9! = 362880, which is exact in both precisions, so the whole error belongs to the
  // computed side.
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
  // The arguments run from next to the pole up to 1e30, which lies above 2^80 ≈ 1.2e24, so the
  // double sums are also compared on their 1/z side.
  for (T z : {T(1e-3), T(0.5), T(1), T(1.5), T(7.25), T(42), T(170.5), T(1e6), T(1e30)}) {
    const T direct = L::lanczos_sum_expG_scaled(z);
    const T scaled = L::lanczos_sum(z) * scale;
    // Both sides are computed and neither is an exact reference, so the difference is measured
    // relative to one of them in units of epsilon instead of through ulps().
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
  // 2^80 and the next double above it sit on the two sides of the switch. At infinity 1/z is 0 and
  // only the limit remains.
  for (double z : {0x1p80, std::nextafter(0x1p80, 1e300), 0x1p86, 1e30, 1e300,
                   std::numeric_limits<double>::infinity()}) {
    // Doubles between 2 and 4 are 4.4e-16 apart, so a tolerance of 4e-16 accepts nothing but
    // root_two_pi itself.
    EXPECT_NEAR(lanczos13m53::lanczos_sum(z), root_two_pi, 4e-16) << z;
    // Dividing by e^−g undoes the scaling. The exponential and the quotient add roundings of their
    // own, so two ulps (8.9e-16) are let through here.
    EXPECT_NEAR(lanczos13m53::lanczos_sum_expG_scaled(z) / std::exp(-lanczos13m53::g()), root_two_pi,
                1e-15)
        << z;
  }
  // The subtraction happens in long double before the cast. Narrowing the sum first would round
  // away the very digits that the 1e-18 tolerance looks at.
  EXPECT_NEAR(static_cast<double>(lanczos17m64::lanczos_sum(1e30L) - 2.5066282746310005024L), 0.0, 1e-18);
  // The square of 1e4000 already exceeds the long double range (about 1.2e4932), so a sum
  // evaluated in plain powers of z could not stay finite here.
  EXPECT_TRUE(std::isfinite(lanczos17m64::lanczos_sum_expG_scaled(1e4000L)));
}

// ---- Γ and ln|Γ| ----------------------------------------------------------

template <class T>
struct precision;
// Ties each working type to its Lanczos class and to the ending of its reference tables, so long
// double reads "gamma_ld" where double reads "gamma". The primary template has no definition, so
// any other type fails to compile.
template <>
struct precision<double> {
  using lanczos = lanczos13m53;
  static constexpr const char* suffix = "";
};
template <>
struct precision<long double> {
  using lanczos = lanczos17m64;
  static constexpr const char* suffix = "_ld";
};

template <class T>
T gamma(T z) {
  // Calls the worker directly in T, so no promotion or narrowing takes part in the measured error.
  return detail::gamma_imp(z, errno_policy_np(), typename precision<T>::lanczos());
}
template <class T>
T lgamma(T z, int* sign = nullptr) {
  // The sign goes through a pointer that may be left null when a test looks at the value alone.
  return detail::lgamma_imp(z, errno_policy_np(), typename precision<T>::lanczos(), sign);
}

// Errors collected per region of the algorithm, each with its bound in ulps
// of the working precision.
class region_errors {
 public:
  explicit region_errors(std::map<std::string, double> bounds) : bounds_(std::move(bounds)) {}
  template <class T>
  void add(const std::string& region, T computed, const mirel::test::reference_case& c) {
    // Must come before the bound is read below: operator[] would insert a bound of 0 for an
    // unknown region name. A failed ASSERT leaves only add(), so the caller's loop goes on with
    // the next case.
    ASSERT_TRUE(bounds_.count(region)) << region;
    char what[64];
    // The narrowing to double affects only the label; the error is computed from the full
    // reference.
    std::snprintf(what, sizeof what, "%.17g", static_cast<double>(c.args[0]));
    regions_[region].add(computed, c, what);
    EXPECT_LE(mirel::test::ulp_error<T>(computed, c.hi, c.lo), bounds_[region])
        << region << ": z = " << static_cast<double>(c.args[0]) << " (line " << c.line << ")";
  }
  void report(const std::string& table) const {
    // An accumulator is created when its region gets a first case, so a region without cases
    // prints no line.
    for (const auto& [region, acc] : regions_) std::cout << acc.summary(table + " " + region) << "\n";
  }

 private:
  // Not const, because the lookup in add() uses operator[].
  std::map<std::string, double> bounds_;
  std::map<std::string, accuracy> regions_;
};

// The order of the tests decides the label: 5 is "table", 3.5 is "lanczos", while 170 fails z <
// 170 and lands in "lanczos large". The thresholds have to follow those of the worker, or errors
// are held against another region's bound.
template <class T>
std::string gamma_region(T z) {
  if (z <= -20) return "reflection";
  if (z < 0) return "shift";
  if (z < detail::gamma_constants<T>::root_epsilon) return "tiny";
  if (z == std::floor(z) && z < 170) return "table";
  return z < 20 ? "lanczos" : "lanczos large";
}

template <class T>
void check_gamma(std::map<std::string, double> bounds) {
  const std::string table = std::string("gamma") + precision<T>::suffix;
  region_errors errors(std::move(bounds));
  for (const auto& c : load_reference(table)) {
    const T z = static_cast<T>(c.args[0]);
    // Only the value is used here; the errno that framed also returns is the subject of the report
    // tests below.
    errors.add(gamma_region(z), framed([&] { return gamma(z); }).value, c);
  }
  errors.report(table);
}

TEST(Gamma, DoubleAgainstMpmath) {
  // A bound of 0.5 ulp demands the nearest double. The other regions are allowed the roundings of
  // their powers, products and quotients.
  check_gamma<double>({{"tiny", 0.5}, {"table", 0.5}, {"lanczos", 6}, {"lanczos large", 8},
                       {"shift", 6}, {"reflection", 5}});
}

TEST(Gamma, LongDoubleAgainstMpmath) {
  check_gamma<long double>({{"tiny", 0.5}, {"table", 0.5}, {"lanczos", 6.5}, {"lanczos large", 4},
                            {"shift", 10}, {"reflection", 4}});
}

template <class T>
std::string lgamma_region(T z) {
  // Unlike in gamma_region, the "tiny" band lies on both sides of zero, and everything at or below
  // −root_epsilon counts as reflection. On the positive side 15 is already "via gamma" and 100 is
  // "lanczos".
  const T root_epsilon = detail::gamma_constants<T>::root_epsilon;
  if (z <= -root_epsilon) return "reflection";
  if (z < root_epsilon) return "tiny";
  if (z < 15) return "small";
  return z < 100 ? "via gamma" : "lanczos";
}

template <class T>
void check_lgamma(std::map<std::string, double> bounds) {
  const std::string table = std::string("lgamma") + precision<T>::suffix;
  region_errors errors(std::move(bounds));
  for (const auto& c : load_reference(table)) {
    const T z = static_cast<T>(c.args[0]);
    // Starts at 0, which is neither sign, so a worker that stores nothing fails the comparison
    // below.
    int sign = 0;
    errors.add(lgamma_region(z), framed([&] { return lgamma(z, &sign); }).value, c);
    // The second argument column holds the expected sign. The check has to follow the add() call,
    // which runs the worker that fills the variable.
    EXPECT_EQ(sign, static_cast<int>(c.args[1])) << "z = " << static_cast<double>(z);
  }
  errors.report(table);
}

TEST(LogGamma, DoubleAgainstMpmath) {
  // The reflection loses digits next to the zeros of ln|Γ| on the negative
  // axis (z = -2.5 sits near one: the three logarithms cancel to -0.056).
  check_lgamma<double>({{"tiny", 0.5}, {"small", 2}, {"via gamma", 0.5}, {"lanczos", 2}, {"reflection", 12}});
}

TEST(LogGamma, LongDoubleAgainstMpmath) {
  check_lgamma<long double>({{"tiny", 1}, {"small", 2}, {"via gamma", 1}, {"lanczos", 1.5}, {"reflection", 8}});
}

TEST(GammaP1M1, DoubleAgainstMpmath) {
  region_errors errors({{"below -0.5", 8}, {"[-0.5, 0)", 2}, {"[0, 2)", 2.5}, {"2 and above", 3}});
  for (const auto& c : load_reference("tgamma1pm1")) {
    const double dz = static_cast<double>(c.args[0]);
    // These strings are the keys of the bounds above and must match them letter for letter, or
    // add() rejects the case. The value −0.5 itself belongs to "[-0.5, 0)".
    const char* region = dz < -0.5 ? "below -0.5" : dz < 0 ? "[-0.5, 0)" : dz < 2 ? "[0, 2)" : "2 and above";
    errors.add(region, framed([&] { return detail::tgammap1m1_imp(dz, errno_policy_np(), lanczos13m53()); }).value,
               c);
  }
  errors.report("tgamma1pm1");
}

// ---- reports and edge cases ------------------------------------------------

// What a worker call must give: the value (bitwise, NaN matching any NaN) or,
// for a finite non-exact result, only its class; and the errno it leaves.
enum class expect_kind { exact, subnormal_negative, finite };

template <class T>
struct report_case {
  T z;
  expect_kind kind;
  // Read only for the exact kind; the other rows put 0 here as a filler.
  T value;
  // errno_sentinel means that the call must leave errno as it was.
  int error;
};

template <class T, class F>
void check_reports(const std::vector<report_case<T>>& cases, F evaluate) {
  for (const auto& c : cases) {
    const auto r = framed([&] { return evaluate(c.z); });
    SCOPED_TRACE(static_cast<double>(c.z));
    // Compared as names, so that a failure prints the symbols instead of bare numbers.
    EXPECT_EQ(mirel::test::errno_name(r.error), mirel::test::errno_name(c.error));
    switch (c.kind) {
      case expect_kind::exact: EXPECT_TRUE(same_value(c.value, r.value)); break;
      case expect_kind::subnormal_negative:
        // FP_SUBNORMAL excludes zero, so a result flushed to −0 fails here, and the next check
        // then settles the sign.
        EXPECT_EQ(std::fpclassify(r.value), FP_SUBNORMAL);
        EXPECT_LT(r.value, 0);
        break;
      case expect_kind::finite: EXPECT_TRUE(std::isfinite(r.value)) << r.value; break;
    }
  }
}

constexpr double nan_d = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_d = std::numeric_limits<double>::infinity();
constexpr long double nan_l = std::numeric_limits<long double>::quiet_NaN();
constexpr long double inf_l = std::numeric_limits<long double>::infinity();
constexpr auto exact = expect_kind::exact;

TEST(Gamma, DoubleReports) {
  // 171.6 and 171.7 bracket the largest argument with a finite double Γ, about 171.62. The
  // infinities differ: −inf is reported as a pole with EDOM, +inf as an overflow with ERANGE.
  check_reports<double>(
      {
          {5, exact, 24, errno_sentinel},            // table
          {0.0, exact, nan_d, EDOM},                 // poles
          {-0.0, exact, nan_d, EDOM},
          {-3, exact, nan_d, EDOM},
          {-1e10, exact, nan_d, EDOM},
          {-inf_d, exact, nan_d, EDOM},
          {171.6, expect_kind::finite, 0, errno_sentinel},
          {171.7, exact, inf_d, ERANGE},             // Lanczos, split power overflows
          {1e30, exact, inf_d, ERANGE},              // sums evaluated in 1/z: +inf, not NaN
          {inf_d, exact, inf_d, ERANGE},
          {1e-320, exact, inf_d, ERANGE},            // 1/z overflows
          {-171.5, exact, 0.0, ERANGE},              // Γ(171.5) z sin(πz) overflows: +0
          {-170.6, expect_kind::subnormal_negative, 0, ERANGE},
          {nan_d, exact, nan_d, errno_sentinel},
      },
      [](double z) { return gamma(z); });
}

TEST(Gamma, LongDoubleReports) {
  // The same outcomes at the long double limits, where Γ overflows just above 1755.5. 1e-4940 is
  // subnormal, and its reciprocal 1e4940 lies beyond the largest long double.
  check_reports<long double>(
      {
          {5, exact, 24, errno_sentinel},
          {-0.0L, exact, nan_l, EDOM},
          {-1e18L, exact, nan_l, EDOM},
          {1756.5L, exact, inf_l, ERANGE},
          {1e-4940L, exact, inf_l, ERANGE},
          {-1754.53L, expect_kind::subnormal_negative, 0, ERANGE},
          {-1760.5L, exact, 0.0L, ERANGE},            // Γ(1760.5) overflows, the quotient is 0
          {1e4000L, exact, inf_l, ERANGE},
          {nan_l, exact, nan_l, errno_sentinel},
      },
      [](long double z) { return gamma(z); });
}

TEST(LogGamma, ExactZerosAndPoles) {
  for (double z : {1.0, 2.0}) {
    int sign = 0;
    // ln Γ(1) = ln Γ(2) = 0 must come out as an exact +0, since same_value also tells −0 apart.
    EXPECT_TRUE(same_value(0.0, lgamma(z, &sign)));
    EXPECT_EQ(sign, 1);
    EXPECT_TRUE(same_value(0.0L, lgamma(static_cast<long double>(z))));
  }
  // At a pole the sign is not stored.
  for (double z : {0.0, -0.0, -2.0, -1e20}) {
    // 7 can be no sign, so any store by the worker would show. Of the arguments above, −1e20 is a
    // pole because doubles of that size are all integers.
    int sign = 7;
    const auto r = framed([&] { return lgamma(z, &sign); });
    EXPECT_TRUE(std::isnan(r.value)) << z;
    EXPECT_EQ(r.error, EDOM) << z;
    EXPECT_EQ(sign, 7) << z;
  }
  // In contrast to Γ, ln Γ(+inf) is infinite without a report. At 1e300 the value is about
  // 6.9e302, still inside the double range.
  check_reports<double>({{inf_d, exact, inf_d, errno_sentinel},
                         {1e300, expect_kind::finite, 0, errno_sentinel},
                         {nan_d, exact, nan_d, errno_sentinel}},
                        [](double z) { return lgamma(z); });
  check_reports<long double>({{inf_l, exact, inf_l, errno_sentinel}, {1e4000L, expect_kind::finite, 0, errno_sentinel}},
                             [](long double z) { return lgamma(z); });
}

TEST(GammaP1M1, Reports) {
  const auto f = [](double dz) { return detail::tgammap1m1_imp(dz, errno_policy_np(), lanczos13m53()); };
  // The worker returns Γ(1 + dz) − 1, so the pole sits at dz = −1 and dz = 0 gives an exact +0.
  // The row at 1e-310 shows that a finite subnormal result is reported too.
  check_reports<double>({{0.0, exact, 0.0, errno_sentinel},
                         {-1.0, exact, nan_d, EDOM},          // Γ(0)
                         {200.0, exact, inf_d, ERANGE},       // Γ(201) overflows
                         {1e-310, expect_kind::finite, 0, ERANGE},  // ≈ −γ·1e-310, subnormal
                         {nan_d, exact, nan_d, errno_sentinel}},
                        f);
}

TEST(GammaWarmUps, LeaveErrnoUntouched) {
  // Calling the initialisers by hand puts them inside the errno check, whether or not they have
  // already run at program start. The returned 0 carries no meaning.
  const auto r = with_sentinel([] {
    detail::lgamma_initializer<double, errno_policy_np>::init::do_init(detail::lgamma_fit_tag());
    detail::lgamma_initializer<long double, errno_policy_np>::init::do_init(detail::lgamma_fit_tag());
    const mirel::math::lanczos::lanczos_initializer<lanczos17m64, long double>::init warm;
    static_cast<void>(warm);
    return 0;
  });
  EXPECT_EQ(r.error, errno_sentinel);
}

TEST(GammaEntryPoints, PromotionFollowsThePolicy) {
  using mirel::math::policies::errno_policy;
  // errno_policy evaluates a double argument in long double and narrows it.
  for (double z : {0.5, 3.25, -2.5, -20.5, 100.5}) {
    // Bitwise equality requires the entry point to narrow the long double result exactly once,
    // with no further rounding.
    EXPECT_TRUE(same_value(static_cast<double>(gamma(static_cast<long double>(z))),
                           mirel::math::tgamma(z, errno_policy())));
    // Under errno_policy_np the entry point must give the bits of the double worker, so the two
    // policies may differ in the last place for the same z.
    EXPECT_TRUE(same_value(gamma(z), mirel::math::tgamma(z, errno_policy_np())));
    int sign = 0;
    EXPECT_TRUE(same_value(static_cast<double>(lgamma(static_cast<long double>(z))),
                           mirel::math::lgamma(z, &sign, errno_policy())));
    // Of these arguments −2.5 and −20.5 have a negative Γ, so both signs are covered.
    EXPECT_EQ(sign, gamma(z) > 0 ? 1 : -1) << z;
  }
  // Γ(171.7) is finite in long double; the narrowing to double overflows.
  const auto r = framed([] { return mirel::math::tgamma(171.7, errno_policy()); });
  // Γ(171.7) is roughly 2.7e308, above the largest double of about 1.8e308.
  EXPECT_EQ(r.value, inf_d);
  EXPECT_EQ(r.error, ERANGE);
}

}  // namespace
