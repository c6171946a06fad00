// zeta(s) in double-double, the accurate path behind the rounding test of
// mirel_riemann_zetaf (policies/narrow_correctly.hpp). The double evaluation
// of zeta.hpp decides the float of all but a few arguments in 10^5; this
// path decides the rest, to a relative error near 2^-90, far below the
// distance of any zeta(float) from a midpoint between two floats (the
// nearest ones found by the exhaustive sweep lie 3·10^-9 float ulps away,
// 2^-53 relative).
//
//   |s| < 2^-26:  the Taylor series at 0, -1/2 + c1 s + c2 s^2 + c3 s^3 +
//                 c4 s^4 with c_k = zeta^(k)(0)/k! (c1 = -ln(2 pi)/2); the
//                 next term is below 2^-130.
//   s > 0:        zeta(s) = eta(s) / (1 - 2^(1-s)) with the alternating
//                 series eta(s) = sum (-1)^k (k+1)^-s accelerated by the
//                 weights of the Chebyshev polynomial T_n (Borwein's second
//                 algorithm), n = 42:
//                   eta(s) ~ sum_{k<n} (-1)^k (d_n - d_k) (k+1)^-s / d_n,
//                   d_k = n sum_{i<=k} (n+i-1)! 4^i / ((n-i)! (2i)!),
//                 an error below 3 (3 + sqrt 8)^-n / Gamma(s) < 2^-104 of
//                 eta (1/Gamma(s) < 1.13 for s > 0). The d_k are integers
//                 below 2^106, exact in double-double; 1 - 2^(1-s) is
//                 formed from the sc = 1 - s of the caller, exact next to
//                 the pole, as -(e^(sc ln 2) - 1) without cancellation.
//   s < 0:        the functional equation with z = 1 - s,
//                   zeta(s) = 2 sin(pi s/2) (2 pi)^-z Gamma(z) zeta(z),
//                 sin(pi s/2) from s/2 less its nearest integer (exact),
//                 (2 pi)^-z Gamma(z) as e^(ln Gamma(z) - z ln 2 pi), ln Gamma
//                 by Stirling's series at w = z + N >= 40 (twelve terms,
//                 the rest below 2^-114) less the logarithm of
//                 z (z+1) ... (z+N-1).
// s = 1, infinite and NaN arguments never come here.
#ifndef MIREL_ZETA_ZETA_ACCURATE_HPP
#define MIREL_ZETA_ZETA_ACCURATE_HPP

#include <cmath>
#include <cstdint>

#include "tools/double_double.hpp"

namespace mirel::math::detail {

// Borwein's weights d_n - d_k (k < n) as double-doubles, exact.
struct zeta_eta_weights {
  static constexpr int n = 42;
  tools::double_double excess[n];  // d_n - d_k
  tools::double_double last;       // d_n
};

constexpr tools::double_double exact_double_double(tools::reduction_word v) {
  const double hi = static_cast<double>(v);
  const tools::reduction_word h = static_cast<tools::reduction_word>(hi);
  const double lo = h > v ? -static_cast<double>(h - v) : static_cast<double>(v - h);
  return {hi, lo};
}

constexpr zeta_eta_weights make_zeta_eta_weights() {
  constexpr int n = zeta_eta_weights::n;
  // t_i = n (n+i-1)! 4^i / ((n-i)! (2i)!), t_0 = 1, each an integer; the
  // products of the recurrence stay below 2^115.
  tools::reduction_word d[n + 1] = {};
  tools::reduction_word t = 1;
  d[0] = 1;
  for (int i = 1; i <= n; ++i) {
    t = t * static_cast<tools::reduction_word>(4 * (n + i - 1) * (n - i + 1)) /
        static_cast<tools::reduction_word>((2 * i) * (2 * i - 1));
    d[i] = d[i - 1] + t;
  }
  zeta_eta_weights w{};
  for (int k = 0; k < n; ++k) w.excess[k] = exact_double_double(d[n] - d[k]);
  w.last = exact_double_double(d[n]);
  return w;
}

// zeta(s) for s > 0, s != 1, with sc = 1 - s exact.
inline tools::double_double zeta_positive_accurate(double s, double sc) {
  using tools::double_double;
  static constexpr zeta_eta_weights weights = make_zeta_eta_weights();
  double_double sum = {0, 0};
  for (int k = 0; k < zeta_eta_weights::n; ++k) {
    const double_double power = tools::dd_exp(tools::dd_log(static_cast<double>(k + 1)) * -s);
    const double_double term = weights.excess[k] * power;
    sum = k % 2 == 0 ? sum + term : sum - term;
  }
  // 1 - 2^(1-s) = -(e^y - 1), y = sc ln 2; for |y| < 1/2 by the series of
  // e^y - 1 itself, which keeps its relative accuracy next to the pole.
  static constexpr double_double ln2 = {0.6931471805599453, 2.3190468138462996e-17};
  const double_double y = ln2 * sc;
  double_double expm1 = {0, 0};
  if (std::fabs(y.hi) < 0.5) {
    double_double term = {1, 0};
    for (int j = 1; j < 40; ++j) {
      term = term * y / static_cast<double>(j);
      expm1 = expm1 + term;
      if (std::fabs(term.hi) < 0x1p-110 * std::fabs(expm1.hi)) break;
    }
  } else {
    expm1 = tools::dd_exp(y) - double_double{1, 0};
  }
  return sum / (weights.last * -expm1);
}

// ln Gamma(z) for z > 1 in double-double.
inline tools::double_double log_gamma_accurate(double z) {
  using tools::double_double;
  // B_2j / (2j (2j-1)) = numerator / denominator, exact integers.
  static constexpr double stirling[12][2] = {
      {1, 12},         {-1, 360},        {1, 1260},       {-1, 1680},
      {1, 1188},       {-691, 360360},   {1, 156},        {-3617, 122400},
      {43867, 244188}, {-174611, 125400}, {77683, 5796},  {-236364091, 1506960},
  };
  static constexpr double_double half_log_two_pi = {0x1.d67f1c864beb5p-1, -0x1.65b5a1b7ff5dfp-55};
  // Gamma(z) = Gamma(w) / (z (z+1) ... (z+N-1)) with w = z + N >= 40.
  double_double w = {z, 0};
  double_double product = {1, 0};
  while (w.hi < 40) {
    product = product * w;
    w = w + double_double{1, 0};
  }
  const double_double log_w = tools::dd_log(w);
  const double_double inverse = double_double{1, 0} / w;
  const double_double inverse2 = inverse * inverse;
  double_double series = {0, 0};
  for (int j = 11; j >= 0; --j) {
    series = series * inverse2 + double_double{stirling[j][0], 0} / stirling[j][1];
  }
  series = series * inverse;
  const double_double log_gamma_w =
      ((w - double_double{0.5, 0}) * log_w - w) + half_log_two_pi + series;
  return log_gamma_w - tools::dd_log(product);
}

// sin(pi s/2) for a double s (s/2 exact), from the reduced argument.
inline tools::double_double sin_half_pi_accurate(double s) {
  using tools::double_double;
  static constexpr double_double pi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
  const double h = s / 2;
  const double n = std::round(h);
  const double r = h - n;  // exact, |r| <= 1/2
  const bool odd = std::fmod(n, 2) != 0;
  double_double v;
  if (std::fabs(r) <= 0.25) {
    v = tools::dd_sin_cos(pi * r).sin;
  } else {
    // sin(pi r) = ±cos(pi (1/2 - |r|)), 1/2 - |r| exact.
    v = tools::dd_sin_cos(pi * (0.5 - std::fabs(r))).cos;
    if (r < 0) v = -v;
  }
  return odd ? -v : v;
}

// zeta(s) for s != 1, finite, with sc = 1 - s as the caller formed it.
inline tools::double_double zeta_accurate(double s, double sc) {
  using tools::double_double;
  if (std::fabs(s) < 0x1p-26) {
    static constexpr double_double c[] = {
        {-0x1.0p-1, 0},
        {-0x1.d67f1c864beb5p-1, 0x1.65b5a1b7ff5dfp-55},
        {-0x1.00d049d11f77ap+0, 0x1.1b23dfbec7071p-55},
        {-0x1.003375609992ep+0, 0x1.c29860ade8900p-54},
        {-0x1.fff02df69accap-1, 0x1.12f79a8f3d6b4p-55},
    };
    double_double v = c[4];
    for (int k = 3; k >= 0; --k) v = v * s + c[k];
    return v;
  }
  if (s > 0) return zeta_positive_accurate(s, sc);
  // s < 0: z = 1 - s = sc is exact for every float s here (|s| >= 2^-26).
  static constexpr double_double log_two_pi = {0x1.d67f1c864beb5p+0, -0x1.65b5a1b7ff5dfp-54};
  const double z = sc;
  const double_double scale = tools::dd_exp(log_gamma_accurate(z) - log_two_pi * z);
  return sin_half_pi_accurate(s) * 2.0 * scale * zeta_positive_accurate(z, s);
}

}  // namespace mirel::math::detail

#endif
