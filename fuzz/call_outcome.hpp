// The rules every call of an exported function keeps, whatever its arguments.
// The fuzz targets and the exhaustive sweep check each call against them:
//   - errno is left untouched, or set to EDOM or ERANGE;
//   - a NaN argument leaves errno untouched (NaN at once, or the value where
//     the value does not depend on it);
//   - a NaN result has a reason: a NaN argument, or EDOM;
//   - an infinite result has a reason: ERANGE, or an infinite argument;
//   - a report raises the exception flag of its outcome: FE_INVALID for
//     EDOM; for ERANGE FE_UNDERFLOW with a zero or a value up to FLT_MIN,
//     otherwise FE_OVERFLOW or, at a pole, FE_DIVBYZERO (other flags may be
//     raised on the way: no rule for them);
//   - the call returns within a time bound (checked by the caller, which
//     knows its clock and how slow its build is).
// Each call starts from a sentinel errno no function ever writes, so that
// "untouched" can be told from "set", and from cleared exception flags.
#ifndef MIREL_FUZZ_CALL_OUTCOME_HPP
#define MIREL_FUZZ_CALL_OUTCOME_HPP

#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <initializer_list>

namespace mirel_robustness {

constexpr int sentinel_errno = 4711;

// The first rule the call broke, or nullptr when it kept them all. `args` are
// the floating-point arguments (degrees and orders are never NaN or infinite);
// `flags` are the exception flags raised by the call (fetestexcept after
// feclearexcept before it).
inline const char* broken_rule(std::initializer_list<float> args, float result, int errno_after,
                               int flags) {
  if (errno_after != sentinel_errno && errno_after != EDOM && errno_after != ERANGE)
    return "errno set to something other than EDOM or ERANGE";
  bool nan_argument = false;
  bool infinite_argument = false;
  for (float a : args) {
    nan_argument = nan_argument || std::isnan(a);
    infinite_argument = infinite_argument || std::isinf(a);
  }
  if (nan_argument && errno_after != sentinel_errno) return "errno set for a NaN argument";
  if (std::isnan(result) && !nan_argument && errno_after != EDOM)
    return "NaN result without a NaN argument or EDOM";
  if (std::isinf(result) && !infinite_argument && errno_after != ERANGE)
    return "infinite result without ERANGE or an infinite argument";

  if (errno_after == EDOM && !(flags & FE_INVALID)) return "EDOM without FE_INVALID";
  if (errno_after == ERANGE) {
    if (std::fabs(result) <= FLT_MIN) {
      if (!(flags & FE_UNDERFLOW)) return "ERANGE at a tiny result without FE_UNDERFLOW";
    } else if (!(flags & (std::isinf(result) ? FE_OVERFLOW | FE_DIVBYZERO : FE_OVERFLOW))) {
      return "ERANGE without FE_OVERFLOW (or FE_DIVBYZERO at a pole)";
    }
  }
  return nullptr;
}

}  // namespace mirel_robustness

#endif
