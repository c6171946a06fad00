// MPFR references for the sweep: the correctly rounded float (MPFR rounds
// correctly at any precision, so Ei, zeta, J0, J1, Y0 and Y1 are asked for 24
// bits in the float exponent range directly), and a high-precision value to confirm the error
// bounds of the long double estimates. K and E have no MPFR function; they are
// the AGM in 192 bits, then rounded once to float.
#ifndef MIREL_SWEEP_MPFR_REFERENCE_HPP
#define MIREL_SWEEP_MPFR_REFERENCE_HPP

#include <mpfr.h>

namespace mirel_sweep {

enum class Kind { expint, zeta, ellint_k, ellint_e, bessel_j0, bessel_j1, bessel_y0, bessel_y1 };

// The kinds MPFR has a correctly rounded function for.
inline bool direct(Kind kind) { return kind != Kind::ellint_k && kind != Kind::ellint_e; }

// kind(arg) by MPFR's own function.
inline int evaluate_direct(Kind kind, mpfr_t result, const mpfr_t arg) {
  switch (kind) {
    case Kind::expint: return mpfr_eint(result, arg, MPFR_RNDN);
    case Kind::zeta: return mpfr_zeta(result, arg, MPFR_RNDN);
    case Kind::bessel_j0: return mpfr_j0(result, arg, MPFR_RNDN);
    case Kind::bessel_j1: return mpfr_j1(result, arg, MPFR_RNDN);
    case Kind::bessel_y0: return mpfr_y0(result, arg, MPFR_RNDN);
    case Kind::bessel_y1: return mpfr_y1(result, arg, MPFR_RNDN);
    default: return 0;
  }
}

constexpr mpfr_prec_t high_precision = 192;

// Scoped float exponent range: results overflow, underflow and round to
// subnormals as a float does. MPFR's exponent range is per thread.
class FloatExponentRange {
 public:
  FloatExponentRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(-148);  // 2^-149 = 0.5 * 2^-148, the smallest subnormal
    mpfr_set_emax(128);
  }
  ~FloatExponentRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  FloatExponentRange(const FloatExponentRange&) = delete;
  FloatExponentRange& operator=(const FloatExponentRange&) = delete;

 private:
  mpfr_exp_t emin_, emax_;
};

// K (first_kind) or E of modulus k in `result`'s precision plus guard bits.
inline void complete_elliptic(mpfr_t result, float k, bool first_kind) {
  const mpfr_prec_t p = mpfr_get_prec(result) + 32;
  mpfr_t a, b, c, t, sum, weight;
  mpfr_inits2(p, a, b, c, t, sum, weight, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_flt(c, k, MPFR_RNDN);
  mpfr_abs(c, c, MPFR_RNDN);
  mpfr_set_ui(a, 1, MPFR_RNDN);
  mpfr_ui_sub(b, 1, c, MPFR_RNDN);  // exact: k has 24 bits
  mpfr_add_ui(t, c, 1, MPFR_RNDN);
  mpfr_mul(b, b, t, MPFR_RNDN);
  mpfr_sqrt(b, b, MPFR_RNDN);
  mpfr_set_d(weight, 0.5, MPFR_RNDN);
  mpfr_sqr(sum, c, MPFR_RNDN);
  mpfr_mul(sum, sum, weight, MPFR_RNDN);
  for (;;) {
    mpfr_sub(t, a, b, MPFR_RNDN);
    mpfr_abs(t, t, MPFR_RNDN);
    if (mpfr_zero_p(t) || mpfr_get_exp(t) < mpfr_get_exp(a) - p + 2) break;
    mpfr_add(t, a, b, MPFR_RNDN);
    mpfr_mul(b, a, b, MPFR_RNDN);
    mpfr_sqrt(b, b, MPFR_RNDN);
    mpfr_div_2ui(a, t, 1, MPFR_RNDN);
    mpfr_sqr(c, c, MPFR_RNDN);  // c_(n+1) = c_n^2 / (4 a_(n+1))
    mpfr_div(c, c, a, MPFR_RNDN);
    mpfr_div_2ui(c, c, 2, MPFR_RNDN);
    mpfr_mul_2ui(weight, weight, 1, MPFR_RNDN);
    mpfr_sqr(t, c, MPFR_RNDN);
    mpfr_mul(t, t, weight, MPFR_RNDN);
    mpfr_add(sum, sum, t, MPFR_RNDN);
  }
  mpfr_add(a, a, b, MPFR_RNDN);  // 2 AGM
  mpfr_const_pi(t, MPFR_RNDN);
  mpfr_div(t, t, a, MPFR_RNDN);  // K = pi / (2 AGM)
  if (!first_kind) {
    mpfr_ui_sub(sum, 1, sum, MPFR_RNDN);
    mpfr_mul(t, t, sum, MPFR_RNDN);
  }
  mpfr_set(result, t, MPFR_RNDN);
  mpfr_clears(a, b, c, t, sum, weight, static_cast<mpfr_ptr>(nullptr));
}

// The function at x in `result`'s precision (K and E to within a few ulps of
// it, which is far below what the sweep resolves).
inline void evaluate(Kind kind, mpfr_t result, float x) {
  mpfr_t arg;
  mpfr_init2(arg, 24);
  mpfr_set_flt(arg, x, MPFR_RNDN);
  if (direct(kind)) {
    evaluate_direct(kind, result, arg);
  } else {
    complete_elliptic(result, x, kind == Kind::ellint_k);
  }
  mpfr_clear(arg);
}

// The correctly rounded float of a finite, in-domain argument.
inline float correctly_rounded(Kind kind, float x) {
  mpfr_t r;
  float value;
  if (direct(kind)) {
    FloatExponentRange range;
    mpfr_init2(r, 24);
    mpfr_t arg;
    mpfr_init2(arg, 24);
    mpfr_set_flt(arg, x, MPFR_RNDN);
    int inexact = evaluate_direct(kind, r, arg);
    inexact = mpfr_check_range(r, inexact, MPFR_RNDN);
    mpfr_subnormalize(r, inexact, MPFR_RNDN);
    value = mpfr_get_flt(r, MPFR_RNDN);
    mpfr_clear(arg);
  } else {
    mpfr_t wide;
    mpfr_init2(wide, high_precision);
    evaluate(kind, wide, x);
    FloatExponentRange range;
    mpfr_init2(r, 24);
    int inexact = mpfr_set(r, wide, MPFR_RNDN);
    inexact = mpfr_check_range(r, inexact, MPFR_RNDN);
    mpfr_subnormalize(r, inexact, MPFR_RNDN);
    value = mpfr_get_flt(r, MPFR_RNDN);
    mpfr_clear(wide);
  }
  mpfr_clear(r);
  return value;
}

// The value at x in high precision, as a long double.
inline long double precise_value(Kind kind, float x) {
  mpfr_t r;
  mpfr_init2(r, high_precision);
  evaluate(kind, r, x);
  const long double value = mpfr_get_ld(r, MPFR_RNDN);
  mpfr_clear(r);
  return value;
}

}  // namespace mirel_sweep

#endif
