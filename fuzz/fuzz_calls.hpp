// Decoding a fuzzer input into the arguments of one exported function, and
// the checks every call must pass (call_outcome.hpp, errno and exception
// flags, a time bound, and the same result and errno when the call is
// repeated).
//
// Input layout: the arguments in declaration order, four little-endian bytes
// each (a float by its bit pattern, so NaNs, infinities and subnormals are all
// reachable); missing bytes read as zero. Degrees, orders and real orders are
// folded into a range where an ordinary call takes at most milliseconds,
// because work proportional to the degree is expected there:
//   - an unsigned degree or order becomes d mod 2^17 when its bit 30 is set
//     and d mod 2^10 otherwise (so that most inputs are cheap and the small
//     degrees are explored thoroughly); for the Legendre functions, whose
//     degrees and orders of 2^31 or more read as negative ints, one of those
//     keeps its sign and folds its magnitude instead (the degree of
//     mirel_sph_legendref stays unsigned and folds as usual);
//   - a real Bessel order with 2^17 <= |nu| < 2^31 becomes fmod(nu, 2^17);
//     orders of 2^31 or more, which have closed-form limits, are kept.
// When a float argument is NaN or infinite nothing is folded: the answer is
// known at once whatever the degree, so even degrees near 2^32 must return
// promptly.
#ifndef MIREL_FUZZ_FUZZ_CALLS_HPP
#define MIREL_FUZZ_FUZZ_CALLS_HPP

#include <cerrno>
#include <cfenv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "call_outcome.hpp"
#include "mirel.h"

namespace mirel_fuzz {

// Far above the slowest folded call under the sanitizers (a few ms), far
// below a loop running to a limit it should not have started.
constexpr double time_bound_seconds = 0.5;
constexpr std::uint32_t degree_span = 1u << 17;
constexpr std::uint32_t small_degree_span = 1u << 10;
constexpr std::uint32_t wide_degree_bit = 1u << 30;
constexpr float order_span = 131072.0f;  // 2^17
constexpr float integer_order_limit = 2147483648.0f;  // 2^31

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint32_t next_word() {
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i, ++pos_)
      if (pos_ < size_) w |= static_cast<std::uint32_t>(data_[pos_]) << (8 * i);
    return w;
  }
  float next_float() {
    const std::uint32_t w = next_word();
    float f;
    std::memcpy(&f, &w, sizeof f);
    return f;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// How a target's integer and order arguments are folded (see above).
enum class Shape {
  plain,          // no degree, or an unsigned degree folded mod 2^17
  bessel_order,   // a real order first
  legendre,       // degree and order read as ints when 2^31 or more
  sph_legendre,   // unsigned degree, order read as an int
};

inline std::uint32_t fold_unsigned(std::uint32_t d) {
  return d % ((d & wide_degree_bit) ? degree_span : small_degree_span);
}

// Folds the magnitude of an int-read degree or order, keeping its sign.
inline std::uint32_t fold_signed(std::uint32_t d) {
  return d >= 0x80000000u ? 0u - fold_unsigned(0u - d) : fold_unsigned(d);
}

inline float fold_order(float nu) {
  if (std::fabs(nu) >= order_span && std::fabs(nu) < integer_order_limit)
    return std::fmod(nu, order_span);
  return nu;
}

inline bool all_finite(std::initializer_list<float> args) {
  for (float a : args)
    if (!std::isfinite(a)) return false;
  return true;
}

[[noreturn]] inline void fail(const char* function, const char* rule, const char* arguments,
                              float result, int errno_after) {
  std::fprintf(stderr, "%s(%s) = %a (%.9g), errno %d: %s\n", function, arguments, result,
               result, errno_after, rule);
  std::abort();
}

// Runs `call` twice from the sentinel errno and checks both outcomes.
template <class Call>
void check_call(const char* function, std::initializer_list<float> args, const char* arguments,
                Call call) {
  errno = mirel_robustness::sentinel_errno;
  std::feclearexcept(FE_ALL_EXCEPT);
  const auto start = std::chrono::steady_clock::now();
  const float result = call();
  const int flags = std::fetestexcept(FE_ALL_EXCEPT);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int errno_after = errno;
  if (const char* rule = mirel_robustness::broken_rule(args, result, errno_after, flags))
    fail(function, rule, arguments, result, errno_after);
  if (seconds > time_bound_seconds)
    fail(function, "call slower than the time bound", arguments, result, errno_after);

  errno = mirel_robustness::sentinel_errno;
  const float again = call();
  const bool same = std::memcmp(&again, &result, sizeof result) == 0 || (std::isnan(again) && std::isnan(result));
  if (!same || errno != errno_after)
    fail(function, "a repeated call gave another result or errno", arguments, again, errno);
}

// One overload per signature of the exported functions.
inline void run(const char* name, float (*f)(float) noexcept, Input& in, Shape) {
  const float x = in.next_float();
  char text[64];
  std::snprintf(text, sizeof text, "%a", x);
  check_call(name, {x}, text, [&] { return f(x); });
}

inline void run(const char* name, float (*f)(float, float) noexcept, Input& in, Shape shape) {
  float a = in.next_float();
  const float b = in.next_float();
  if (shape == Shape::bessel_order && all_finite({a, b})) a = fold_order(a);
  char text[96];
  std::snprintf(text, sizeof text, "%a, %a", a, b);
  check_call(name, {a, b}, text, [&] { return f(a, b); });
}

inline void run(const char* name, float (*f)(float, float, float) noexcept, Input& in, Shape) {
  const float a = in.next_float();
  const float b = in.next_float();
  const float c = in.next_float();
  char text[128];
  std::snprintf(text, sizeof text, "%a, %a, %a", a, b, c);
  check_call(name, {a, b, c}, text, [&] { return f(a, b, c); });
}

inline void run(const char* name, float (*f)(unsigned, float) noexcept, Input& in, Shape shape) {
  std::uint32_t n = in.next_word();
  const float x = in.next_float();
  if (std::isfinite(x)) n = shape == Shape::legendre ? fold_signed(n) : fold_unsigned(n);
  char text[96];
  std::snprintf(text, sizeof text, "%uu, %a", n, x);
  check_call(name, {x}, text, [&] { return f(n, x); });
}

inline void run(const char* name, float (*f)(unsigned, unsigned, float) noexcept, Input& in,
                Shape shape) {
  std::uint32_t n = in.next_word();
  std::uint32_t m = in.next_word();
  const float x = in.next_float();
  if (std::isfinite(x)) {
    n = shape == Shape::legendre ? fold_signed(n) : fold_unsigned(n);
    m = shape == Shape::plain ? fold_unsigned(m) : fold_signed(m);
  }
  char text[128];
  std::snprintf(text, sizeof text, "%uu, %uu, %a", n, m, x);
  check_call(name, {x}, text, [&] { return f(n, m, x); });
}

}  // namespace mirel_fuzz

#endif
