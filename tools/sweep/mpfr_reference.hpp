// MPFR references for the sweep: the correctly rounded float (MPFR rounds
// correctly at any precision, so Ei, zeta, J0, J1, Y0 and Y1 are asked for 24
// bits in the float exponent range directly), and a high-precision value to confirm the error
// bounds of the long double estimates. K and E have no MPFR function; they are
// the AGM in 192 bits, then rounded once to float. The spherical functions and
// the modified Bessel functions I0, I1, K0, K1 are likewise computed here in
// high precision and rounded once.
#ifndef MIREL_SWEEP_MPFR_REFERENCE_HPP
#define MIREL_SWEEP_MPFR_REFERENCE_HPP

#include <mpfr.h>

#include <cmath>

namespace mirel_sweep {

enum class Kind {
  expint, zeta, ellint_k, ellint_e, bessel_j0, bessel_j1, bessel_y0, bessel_y1,
  sph_j0, sph_j1, sph_y0, sph_y1, bessel_i0, bessel_i1, bessel_k0, bessel_k1
};

// The kinds MPFR has a correctly rounded function for.
inline bool direct(Kind kind) { return kind <= Kind::bessel_y1 && kind != Kind::ellint_k && kind != Kind::ellint_e; }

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

// The spherical j_n or y_n (n = 0, 1) of x > 0 in `result`'s precision, from
// sin x and cos x with guard bits for the cancellation of j1 at small x.
inline void spherical(mpfr_t result, float x, int n, bool second_kind) {
  int exponent = 0;
  std::frexp(x, &exponent);
  const mpfr_prec_t p = mpfr_get_prec(result) + 32 + (exponent < 0 ? -3 * exponent : 0);
  mpfr_t a, s, c, t;
  mpfr_inits2(p, a, s, c, t, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_flt(a, x, MPFR_RNDN);
  mpfr_sin_cos(s, c, a, MPFR_RNDN);
  if (n == 0) {
    mpfr_div(t, second_kind ? c : s, a, MPFR_RNDN);
    if (second_kind) mpfr_neg(t, t, MPFR_RNDN);
  } else if (!second_kind) {  // (sin x - x cos x)/x^2
    mpfr_mul(t, a, c, MPFR_RNDN);
    mpfr_sub(t, s, t, MPFR_RNDN);
    mpfr_div(t, t, a, MPFR_RNDN);
    mpfr_div(t, t, a, MPFR_RNDN);
  } else {  // -(cos x + x sin x)/x^2
    mpfr_mul(t, a, s, MPFR_RNDN);
    mpfr_add(t, c, t, MPFR_RNDN);
    mpfr_div(t, t, a, MPFR_RNDN);
    mpfr_div(t, t, a, MPFR_RNDN);
    mpfr_neg(t, t, MPFR_RNDN);
  }
  mpfr_set(result, t, MPFR_RNDN);
  mpfr_clears(a, s, c, t, static_cast<mpfr_ptr>(nullptr));
}

// I_n(x) (n = 0, 1) by its series of positive terms, sum (x/2)^(2k+n)/(k! (k+n)!).
// Guard bits for tiny x, where the terms after the first fall 2|log2 x| bits
// below it and still decide a rounding at a midpoint.
inline void modified_i(mpfr_t result, float x, int n) {
  int exponent = 0;
  std::frexp(x, &exponent);
  const mpfr_prec_t p = mpfr_get_prec(result) + 32 + (exponent < 0 ? -3 * exponent : 0);
  mpfr_t h, q, term, sum;
  mpfr_inits2(p, h, q, term, sum, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_flt(h, x, MPFR_RNDN);
  mpfr_div_2ui(h, h, 1, MPFR_RNDN);
  mpfr_sqr(q, h, MPFR_RNDN);
  if (n == 0) {
    mpfr_set_ui(term, 1, MPFR_RNDN);
  } else {
    mpfr_set(term, h, MPFR_RNDN);
  }
  mpfr_set(sum, term, MPFR_RNDN);
  for (unsigned long k = 1; k < 100000; ++k) {
    mpfr_mul(term, term, q, MPFR_RNDN);
    mpfr_div_ui(term, term, k * (k + static_cast<unsigned long>(n)), MPFR_RNDN);
    mpfr_add(sum, sum, term, MPFR_RNDN);
    if (mpfr_zero_p(term) || mpfr_get_exp(term) < mpfr_get_exp(sum) - p - 4) break;
  }
  mpfr_set(result, sum, MPFR_RNDN);
  mpfr_clears(h, q, term, sum, static_cast<mpfr_ptr>(nullptr));
}

// K_n(x) (n = 0, 1, x > 0) by the power series of bessel_estimates.hpp,
//   K_0 = -(ln h + gamma) sum t_k + sum_{k>=1} H_k t_k,
//   K_1 = 1/x + (ln h + gamma) sum t_k - (1/2) sum (H_k + H_(k+1)) t_k,
// h = x/2, t_k = h^(2k+n)/(k! (k+n)!). The sums grow like e^x while K falls
// like e^-x, so 3 bits per unit of x (2x/ln 2 and a margin) are carried
// beyond the result's precision.
inline void modified_k(mpfr_t result, float x, int n) {
  const mpfr_prec_t p = mpfr_get_prec(result) + 32 + static_cast<mpfr_prec_t>(3 * std::fmax(x, 0.0f));
  mpfr_t h, q, term, sum, weighted, harmonic, next_harmonic, t;
  mpfr_inits2(p, h, q, term, sum, weighted, harmonic, next_harmonic, t, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_flt(h, x, MPFR_RNDN);
  mpfr_div_2ui(h, h, 1, MPFR_RNDN);
  mpfr_sqr(q, h, MPFR_RNDN);
  if (n == 0) {
    mpfr_set_ui(term, 1, MPFR_RNDN);
    mpfr_set_ui(weighted, 0, MPFR_RNDN);
  } else {
    mpfr_set(term, h, MPFR_RNDN);
    mpfr_set(weighted, h, MPFR_RNDN);  // (H_0 + H_1) t_0
  }
  mpfr_set(sum, term, MPFR_RNDN);
  mpfr_set_ui(harmonic, 0, MPFR_RNDN);
  mpfr_set_ui(next_harmonic, 1, MPFR_RNDN);
  for (unsigned long k = 1; k < 100000; ++k) {
    mpfr_mul(term, term, q, MPFR_RNDN);
    mpfr_div_ui(term, term, k * (k + static_cast<unsigned long>(n)), MPFR_RNDN);
    mpfr_set(harmonic, next_harmonic, MPFR_RNDN);
    mpfr_set_ui(t, 1, MPFR_RNDN);
    mpfr_div_ui(t, t, k + 1, MPFR_RNDN);
    mpfr_add(next_harmonic, next_harmonic, t, MPFR_RNDN);
    mpfr_add(sum, sum, term, MPFR_RNDN);
    if (n == 0) {
      mpfr_mul(t, term, harmonic, MPFR_RNDN);
    } else {
      mpfr_add(t, harmonic, next_harmonic, MPFR_RNDN);
      mpfr_mul(t, t, term, MPFR_RNDN);
    }
    mpfr_add(weighted, weighted, t, MPFR_RNDN);
    if (mpfr_zero_p(term) || mpfr_get_exp(term) < mpfr_get_exp(sum) - p - 8) break;
  }
  mpfr_log(t, h, MPFR_RNDN);  // ln h + gamma
  mpfr_const_euler(q, MPFR_RNDN);
  mpfr_add(t, t, q, MPFR_RNDN);
  mpfr_mul(sum, sum, t, MPFR_RNDN);
  if (n == 0) {
    mpfr_sub(result, weighted, sum, MPFR_RNDN);
  } else {
    mpfr_div_2ui(weighted, weighted, 1, MPFR_RNDN);
    mpfr_sub(sum, sum, weighted, MPFR_RNDN);
    mpfr_set_flt(t, x, MPFR_RNDN);
    mpfr_ui_div(t, 1, t, MPFR_RNDN);
    mpfr_add(result, sum, t, MPFR_RNDN);
  }
  mpfr_clears(h, q, term, sum, weighted, harmonic, next_harmonic, t, static_cast<mpfr_ptr>(nullptr));
}

// The function at x in `result`'s precision (K and E to within a few ulps of
// it, which is far below what the sweep resolves).
inline void evaluate(Kind kind, mpfr_t result, float x) {
  mpfr_t arg;
  mpfr_init2(arg, 24);
  mpfr_set_flt(arg, x, MPFR_RNDN);
  switch (kind) {
    case Kind::ellint_k: complete_elliptic(result, x, true); break;
    case Kind::ellint_e: complete_elliptic(result, x, false); break;
    case Kind::sph_j0: spherical(result, x, 0, false); break;
    case Kind::sph_j1: spherical(result, x, 1, false); break;
    case Kind::sph_y0: spherical(result, x, 0, true); break;
    case Kind::sph_y1: spherical(result, x, 1, true); break;
    case Kind::bessel_i0: modified_i(result, x, 0); break;
    case Kind::bessel_i1: modified_i(result, x, 1); break;
    case Kind::bessel_k0: modified_k(result, x, 0); break;
    case Kind::bessel_k1: modified_k(result, x, 1); break;
    default: evaluate_direct(kind, result, arg); break;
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
    // Below 1 the wide value keeps 3 bits per binade more: what follows a
    // leading term x/2 or x/3 lies 2|log2 x| bits below it and still decides
    // a value at a midpoint between subnormal floats.
    int exponent = 0;
    std::frexp(x, &exponent);
    mpfr_t wide;
    mpfr_init2(wide, high_precision + (exponent < 0 ? -3 * exponent : 0));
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
