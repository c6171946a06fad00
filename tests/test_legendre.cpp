// Legendre polynomials: accuracy against mpmath (exact rational references),
// the workers in their own precision, negative degrees reached through the
// unsigned degree, and the errno outcomes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "mirel.h"
#include "policies/policy.hpp"
#include "polynomials/legendre.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"

namespace {

using mirel::test::accuracy;
using mirel::test::errno_sentinel;
using mirel::test::load_reference;
using mirel::test::reference_case;
using mirel::test::same_value;
using mirel::test::with_sentinel;

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Integer argument i of a reference case (degrees and orders are stored in
// decimal, so the conversion is exact).
std::int64_t integer(const reference_case& c, std::size_t i) {
  return static_cast<std::int64_t>(c.args[i]);
}

std::string describe(const reference_case& c) {
  std::string s;
  for (long double a : c.args) s += std::to_string(static_cast<double>(a)) + " ";
  return s;
}

struct accuracy_table {
  const char* data;   // tests/data file
  double bound_ulp;   // largest float error allowed
  std::function<float(const reference_case&)> eval;
};

class LegendreAccuracy : public ::testing::TestWithParam<accuracy_table> {};

TEST_P(LegendreAccuracy, FloatUlpsAgainstMpmath) {
  const auto& t = GetParam();
  accuracy acc;
  for (const auto& c : load_reference(t.data)) {
    const float v = t.eval(c);
    acc.add(v, c, describe(c));
    EXPECT_LE(mirel::test::ulp_error(v, c.hi, c.lo), t.bound_ulp) << t.data << " line " << c.line;
  }
  ASSERT_GT(acc.cases, 0u);
  std::cout << acc.summary(t.data) << "\n";
}

const auto legendre = [](const reference_case& c) {
  return mirel_legendref(static_cast<unsigned>(integer(c, 0)), static_cast<float>(c.args[1]));
};

INSTANTIATE_TEST_SUITE_P(
    Tables, LegendreAccuracy,
    // The double recurrence leaves the float result correctly rounded away
    // from the zeros of P_l; next to a zero the result is small against the
    // terms that cancel in it.
    ::testing::Values(accuracy_table{"legendre", 0.501, legendre},
                      accuracy_table{"legendre_zeros", 1.0, legendre}),
    [](const ::testing::TestParamInfo<accuracy_table>& p) { return std::string(p.param.data); });

// The workers in their own precision, where a wrong operation order or a
// coefficient formed in the wrong type shows in the last bits.
template <class T, class F>
accuracy worker_accuracy(const char* data, const char* worker, F eval) {
  accuracy acc;
  for (const auto& c : load_reference(data)) acc.add(static_cast<T>(eval(c)), c, describe(c));
  std::cout << acc.summary(std::string(data) + ", " + worker) << "\n";
  return acc;
}

TEST(LegendreWorkers, OwnPrecision) {
  using namespace mirel::math;
  const auto promoted = [](const reference_case& c) {
    return legendre_p(integer(c, 0), static_cast<double>(c.args[1]), policies::errno_policy());
  };
  const auto in_double = [](const reference_case& c) {
    return detail::legendre_p_degree_imp<double>(integer(c, 0), static_cast<double>(c.args[1]));
  };
  const auto in_long_double = [](const reference_case& c) {
    return detail::legendre_p_degree_imp<long double>(integer(c, 0), c.args[1]);
  };
  // The double instance runs in long double, so it comes out all but
  // correctly rounded in double, where the recurrence run in double itself
  // loses about 11 bits next to the zeros of P_l that the grid happens to hit.
  EXPECT_LE(worker_accuracy<double>("legendre", "legendre_p<double>", promoted).max_ulp, 1.0);
  EXPECT_LE(worker_accuracy<double>("legendre", "recurrence in double", in_double).max_ulp, 2500);
  EXPECT_LE(
      worker_accuracy<long double>("legendre", "recurrence in long double", in_long_double).max_ulp,
      1300);
}

TEST(Legendre, EndpointsAreExact) {
  for (unsigned l : {0u, 1u, 2u, 7u, 50u, 101u, 1000u}) {
    const auto at_one = with_sentinel([&] { return mirel_legendref(l, 1.0f); });
    const auto at_minus_one = with_sentinel([&] { return mirel_legendref(l, -1.0f); });
    EXPECT_TRUE(same_value(1.0f, at_one.value)) << l;
    EXPECT_TRUE(same_value(l % 2 ? -1.0f : 1.0f, at_minus_one.value)) << l;
    EXPECT_EQ(errno_sentinel, at_one.error);
    EXPECT_EQ(errno_sentinel, at_minus_one.error);
  }
}

TEST(Legendre, NegativeDegreesThroughTheUnsignedDegree) {
  // An unsigned degree of 2^31 or more is the negative int l - 2^32, and
  // P_{-l-1} = P_l: 4294967295 is degree 0, 4294967294 degree 1.
  const auto minus_one = with_sentinel([] { return mirel_legendref(4294967295u, 0.3f); });
  EXPECT_TRUE(same_value(1.0f, minus_one.value));
  EXPECT_EQ(errno_sentinel, minus_one.error);
  EXPECT_TRUE(same_value(0.3f, mirel_legendref(4294967294u, 0.3f)));
  for (unsigned l : {2u, 5u, 17u, 100u}) {
    for (float x : {-0.9f, -0.25f, 0.0f, 0.6f, 1.0f}) {
      const unsigned mirrored = 0u - l - 1u;  // -l - 1 as an unsigned degree
      EXPECT_TRUE(same_value(mirel_legendref(l, x), mirel_legendref(mirrored, x))) << l << " " << x;
    }
  }
}

struct errno_case {
  unsigned l;
  float x;
  float expected;  // NaN: any NaN
  int error;       // errno after the call; errno_sentinel: untouched
};

TEST(Legendre, ErrnoOutcomes) {
  const float subnormal = 1e-40f;
  const errno_case cases[] = {
      {0, 1.0000001f, nan, EDOM},  // outside [-1, 1], even for degree 0
      {3, -1.0000001f, nan, EDOM},
      {2, inf, nan, EDOM},
      {2, -inf, nan, EDOM},
      {0, nan, 1.0f, errno_sentinel},  // NaN passes the domain test
      {1, nan, nan, errno_sentinel},
      {30, nan, nan, errno_sentinel},
      {1, subnormal, subnormal, ERANGE},  // P_1(x) = x, subnormal in float
      {1, -0.0f, -0.0f, errno_sentinel},
      {3, 0.0f, -0.0f, errno_sentinel},  // (0 * P_2 - 2 * P_1) / 3 with P_1 = +0
      {4, 0.0f, 0.375f, errno_sentinel},
  };
  for (const auto& c : cases) {
    const auto r = with_sentinel([&] { return mirel_legendref(c.l, c.x); });
    EXPECT_TRUE(same_value(c.expected, r.value)) << "P_" << c.l << "(" << c.x << ")";
    EXPECT_EQ(mirel::test::errno_name(c.error), mirel::test::errno_name(r.error))
        << "P_" << c.l << "(" << c.x << ")";
  }
}

TEST(Legendre, DoubleInstanceReportsInItsOwnType) {
  using namespace mirel::math;
  const auto outside = with_sentinel([] {
    return legendre_p(2, std::nextafter(1.0, 2.0), policies::errno_policy());
  });
  EXPECT_TRUE(std::isnan(outside.value));
  EXPECT_EQ(EDOM, outside.error);
  // P_1(x) = x: a subnormal double passes the long double recurrence exactly
  // and is reported by the narrowing back to double.
  const double tiny = 1e-310;
  const auto small = with_sentinel([&] { return legendre_p(1, tiny, policies::errno_policy()); });
  EXPECT_TRUE(same_value(tiny, small.value));
  EXPECT_EQ(ERANGE, small.error);
}

}  // namespace
