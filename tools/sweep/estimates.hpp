// Cheap x87 long double estimates of Ei, zeta, K and E at a float argument,
// each with a bound on its own error, for the exhaustive sweep. They are
// written independently of the library (other methods where the library has a
// choice) so that a fault there does not hide itself here.
//
//   Ei(x)   x > 0 and -2 <= x < 0: the series gamma + ln|x| + sum x^k/(k k!);
//           x < -2: Ei(x) = -E1(-x) by the continued fraction
//           E1(t) = e^-t / (t + 1 - 1/(t + 3 - 4/(t + 5 - 9/(t + 7 - ...)))).
//   zeta(s) |s| < 2^-20: its Taylor series at 0;
//           s > 0: zeta = eta / (1 - 2^(1-s)) with the alternating eta series
//           accelerated by Chebyshev weights (error 3 (3 + sqrt 8)^-n / |Gamma(s)|);
//           s < 0: the functional equation
//           zeta(s) = 2^s pi^(s-1) sin(pi s/2) Gamma(1-s) zeta(1-s).
//   K(k)    pi / (2 AGM(1, sqrt(1 - k^2))).
//   E(k)    K(k) (1 - sum 2^(n-1) c_n^2), c_0 = k, c_(n+1) = c_n^2 / (4 a_(n+1)),
//           the AGM's differences in a form without cancellation.
//
// Each bound is a deliberate overestimate (a few hundred long double
// rounding errors); the sweep only trusts an estimate where the whole interval
// value +- error rounds to one float, and asks MPFR everywhere else. A sample
// of inputs is checked against MPFR at high precision to confirm the bounds.
#ifndef MIREL_SWEEP_ESTIMATES_HPP
#define MIREL_SWEEP_ESTIMATES_HPP

#include <cmath>
#include <limits>

namespace mirel_sweep {

// |true value - value| <= error.
struct Estimate {
  long double value;
  long double error;
};

constexpr long double pi_ld = 3.141592653589793238462643383279502884L;
constexpr long double euler_gamma_ld = 0.577215664901532860606512090082402431L;
constexpr long double ln2_ld = 0.693147180559945309417232121458176568L;
// A few hundred rounding errors of the 64-bit significand.
constexpr long double rounding_slack = 0x1p-55L;

inline Estimate exact(long double v) { return {v, 0.0L}; }

// gamma + ln|x| + sum_{k>=1} x^k / (k k!). The terms are summed until they
// fall below 2^-70 of the absolute sum and shrink at least by half per step,
// so the tail is below twice the last term.
inline Estimate ei_series(long double x) {
  long double power_over_factorial = 1.0L;
  long double sum = 0.0L;
  long double magnitude = 0.0L;
  const long double ax = fabsl(x);
  for (int k = 1;; ++k) {
    power_over_factorial *= x / k;
    const long double term = power_over_factorial / k;
    sum += term;
    magnitude += fabsl(term);
    if (k > 2 * ax && fabsl(term) < 0x1p-70L * magnitude) break;
  }
  const long double log_term = logl(ax);
  const long double scale = euler_gamma_ld + fabsl(log_term) + magnitude;
  return {euler_gamma_ld + log_term + sum, scale * rounding_slack};
}

// E1(t) for t > 2 by the modified Lentz evaluation of its continued fraction.
inline Estimate e1_fraction(long double t) {
  constexpr long double tiny = 0x1p-8000L;
  long double f = t + 1.0L;
  long double c = f;
  long double d = 0.0L;
  for (int n = 1; n < 10000; ++n) {
    const long double a = -static_cast<long double>(n) * n;
    const long double b = t + 2 * n + 1;
    d = b + a * d;
    if (d == 0) d = tiny;
    d = 1.0L / d;
    c = b + a / c;
    if (c == 0) c = tiny;
    const long double delta = c * d;
    f *= delta;
    if (fabsl(delta - 1.0L) < 0x1p-63L) break;
  }
  const long double value = expl(-t) / f;
  return {value, fabsl(value) * rounding_slack};
}

inline Estimate ei_estimate(float xf) {
  const long double x = xf;
  if (std::isnan(xf)) return exact(x);
  if (x == 0) return exact(-HUGE_VALL);
  if (x == HUGE_VALL) return exact(HUGE_VALL);
  if (x == -HUGE_VALL) return exact(-0.0L);
  // Ei(100) > 2.7e41 lies beyond the float range, and Ei grows; for t > 120,
  // 0 < E1(t) < e^-t / t < 1e-54 rounds to -0 (the library returns +0 with
  // ERANGE for such vanishing values, which the sweep counts as equal).
  if (x > 100) return exact(1e60L);
  if (x < -120) return exact(-1e-60L);
  if (x > 0 || x >= -2) return ei_series(x);
  const Estimate e1 = e1_fraction(-x);
  return {-e1.value, e1.error};
}

// eta(s) for s > 0 by the Chebyshev-weighted alternating series with n terms:
// eta(s) ~ -(1/d_n) sum_{k<n} (-1)^k (d_k - d_n) / (k+1)^s,
// d_k = n sum_{i<=k} (n+i-1)! 4^i / ((n-i)! (2i)!).
struct EtaWeights {
  static constexpr int n = 34;
  long double d[n + 1];
  long double log_k1[n];
  EtaWeights() {
    long double term = 1.0L;  // n (n-1)! / n!
    long double partial = term;
    d[0] = partial;
    for (int i = 1; i <= n; ++i) {
      term *= 4.0L * (n + i - 1) * (n - i + 1) / ((2.0L * i) * (2.0L * i - 1));
      partial += term;
      d[i] = partial;
    }
    for (int k = 0; k < n; ++k) log_k1[k] = logl(static_cast<long double>(k + 1));
  }
};

inline Estimate eta_estimate(long double s) {
  static const EtaWeights w;
  long double sum = 0.0L;
  long double magnitude = 0.0L;
  for (int k = 0; k < EtaWeights::n; ++k) {
    const long double term = (w.d[k] - w.d[EtaWeights::n]) * expl(-s * w.log_k1[k]);
    sum += (k % 2 == 0) ? term : -term;
    magnitude += fabsl(term);
  }
  const long double dn = w.d[EtaWeights::n];
  // Truncation: 3 (3 + sqrt 8)^-34 < 2e-26, times 1/Gamma(s) < 1.13 for s > 0
  // (s below 1 makes 1/Gamma(s) smaller still).
  const long double truncation = 2e-26L * 1.13L;
  return {-sum / dn, magnitude / dn * rounding_slack + truncation};
}

// zeta(s) for s > 0, s != 1, s not tiny.
inline Estimate zeta_positive(long double s) {
  const Estimate eta = eta_estimate(s);
  // 1 - 2^(1-s) without cancellation near s = 1 (1 - s is exact).
  const long double denominator = -expm1l((1.0L - s) * ln2_ld);
  const long double value = eta.value / denominator;
  return {value, eta.error / fabsl(denominator) + fabsl(value) * rounding_slack};
}

inline Estimate zeta_estimate(float sf) {
  const long double s = sf;
  if (std::isnan(sf)) return exact(s);
  if (s == 1) return exact(std::numeric_limits<long double>::quiet_NaN());
  if (s == HUGE_VALL) return exact(1.0L);
  // The library's convention at -inf: the value of the trivial zeros, +0.
  if (s == -HUGE_VALL) return exact(0.0L);
  if (fabsl(s) < 0x1p-20L) {
    // zeta(s) = -1/2 + c1 s + c2 s^2 + c3 s^3 + O(s^4), coefficients within 0.01 of -1.
    constexpr long double c1 = -0.918938533204672741780329736405613L;
    constexpr long double c2 = -1.00317822795429242560505001336489L;
    constexpr long double c3 = -1.00078519447704240796017680222773L;
    const long double value = -0.5L + s * (c1 + s * (c2 + s * c3));
    return {value, 2.0L * s * s * s * s + fabsl(value) * rounding_slack};
  }
  // 2^-64 is the smallest difference that matters to a float here.
  if (s >= 64) return exact(1.0L);
  if (s > 0) return zeta_positive(s);
  // Every float below -2^24 is an even integer; the trivial zeros are exact.
  const long double half = s / 2;
  const long double nearest_integer = nearbyintl(half);
  if (half == nearest_integer) return exact(0.0L);
  // sin(pi s/2) = (-1)^n sin(pi (s/2 - n)) with n the integer nearest s/2,
  // the reduced argument exact.
  const long double reduced = half - nearest_integer;
  const bool odd = fmodl(nearest_integer, 2.0L) != 0;
  const long double sine = (odd ? -1.0L : 1.0L) * sinl(pi_ld * reduced);
  // Below -150, |zeta(s)| exceeds 1e60 even at the floats next to the zeros
  // (|zeta'(-2n)| grows as (2n)! / (2 pi)^(2n)).
  if (s < -150) return exact(copysignl(1e60L, sine));
  const Estimate reflected = zeta_positive(1.0L - s);
  const long double factor = exp2l(s) * powl(pi_ld, s - 1.0L) * sine * tgammal(1.0L - s);
  const long double value = factor * reflected.value;
  return {value, fabsl(factor) * reflected.error + fabsl(value) * rounding_slack};
}

// The AGM of (1, k') with c_n as above; K and E share it.
struct AgmResult {
  long double mean;
  long double weighted_sum;  // sum 2^(n-1) c_n^2
};

inline AgmResult agm_from_modulus(long double k) {
  long double a = 1.0L;
  long double b = sqrtl((1.0L - k) * (1.0L + k));
  long double c = k;
  long double weight = 0.5L;
  long double weighted_sum = weight * c * c;
  while (fabsl(a - b) > 0x1p-63L * a) {
    const long double next_a = (a + b) / 2;
    b = sqrtl(a * b);
    c = c * c / (4 * next_a);
    a = next_a;
    weight *= 2;
    weighted_sum += weight * c * c;
  }
  return {(a + b) / 2, weighted_sum};
}

inline Estimate comp_ellint_1_estimate(float kf) {
  const long double k = fabsl(static_cast<long double>(kf));
  if (std::isnan(kf)) return exact(k);
  if (k > 1) return exact(std::numeric_limits<long double>::quiet_NaN());
  if (k == 1) return exact(HUGE_VALL);
  const long double value = pi_ld / (2 * agm_from_modulus(k).mean);
  return {value, value * rounding_slack};
}

inline Estimate comp_ellint_2_estimate(float kf) {
  const long double k = fabsl(static_cast<long double>(kf));
  if (std::isnan(kf)) return exact(k);
  if (k > 1) return exact(std::numeric_limits<long double>::quiet_NaN());
  if (k == 1) return exact(1.0L);
  const AgmResult agm = agm_from_modulus(k);
  const long double first_kind = pi_ld / (2 * agm.mean);
  const long double value = first_kind * (1.0L - agm.weighted_sum);
  // 1 - sum cancels as k -> 1; the error is relative to K (1 + sum).
  return {value, first_kind * (1.0L + agm.weighted_sum) * rounding_slack};
}

}  // namespace mirel_sweep

#endif
