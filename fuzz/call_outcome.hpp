// The rules every call of an exported function keeps, whatever its arguments.
// The fuzz targets and the exhaustive sweep check each call against them:
//   - errno is left untouched, or set to EDOM or ERANGE;
//   - a NaN result has a reason: a NaN argument, or EDOM;
//   - an infinite result has a reason: ERANGE, or an infinite argument;
//   - the call returns within a time bound (checked by the caller, which
//     knows its clock and how slow its build is).
// Each call starts from a sentinel errno no function ever writes, so that
// "untouched" can be told from "set".
#ifndef MIREL_FUZZ_CALL_OUTCOME_HPP
#define MIREL_FUZZ_CALL_OUTCOME_HPP

#include <cerrno>
#include <cmath>
#include <initializer_list>

namespace mirel_robustness {

constexpr int sentinel_errno = 4711;

// The first rule the call broke, or nullptr when it kept them all. `args` are
// the floating-point arguments (degrees and orders are never NaN or infinite).
inline const char* broken_rule(std::initializer_list<float> args, float result,
                               int errno_after) {
  if (errno_after != sentinel_errno && errno_after != EDOM && errno_after != ERANGE)
    return "errno set to something other than EDOM or ERANGE";
  bool nan_argument = false;
  bool infinite_argument = false;
  for (float a : args) {
    nan_argument = nan_argument || std::isnan(a);
    infinite_argument = infinite_argument || std::isinf(a);
  }
  if (std::isnan(result) && !nan_argument && errno_after != EDOM)
    return "NaN result without a NaN argument or EDOM";
  if (std::isinf(result) && !infinite_argument && errno_after != ERANGE)
    return "infinite result without ERANGE or an infinite argument";
  return nullptr;
}

}  // namespace mirel_robustness

#endif
