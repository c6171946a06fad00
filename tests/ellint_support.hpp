// Shared by the elliptic-integral tests.
//
// measure: every case of a reference table is evaluated from a sentinel
// errno, its error in ulps of T is bounded, a result inside the normal range
// of T must leave errno untouched, and the summary line goes to the log.
// check_calls: a table of exported calls with their exact results and errno
// outcomes.
#ifndef MIREL_TESTS_ELLINT_SUPPORT_HPP
#define MIREL_TESTS_ELLINT_SUPPORT_HPP

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

#include "support/errno_check.hpp"
#include "support/reference.hpp"

namespace mirel::test {

inline std::string describe_args(const reference_case& c) {
  std::ostringstream out;
  out.precision(9);
  for (long double a : c.args) out << static_cast<double>(a) << " ";
  return out.str();
}

template <class T, class F>
accuracy measure(const std::string& table, double bound_ulp, F eval) {
  accuracy acc;
  for (const auto& c : load_reference(table)) {
    const auto r = with_sentinel([&] { return static_cast<T>(eval(c)); });
    const std::string what = describe_args(c);
    acc.add(r.value, c, what);
    EXPECT_LE(ulp_error<T>(r.value, c.hi, c.lo), bound_ulp) << table << " line " << c.line
                                                              << ": " << what;
    const long double magnitude = std::fabs(c.hi);
    if (magnitude >= std::numeric_limits<T>::min() && magnitude <= std::numeric_limits<T>::max()) {
      EXPECT_EQ(r.error, errno_sentinel) << table << " line " << c.line << ": " << what;
    }
  }
  EXPECT_GT(acc.cases, 0u);
  std::cout << acc.summary(table) << "\n";
  return acc;
}

// Argument i of a reference case as the float an exported function takes.
inline float float_arg(const reference_case& c, int i) { return static_cast<float>(c.args[i]); }

struct call_case {
  const char* what;
  float (*eval)();
  float expected;  // compared bitwise (any NaN matches a NaN)
  int error;       // errno after the call, errno_sentinel for none
};

template <std::size_t N>
void check_calls(const call_case (&cases)[N]) {
  for (const auto& c : cases) {
    const auto r = with_sentinel(c.eval);
    EXPECT_TRUE(same_value(c.expected, r.value)) << c.what;
    EXPECT_EQ(r.error, c.error) << c.what << ": " << errno_name(r.error);
  }
}

}  // namespace mirel::test

#endif
