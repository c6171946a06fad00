// errno outcome checks. Every call starts from a sentinel errno value that no
// report of the library writes, so "errno untouched" is observed, not assumed.
#ifndef MIREL_TEST_SUPPORT_ERRNO_CHECK_HPP
#define MIREL_TEST_SUPPORT_ERRNO_CHECK_HPP

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "policies/call_frame.hpp"

namespace mirel::test {

// Not EDOM or ERANGE: a call that reports nothing must leave this in place.
inline constexpr int errno_sentinel = 4711;

template <class T>
struct outcome {
  T value;
  int error;
};

// Evaluates f() with errno preset to the sentinel; returns value and errno.
template <class F>
auto with_sentinel(F&& f) {
  errno = errno_sentinel;
  const auto value = f();
  const int error = errno;
  return outcome<std::remove_const_t<decltype(value)>>{value, error};
}

// Evaluates an internal worker as an exported function runs it: errno preset
// to the sentinel and the call frame around it, so errno shows exactly the
// reports and nothing the C library wrote internally.
template <class F>
auto framed(F&& f) {
  return with_sentinel([&] { return mirel::math::policies::with_errno_frame(f); });
}

// Bitwise equality that also distinguishes -0 from +0 and accepts any NaN.
template <class T>
::testing::AssertionResult same_value(T expected, T actual) {
  if (std::isnan(expected) && std::isnan(actual)) return ::testing::AssertionSuccess();
  if (expected == actual && std::signbit(expected) == std::signbit(actual)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "expected " << std::hexfloat << expected << ", got "
                                       << actual << std::defaultfloat;
}

inline std::string errno_name(int e) {
  if (e == errno_sentinel) return "untouched";
  if (e == EDOM) return "EDOM";
  if (e == ERANGE) return "ERANGE";
  return std::to_string(e);
}

}  // namespace mirel::test

#endif
