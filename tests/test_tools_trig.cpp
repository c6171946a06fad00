// sin(πx) and cos(πx): accuracy of each instance in its own precision against
// mpmath, the exact values and signed zeros at the reduction points, and the
// failures of both policies.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <type_traits>
#include <string>

#include "support/errno_check.hpp"
#include "support/reference.hpp"
#include "tools/trig.hpp"

namespace {

using mirel::math::cos_pi;
using mirel::math::detail::cos_pi_imp;
using mirel::math::detail::sin_pi_imp;
using mirel::math::policies::errno_policy_np;
using mirel::math::policies::throwing_policy;
using mirel::test::accuracy;
using mirel::test::errno_name;
using mirel::test::errno_sentinel;
using mirel::test::load_reference;
using mirel::test::same_value;
using mirel::test::with_sentinel;

constexpr double pi = 3.141592653589793;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(PiScaled, Constants) {
  EXPECT_EQ(M_PI, mirel::math::detail::pi_value<double>);
  // The long double nearest to π: 0xc90fdaa22168c235 · 2^-62 (the next bit
  // of π is 0, so this is below π by less than half an ulp).
  EXPECT_EQ(0xc90fdaa22168c235p-62L, mirel::math::detail::pi_value<long double>);
}

// Accuracy over the reference table, for the arguments that `keep` selects.
template <class T, class F, class Keep>
accuracy measure(const char* table, const char* region, F eval, Keep keep) {
  accuracy acc;
  for (const auto& c : load_reference(table)) {
    const T x = static_cast<T>(c.args[0]);
    if (!keep(x)) continue;
    acc.add<T>(eval(x), c, std::string(table) + "(" + std::to_string(static_cast<double>(x)) + ")");
  }
  std::cout << acc.summary(std::string(table) + (std::is_same_v<T, double> ? " double " : " long double ") +
                           region)
            << "\n";
  return acc;
}

auto all = [](auto) { return true; };

TEST(PiScaled, AccuracyInOwnPrecision) {
  int unexpected_errno = 0;
  auto sin_d = [&](double x) {
    errno = errno_sentinel;
    const double r = sin_pi_imp(x, errno_policy_np());
    unexpected_errno += errno != errno_sentinel;
    return r;
  };
  auto cos_d = [&](double x) {
    errno = errno_sentinel;
    const double r = cos_pi(x, errno_policy_np());
    unexpected_errno += errno != errno_sentinel;
    return r;
  };
  // Rounding x·π and then sin or cos gives up to about 1.3 ulps; negative
  // sine arguments go through long double and round once.
  EXPECT_LE(measure<double>("sin_pi", "x >= 0", sin_d, [](double x) { return x >= 0; }).max_ulp, 1.4);
  EXPECT_LE(measure<double>("sin_pi", "x < 0", sin_d, [](double x) { return x < 0; }).max_ulp, 0.501);
  EXPECT_LE(measure<double>("cos_pi", "all x", cos_d, all).max_ulp, 1.4);
  EXPECT_EQ(0, unexpected_errno);
  auto sin_l = [](long double x) { return sin_pi_imp(x, throwing_policy()); };
  auto cos_l = [](long double x) { return cos_pi_imp(x, throwing_policy()); };
  EXPECT_LE(measure<long double>("sin_pi", "all x", sin_l, all).max_ulp, 1.4);
  EXPECT_LE(measure<long double>("cos_pi", "all x", cos_l, all).max_ulp, 1.45);
}

struct exact_case {
  double x;
  double expected;
  int error;  // the sentinel: errno untouched
};

TEST(SinPi, ExactValuesSignedZerosAndErrno) {
  const exact_case cases[] = {
      {0.5, 1, errno_sentinel},
      {1, -0.0, errno_sentinel},  // fl = 1 is odd, rem = 0
      {2, 0.0, errno_sentinel},
      {-1, 0.0, errno_sentinel},  // the negation of the extended -0
      {-2, -0.0, errno_sentinel},
      {-0.0, -0.0, errno_sentinel},
      {1.5, -1, errno_sentinel},
      {-0.5, -1, errno_sentinel},
      {2.5, 1, errno_sentinel},
      {0.25, std::sin(0.25 * pi), errno_sentinel},  // the short path
      {0.75, std::sin(0.25 * pi), errno_sentinel},  // sin(π(1 - x))
      {0.5525, std::sin((1 - 0.5525) * pi), errno_sentinel},  // differs from sin(0.5525·π)
      {2147483647.5, -1, errno_sentinel},  // the largest fl inside the int range, odd
      {nan, nan, ERANGE},
      {inf, nan, ERANGE},
      {-inf, nan, ERANGE},  // no exception from the extended path
      // fl outside the int range counts as odd: the sign is negative whatever
      // the true parity (2^31 is even, so the true values are +1 and +sin(π/4)).
      {0x1p31 + 0.5, -1, ERANGE},
      {0x1p31 + 0.25, -std::sin(0.25 * pi), ERANGE},
      {-(0x1p31 + 0.5), 1, ERANGE},
      {0x1p52, -0.0, ERANGE},  // an exact zero, with the sign of an odd fl
  };
  for (const auto& c : cases) {
    const auto r = with_sentinel([&] { return sin_pi_imp(c.x, errno_policy_np()); });
    EXPECT_TRUE(same_value(c.expected, r.value)) << "sin_pi(" << c.x << ")";
    EXPECT_EQ(errno_name(c.error), errno_name(r.error)) << "sin_pi(" << c.x << ")";
  }
}

TEST(CosPi, ExactValuesSignedZerosAndErrno) {
  const exact_case cases[] = {
      {0.5, 0.0, errno_sentinel},
      {1.5, 0.0, errno_sentinel},
      {-0.5, 0.0, errno_sentinel},
      {1, -1, errno_sentinel},
      {2, 1, errno_sentinel},
      {-3, -1, errno_sentinel},
      {0, 1, errno_sentinel},
      {-0.75, -std::cos(0.25 * pi), errno_sentinel},
      {0.2, std::cos(0.2 * pi), errno_sentinel},       // the short path
      {0.2525, std::sin((0.5 - 0.2525) * pi), errno_sentinel},  // rem' > 1/4; differs from cos(0.2525·π)
      {2147483647.25, -std::cos(0.25 * pi), errno_sentinel},
      {nan, nan, ERANGE},
      {inf, nan, ERANGE},
      {-inf, nan, ERANGE},
      {0x1p31 + 0.25, -std::cos(0.25 * pi), ERANGE},  // counted odd, true value +cos(π/4)
      {0x1p53, -1, ERANGE},
  };
  for (const auto& c : cases) {
    const auto r = with_sentinel([&] { return cos_pi(c.x, errno_policy_np()); });
    EXPECT_TRUE(same_value(c.expected, r.value)) << "cos_pi(" << c.x << ")";
    EXPECT_EQ(errno_name(c.error), errno_name(r.error)) << "cos_pi(" << c.x << ")";
  }
}

TEST(PiScaled, LongDoubleExactValues) {
  const throwing_policy pol;
  EXPECT_TRUE(same_value(1.0L, sin_pi_imp(0.5L, pol)));
  EXPECT_TRUE(same_value(-0.0L, sin_pi_imp(1.0L, pol)));
  EXPECT_TRUE(same_value(0.0L, sin_pi_imp(-1.0L, pol)));
  EXPECT_TRUE(same_value(1.0L, sin_pi_imp(-2147483647.5L, pol)));
  EXPECT_TRUE(same_value(0.0L, cos_pi_imp(0.5L, pol)));
  EXPECT_TRUE(same_value(-1.0L, cos_pi_imp(1.0L, pol)));
  EXPECT_TRUE(same_value(1.0L, cos_pi_imp(-2147483646.0L, pol)));
}

// The throwing instances raise for what the errno instances report: the
// failing conversion is trunc for NaN and infinities, itrunc for a floor
// outside the int range.
TEST(PiScaled, LongDoubleFailuresRaise) {
  const long double ldnan = std::numeric_limits<long double>::quiet_NaN();
  const long double ldinf = std::numeric_limits<long double>::infinity();
  struct {
    long double x;
    const char* conversion;
  } const cases[] = {
      {ldnan, "trunc"}, {ldinf, "trunc"}, {-ldinf, "trunc"}, {0x1p31L, "itrunc"}, {-0x1p31L, "itrunc"},
  };
  for (const auto& c : cases) {
    const std::string prefix =
        std::string("Error in function mirel::math::") + c.conversion + "<long double>(long double): Value ";
    for (int which = 0; which < 2; ++which) {
      errno = errno_sentinel;
      try {
        which == 0 ? sin_pi_imp(c.x, throwing_policy()) : cos_pi_imp(c.x, throwing_policy());
        ADD_FAILURE() << "no exception, x = " << static_cast<double>(c.x);
      } catch (const mirel::math::rounding_error& e) {
        EXPECT_EQ(prefix, std::string(e.what()).substr(0, prefix.size())) << e.what();
      }
      EXPECT_EQ(errno_sentinel, errno);
    }
  }
  EXPECT_EQ("Error in function mirel::math::itrunc<long double>(long double): Value 2147483648 can not be "
            "represented in the target integer type.",
            [] {
              try {
                sin_pi_imp(0x1p31L + 0.5L, throwing_policy());
              } catch (const mirel::math::rounding_error& e) {
                return std::string(e.what());
              }
              return std::string();
            }());
}

}  // namespace
