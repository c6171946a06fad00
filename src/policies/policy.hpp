// Error policies: compile-time bundles that decide what each kind of detected
// failure does, in which type public entry points evaluate, and how many terms
// a series or continued fraction may take.
//
//   errno_policy     every failure sets errno and returns a defined value;
//                    float arguments evaluate in double, double in long double.
//   errno_policy_np  the same reports without promotion: what an entry point
//                    hands to its worker once the evaluation type is chosen.
//   throwing_policy  domain, pole, overflow, evaluation and rounding failures
//                    throw; underflow and subnormal results pass silently.
//
// A policy is an empty type passed by const reference as the last argument of
// every worker, so the choice costs nothing at run time.
#ifndef MIREL_POLICIES_POLICY_HPP
#define MIREL_POLICIES_POLICY_HPP

#include <cstdint>
#include <type_traits>

namespace mirel::math::policies {

enum error_policy_type : int {
  throw_on_error = 0,  // raise an exception (the library's default action)
  errno_on_error = 1,  // set errno, return a defined value, carry on
  ignore_error = 2     // return the value without any report
};

// The seven kinds of failure a worker can detect.
enum class error_kind { domain, pole, overflow, underflow, denormal, evaluation, rounding };

template <error_policy_type Domain, error_policy_type Pole, error_policy_type Overflow,
          error_policy_type Underflow, error_policy_type Denormal, error_policy_type Evaluation,
          error_policy_type Rounding, bool PromoteFloat, bool PromoteDouble>
struct policy {
  static constexpr error_policy_type domain_error = Domain;
  static constexpr error_policy_type pole_error = Pole;
  static constexpr error_policy_type overflow_error = Overflow;
  static constexpr error_policy_type underflow_error = Underflow;
  static constexpr error_policy_type denormal_error = Denormal;
  static constexpr error_policy_type evaluation_error = Evaluation;
  static constexpr error_policy_type rounding_error = Rounding;
  static constexpr bool promote_float = PromoteFloat;
  static constexpr bool promote_double = PromoteDouble;
  // Most terms a series and most steps a continued fraction may take.
  static constexpr std::uintmax_t max_series_iterations = 1000000;

  // The same error actions with both promotions switched off.
  using no_promotion = policy<Domain, Pole, Overflow, Underflow, Denormal, Evaluation, Rounding,
                              false, false>;

  template <error_kind Kind>
  static constexpr error_policy_type action() {
    switch (Kind) {
      case error_kind::domain: return Domain;
      case error_kind::pole: return Pole;
      case error_kind::overflow: return Overflow;
      case error_kind::underflow: return Underflow;
      case error_kind::denormal: return Denormal;
      case error_kind::evaluation: return Evaluation;
      case error_kind::rounding: return Rounding;
    }
    return throw_on_error;
  }
};

using errno_policy = policy<errno_on_error, errno_on_error, errno_on_error, errno_on_error,
                            errno_on_error, errno_on_error, errno_on_error, true, true>;
using errno_policy_np = errno_policy::no_promotion;
using throwing_policy = policy<throw_on_error, throw_on_error, throw_on_error, ignore_error,
                               ignore_error, throw_on_error, throw_on_error, false, false>;

// The evaluation type a public entry point uses for an argument of type T.
template <class T, class Policy>
struct evaluation_type {
  using type = T;
};
template <class Policy>
struct evaluation_type<float, Policy> {
  using type = typename std::conditional<Policy::promote_float, double, float>::type;
};
template <class Policy>
struct evaluation_type<double, Policy> {
  using type = typename std::conditional<Policy::promote_double, long double, double>::type;
};
template <class T, class Policy>
using evaluation_type_t = typename evaluation_type<T, Policy>::type;

}  // namespace mirel::math::policies

#endif
