// trunc, itrunc, round and round_to_int: values, the range limits of int, and
// the failure values and errno of the errno policy.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "support/errno_check.hpp"
#include "tools/rounding.hpp"

namespace {

using mirel::math::policies::errno_policy_np;
using mirel::test::errno_name;
using mirel::test::errno_sentinel;
using mirel::test::same_value;
using mirel::test::with_sentinel;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr int int_max = std::numeric_limits<int>::max();
constexpr int int_min = std::numeric_limits<int>::min();

// One row for the int conversions: argument, expected result and expected errno. itrunc and
// round_to_int share the layout but not the limits.
struct int_case {
  double v;
  int expected;
  int error;  // the sentinel: errno untouched
};

template <class T>
void check_itrunc(const int_case& c) {
  // The rows are stored as double. Widening to long double is exact, so one table serves both
  // precisions.
  const auto r = with_sentinel([&] { return mirel::math::itrunc(static_cast<T>(c.v), errno_policy_np()); });
  EXPECT_EQ(c.expected, r.value) << "itrunc(" << c.v << ")";
  EXPECT_EQ(errno_name(c.error), errno_name(r.error)) << "itrunc(" << c.v << ")";
}

TEST(Itrunc, ValuesLimitsAndFailures) {
  // The range test applies to the truncated value, so everything strictly between -2147483649 and
  // 2147483648 converts: 2147483647.9 gives int_max without an error. Failures saturate by sign,
  // and NaN gives int_min.
  const int_case cases[] = {
      {2.9, 2, errno_sentinel},
      {-2.9, -2, errno_sentinel},
      {-0.5, 0, errno_sentinel},
      {2147483647.0, int_max, errno_sentinel},
      {2147483647.9, int_max, errno_sentinel},
      {-2147483648.0, int_min, errno_sentinel},
      {-2147483648.9, int_min, errno_sentinel},
      {2147483648.0, int_max, ERANGE},
      {-2147483649.0, int_min, ERANGE},
      {-3e9, int_min, ERANGE},
      {1e300, int_max, ERANGE},
      {inf, int_max, ERANGE},
      {-inf, int_min, ERANGE},
      {nan, int_min, ERANGE},
  };
  for (const auto& c : cases) {
    check_itrunc<double>(c);
    check_itrunc<long double>(c);
  }
}

TEST(Trunc, TowardZeroInBothPrecisions) {
  // Argument, then expected result. In double, 2^52 + 0.5 is a tie that rounds to even, so that
  // row really passes 2^52, where the spacing has reached 1 and no fraction is left. The row for
  // -0.25 expects a negative zero.
  const double cases[][2] = {{2.5, 2}, {-2.5, -2}, {-0.25, -0.0}, {0x1p52 + 0.5, 0x1p52}, {-1e300, -1e300}};
  for (const auto& c : cases) {
    auto r = with_sentinel([&] { return mirel::math::trunc(c[0], errno_policy_np()); });
    EXPECT_TRUE(same_value(c[1], r.value)) << c[0];
    EXPECT_EQ(errno_sentinel, r.error);
  }
  // 2^62 + 0.5 is exact only in long double.
  const long double big = 0x1p62L + 0.5L;
  // With a 64-bit significand the spacing at 2^62 is 0.5, so the argument still carries a fraction
  // to cut off.
  EXPECT_TRUE(same_value(0x1p62L, mirel::math::trunc(big, errno_policy_np())));
  EXPECT_TRUE(same_value(-0x1p62L, mirel::math::trunc(-big, errno_policy_np())));
  // A failure reports ERANGE and gives the largest value with the sign of v.
  const auto r = with_sentinel([] { return mirel::math::trunc(-inf, errno_policy_np()); });
  EXPECT_EQ(ERANGE, r.error);
  EXPECT_EQ(-std::numeric_limits<double>::max(), r.value);
}

TEST(Round, HalvesAwayFromZero) {
  // Some rows defeat the shortcut floor(v + 0.5). 0.49999999999999994 is the largest double below
  // 0.5, and adding 0.5 rounds up to 1. 4503599627370497 is 2^52 + 1, where adding 0.5 is a tie
  // that goes to the even neighbour, one too high.
  const double cases[][2] = {
      {0.5, 1},   {-0.5, -1},        {0.4999999, 0},    {-0.4999999, 0}, {2.5, 3},
      {-2.5, -3}, {2.4999999, 2},    {-2.5000001, -3},  {1.0, 1},        {-7.0, -7},
      {0.49999999999999994, 0},      {4503599627370497.0, 4503599627370497.0},
      {-4503599627370497.0, -4503599627370497.0},       {1e300, 1e300},
  };
  for (const auto& c : cases) {
    const auto r = with_sentinel([&] { return mirel::math::round(c[0], errno_policy_np()); });
    EXPECT_TRUE(same_value(c[1], r.value)) << c[0];
    EXPECT_EQ(errno_sentinel, r.error) << c[0];
  }
  // On failure round gives 0 for all three arguments, unlike trunc, which gives the largest value
  // with the sign of v.
  for (double v : {nan, inf, -inf}) {
    const auto r = with_sentinel([&] { return mirel::math::round(v, errno_policy_np()); });
    EXPECT_TRUE(same_value(0.0, r.value)) << v;
    EXPECT_EQ(ERANGE, r.error) << v;
  }
}

TEST(RoundToInt, ValuesLimitsAndFailures) {
  // Here the rounded value decides, so the limits lie half a unit outside the int range:
  // 2147483647.4 rounds to int_max and converts, while 2147483647.5 rounds to 2147483648 and
  // fails. Infinities and NaN give the int limits, not the 0 that round itself returns for them.
  const int_case cases[] = {
      {2.5, 3, errno_sentinel},
      {-2.5, -3, errno_sentinel},
      {0.4999999, 0, errno_sentinel},
      {2147483646.5, int_max, errno_sentinel},
      {2147483647.4, int_max, errno_sentinel},
      {-2147483648.4, int_min, errno_sentinel},
      {2147483647.5, int_max, ERANGE},
      {-2147483648.5, int_min, ERANGE},
      {3e9, int_max, ERANGE},
      {-3e9, int_min, ERANGE},
      {inf, int_max, ERANGE},
      {-inf, int_min, ERANGE},
      {nan, int_min, ERANGE},
  };
  for (const auto& c : cases) {
    const auto r = with_sentinel([&] { return mirel::math::round_to_int(c.v, errno_policy_np()); });
    EXPECT_EQ(c.expected, r.value) << "round_to_int(" << c.v << ")";
    EXPECT_EQ(errno_name(c.error), errno_name(r.error)) << "round_to_int(" << c.v << ")";
  }
}

}  // namespace

namespace {

using mirel::math::policies::throwing_policy;

// Under throwing_policy a failed conversion raises rounding_error naming the
// conversion that failed: trunc for NaN and infinities, itrunc for finite
// values outside the int range.
template <class T>
void check_throwing_itrunc() {
  // The type name as it is spelled in the message, needed to build the expected prefix.
  const char* type = std::is_same_v<T, double> ? "double" : "long double";
  struct {
    // Held as T, so that the NaN and the infinities come from the tested type itself.
    T v;
    const char* failing;  // nullptr: converts
    // Read only when failing is null; the 0 in the throwing rows is a filler.
    int expected;
  } const cases[] = {
      {std::numeric_limits<T>::quiet_NaN(), "trunc", 0},
      {std::numeric_limits<T>::infinity(), "trunc", 0},
      {-std::numeric_limits<T>::infinity(), "trunc", 0},
      {T(2147483648.0), "itrunc", 0},
      {T(-2147483649.0), "itrunc", 0},
      {T(-2147483648.0), nullptr, int_min},
      {T(2147483647.5), nullptr, int_max},
      {T(-7.75), nullptr, -7},
  };
  for (const auto& c : cases) {
    // Set anew for each row, so that the check at the end of the loop covers the converting and
    // the throwing path alike.
    errno = errno_sentinel;
    if (c.failing == nullptr) {
      EXPECT_EQ(c.expected, mirel::math::itrunc(c.v, throwing_policy()));
    } else {
      try {
        mirel::math::itrunc(c.v, throwing_policy());
        // Reached only if itrunc returned. An exception of another type is not caught below and
        // fails the test by escaping.
        ADD_FAILURE() << "no exception for " << static_cast<double>(c.v);
      } catch (const mirel::math::rounding_error& e) {
        // For a double NaN this is "Error in function mirel::math::trunc<double>(double): Value ".
        // The qualified name keeps trunc and itrunc apart.
        const std::string prefix = std::string("Error in function mirel::math::") + c.failing + "<" + type +
                                   ">(" + type + "): Value ";
        // Only the prefix is compared, since the printed value changes from row to row. substr
        // cuts at the end of a shorter text, so a short message fails the comparison instead of
        // throwing.
        EXPECT_EQ(prefix, std::string(e.what()).substr(0, prefix.size())) << e.what();
      }
    }
    EXPECT_EQ(errno_sentinel, errno) << "a throwing conversion never writes errno";
  }
}

TEST(Itrunc, ThrowingPolicyInBothPrecisions) {
  check_throwing_itrunc<double>();
  check_throwing_itrunc<long double>();
}

}  // namespace
