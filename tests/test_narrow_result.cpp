// narrow_result in its four instances, and the report values of the policies.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "policies/narrow_result.hpp"
#include "support/errno_check.hpp"

namespace {

using mirel::math::policies::errno_policy;
using mirel::math::policies::narrow_result;
using mirel::test::errno_sentinel;
using mirel::test::same_value;
using mirel::test::with_sentinel;

// Each row is checked on both the returned value and errno, so a right value with a missing or
// stray report still fails.
struct narrowing_case {
  double input;
  float expected;
  int error;  // errno after the call; the sentinel means untouched
};

TEST(NarrowResult, DoubleToFloatEdgeCases) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The range is judged on the double before rounding: 1.17549435e-38 lies just below FLT_MIN, so
  // it is reported although the float result is the normal FLT_MIN. 1e-46 is under half the
  // smallest subnormal float (about 1.4e-45) and becomes zero, while 1e-40 survives as a
  // subnormal; both give ERANGE.
  const narrowing_case cases[] = {
      {1e39, inf, ERANGE},
      {-1e39, -inf, ERANGE},
      {3.4028235e38, FLT_MAX, ERANGE},  // above FLT_MAX, within half an ulp
      {1e-46, 0.0f, ERANGE},
      {-1e-46, 0.0f, ERANGE},  // underflow gives +0 whatever the sign
      {1e-40, static_cast<float>(1e-40), ERANGE},
      {1.17549435e-38, FLT_MIN, ERANGE},  // rounds up to FLT_MIN, still reported
      {1.1754942e-38, std::nextafter(FLT_MIN, 0.0f), ERANGE},
      {0.0, 0.0f, errno_sentinel},
      {-0.0, -0.0f, errno_sentinel},
      {std::numeric_limits<double>::quiet_NaN(), nan, errno_sentinel},
      {std::numeric_limits<double>::infinity(), inf, ERANGE},
      {1.5, 1.5f, errno_sentinel},
      {FLT_MAX, FLT_MAX, errno_sentinel},
      {FLT_MIN, FLT_MIN, errno_sentinel},
  };
  for (const auto& c : cases) {
    const auto r = with_sentinel([&] { return narrow_result<float>(c.input, "t", errno_policy()); });
    EXPECT_TRUE(same_value(c.expected, r.value)) << "input " << c.input;
    EXPECT_EQ(c.error, r.error) << "input " << c.input;
  }
}

TEST(NarrowResult, LongDoubleToDouble) {
  // The test needs a long double with a wider exponent range than double; otherwise max() would
  // convert to a finite double and the literal 1e-400L would already be zero.
  const long double big = std::numeric_limits<long double>::max();
  auto r = with_sentinel([&] { return narrow_result<double>(big, "t", errno_policy()); });
  EXPECT_TRUE(same_value(std::numeric_limits<double>::infinity(), r.value));
  EXPECT_EQ(ERANGE, r.error);

  // 1e-320 is below the smallest normal double (about 2.2e-308) but still representable as a
  // subnormal, so the value is kept and the loss of precision is reported.
  r = with_sentinel([] { return narrow_result<double>(1e-320L, "t", errno_policy()); });
  EXPECT_TRUE(same_value(1e-320, r.value));
  EXPECT_EQ(ERANGE, r.error);

  // Below the smallest subnormal double (about 4.9e-324) nothing is left; the expected zero is
  // positive although the input is negative.
  r = with_sentinel([] { return narrow_result<double>(-1e-400L, "t", errno_policy()); });
  EXPECT_TRUE(same_value(0.0, r.value));
  EXPECT_EQ(ERANGE, r.error);

  // Rounds to a normal double and is exactly in range: no report.
  r = with_sentinel([] { return narrow_result<double>(0.1L, "t", errno_policy()); });
  // The expected value is cast from the same long double, since rounding 0.1 twice need not match
  // the literal 0.1 rounded once.
  EXPECT_TRUE(same_value(static_cast<double>(0.1L), r.value));
  EXPECT_EQ(errno_sentinel, r.error);
}

// With equal types the conversion is exact: only infinities and non-zero
// subnormals are reported.
template <class T>
void check_equal_type_instance() {
  const T inf = std::numeric_limits<T>::infinity();
  const T sub = std::numeric_limits<T>::denorm_min();
  const struct {
    T input;
    int error;
  } cases[] = {{inf, ERANGE},     {-inf, ERANGE}, {sub, ERANGE},
               {-sub, ERANGE},    {T(0), errno_sentinel}, {std::numeric_limits<T>::max(), errno_sentinel},
               {std::numeric_limits<T>::min(), errno_sentinel},
               {std::numeric_limits<T>::quiet_NaN(), errno_sentinel}};
  for (const auto& c : cases) {
    const auto r = with_sentinel([&] { return narrow_result<T>(c.input, "t", errno_policy()); });
    // The input doubles as the expected value, so the table needs no separate column. A plain ==
    // would fail on the NaN row.
    EXPECT_TRUE(same_value(c.input, r.value)) << c.input;
    EXPECT_EQ(c.error, r.error) << c.input;
  }
}

TEST(NarrowResult, EqualTypeInstances) {
  check_equal_type_instance<double>();
  check_equal_type_instance<long double>();
}

TEST(Reports, ValuesAndErrnoUnderErrnoPolicy) {
  using namespace mirel::math::policies;
  const errno_policy pol;
  auto d = with_sentinel([&] { return raise_domain_error<double>("f", "m", 2.0, pol); });
  EXPECT_TRUE(std::isnan(d.value) && !std::signbit(d.value));
  EXPECT_EQ(EDOM, d.error);
  // A pole reports like a domain error, NaN with EDOM, not an infinity with ERANGE.
  d = with_sentinel([&] { return raise_pole_error<double>("f", "m", 0.0, pol); });
  EXPECT_TRUE(std::isnan(d.value));
  EXPECT_EQ(EDOM, d.error);
  d = with_sentinel([&] { return raise_overflow_error<double>("f", "m", pol); });
  EXPECT_TRUE(same_value(std::numeric_limits<double>::infinity(), d.value));
  EXPECT_EQ(ERANGE, d.error);
  d = with_sentinel([&] { return raise_underflow_error<double>("f", "m", pol); });
  EXPECT_TRUE(same_value(0.0, d.value));
  EXPECT_EQ(ERANGE, d.error);
  // The value passed in, a subnormal double, comes back unchanged; only errno tells the caller
  // about it.
  d = with_sentinel([&] { return raise_denormal_error<double>("f", "m", 1e-310, pol); });
  EXPECT_TRUE(same_value(1e-310, d.value));
  EXPECT_EQ(ERANGE, d.error);
  // EDOM does not imply NaN here: the estimate 0.25 is still returned.
  d = with_sentinel([&] { return raise_evaluation_error<double>("f", "m", 0.25, pol); });
  EXPECT_TRUE(same_value(0.25, d.value));
  EXPECT_EQ(EDOM, d.error);

  // Values outside int clamp to the nearer limit, so 3e9 gives 2147483647, and NaN gives the
  // lowest int. That limit is written as a subtraction because 2147483648 does not fit a 32-bit
  // int.
  const struct {
    double input;
    int expected;
  } roundings[] = {{3e9, 2147483647}, {-3e9, -2147483647 - 1}, {NAN, -2147483647 - 1}};
  for (const auto& c : roundings) {
    const auto r = with_sentinel([&] { return raise_rounding_error<int>("f", "m", c.input, pol); });
    EXPECT_EQ(c.expected, r.value) << c.input;
    EXPECT_EQ(ERANGE, r.error);
  }
}

TEST(Policies, PromotionFlags) {
  using namespace mirel::math::policies;
  // These checks run at compile time, so a changed policy stops the build instead of failing a
  // test. Under errno_policy each type is evaluated one step wider.
  static_assert(std::is_same_v<evaluation_type_t<float, errno_policy>, double>);
  static_assert(std::is_same_v<evaluation_type_t<double, errno_policy>, long double>);
  static_assert(std::is_same_v<evaluation_type_t<double, errno_policy_np>, double>);
  static_assert(std::is_same_v<evaluation_type_t<float, throwing_policy>, float>);
  static_assert(std::is_same_v<errno_policy::no_promotion, errno_policy_np>);
  static_assert(errno_policy::max_series_iterations == 1000000);
  // Dropping promotion leaves the error handling alone: domain errors still go to errno.
  static_assert(errno_policy_np::domain_error == errno_on_error);
  static_assert(throwing_policy::rounding_error == throw_on_error);
  static_assert(throwing_policy::underflow_error == ignore_error);
}

}  // namespace
