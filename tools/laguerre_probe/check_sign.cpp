// Check of the signs of L_n^m(x) beyond the float range (the Liouville-Green
// phase of laguerre_large_degree.hpp and the integration through the turning
// points of laguerre_turning_point.hpp) against the recurrence in MPFR:
//
//   g++ -O2 -std=c++17 -ffp-contract=off -Isrc -Iinclude -Ibuild/include
//       tools/laguerre_probe/check_sign.cpp -Lbuild -lmirel -Wl,-rpath,$PWD/build -lmpfr
//       -o /tmp/laguerre_check_sign
//   /tmp/laguerre_check_sign N M [COUNT]
//
// For degree N and order M it draws COUNT floats x next to both turning
// points (within 300 Airy lengths) and in between, and compares the sign of
// the recurrence (320 bits) with that of the integration (where it decides)
// and with mirel_assoc_laguerref; at the floats on either side of zeros
// (found by bisection on the integration's signs) also with the phase
// where it decides; and at the floats on either side of the zero that the
// second-order phase (laguerre_phase_second_order) puts next to each x,
// with that phase's sign where it decides. Every disagreement is printed.
#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "mirel.h"
#include "polynomials/laguerre.hpp"

namespace {

int recurrence_sign(unsigned n, unsigned m, float xf) {
  mpfr_t prev, cur, next, a, x;
  mpfr_inits2(320, prev, cur, next, a, x, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_flt(x, xf, MPFR_RNDN);
  mpfr_set_ui(prev, 1, MPFR_RNDN);
  mpfr_ui_sub(cur, static_cast<unsigned long>(m) + 1, x, MPFR_RNDN);
  for (unsigned long k = 2; k <= n; ++k) {
    // next = ((2k + m - 1 - x) cur - (k + m - 1) prev) / k
    mpfr_ui_sub(a, 2 * k + m - 1, x, MPFR_RNDN);  // unsigned long: no wrap
    mpfr_mul(next, a, cur, MPFR_RNDN);
    mpfr_mul_ui(a, prev, k + m - 1, MPFR_RNDN);
    mpfr_sub(next, next, a, MPFR_RNDN);
    mpfr_div_ui(next, next, k, MPFR_RNDN);
    mpfr_swap(prev, cur);
    mpfr_swap(cur, next);
  }
  const int s = n == 0 ? 1 : mpfr_sgn(cur);
  mpfr_clears(prev, cur, next, a, x, static_cast<mpfr_ptr>(nullptr));
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const unsigned n = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
  const unsigned m = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
  const int count = argc > 3 ? std::atoi(argv[3]) : 200;
  const double kappa = n + 0.5 * (m + 1.0);
  const double right = 2 * kappa + std::sqrt((2.0 * n + 1) * (2.0 * n + 2.0 * m + 1));
  const double left = double(m) * m / right, width = right - left;
  const double ell_right = std::cbrt(4 * right * right / width), ell_left = std::cbrt(4 * left * left / width);
  std::mt19937_64 rng(n * 31 + m);
  std::uniform_real_distribution<double> unit(0, 1);
  int decided = 0, wrong = 0, library_wrong = 0, next_to_zero = 0, phase_next_to_zero = 0,
      corrected_next_to_zero = 0;
  for (int i = 0; i < count; ++i) {
    const int region = i % 3;
    double x = region == 0 ? left + ell_left * (-3 + 300 * std::pow(unit(rng), 2))
               : region == 1 ? right - ell_right * (-3 + 300 * std::pow(unit(rng), 2))
                             : left + unit(rng) * width;
    const float xf = static_cast<float>(x);
    if (!(xf > 0)) continue;
    const int truth = recurrence_sign(n, m, xf);
    const bool from_left = xf - left <= right - xf;
    const auto s = mirel::math::detail::laguerre_sign_by_integration(n, m, xf, from_left);
    if (s.sign != 0) {
      ++decided;
      if (s.sign != truth) {
        ++wrong;
        std::printf("integration wrong: (%u, %u, %a) %d, recurrence %d\n", n, m, xf, s.sign, truth);
      }
    }
    // The floats on either side of the next zero, found by bisection on
    // the integration's signs.
    if (region != 2 && s.sign != 0) {
      const double q = -((xf - left) * (xf - right)) / (4.0 * xf * xf);
      if (q > 0) {
        float a = xf, b = static_cast<float>(xf + (from_left ? 0.7 : -0.7) * 3.14159 / std::sqrt(q));
        const auto sb = mirel::math::detail::laguerre_sign_by_integration(n, m, b, from_left);
        if (sb.sign == -s.sign) {
          int sa = s.sign;
          for (int it = 0; it < 64; ++it) {
            const float mid = static_cast<float>(0.5 * (double(a) + double(b)));
            if (mid == a || mid == b) break;
            const auto sm = mirel::math::detail::laguerre_sign_by_integration(n, m, mid, from_left);
            if (sm.sign == 0) break;
            if (sm.sign == sa) a = mid; else b = mid;
          }
          for (const float z : {a, b}) {
            const auto sz = mirel::math::detail::laguerre_sign_by_integration(n, m, z, from_left);
            const int tz = recurrence_sign(n, m, z);
            ++next_to_zero;
            if (sz.sign != 0 && sz.sign != tz) {
              ++wrong;
              std::printf("integration wrong next to a zero: (%u, %u, %a) %d, recurrence %d\n", n, m, z, sz.sign, tz);
            }
            const int phase_sign = mirel::math::detail::laguerre_sign_beyond_range(n, m, z);
            if (phase_sign != 0) {
              ++phase_next_to_zero;
              if (phase_sign != tz) {
                ++wrong;
                std::printf("phase wrong next to a zero: (%u, %u, %a) %d, recurrence %d\n", n, m, z, phase_sign, tz);
              }
            }
            const int corrected_sign = mirel::math::detail::laguerre_sign_by_corrected_phase(n, m, z);
            if (corrected_sign != 0 && corrected_sign != tz) {
              ++wrong;
              std::printf("corrected phase wrong next to a zero: (%u, %u, %a) %d, recurrence %d\n", n, m, z,
                          corrected_sign, tz);
            }
            const float rz = mirel_assoc_laguerref(n, m, z);
            if (std::isinf(rz) && (rz > 0 ? 1 : -1) != tz) {
              ++library_wrong;
              std::printf("library wrong next to a zero: (%u, %u, %a) %g, recurrence %d\n", n, m, z, rz, tz);
            }
          }
        }
      }
    }
    // Across the whole interval: the floats on either side of the zero that
    // the second-order phase puts next to x (by bisection on its count).
    {
      using mirel::math::detail::laguerre_phase_second_order;
      const mirel::math::detail::laguerre_envelope e(n, m);
      const auto count = [&](float t) {
        return laguerre_phase_second_order(n, m, t, e).phase / 3.141592653589793238462643383279502884L + 0.25L;
      };
      const long double c = count(xf);
      if (c == c && c > 1 && c < n) {
        const long double target = std::floor(c) + (c - std::floor(c) < 0.5L ? 0 : 1);
        float lo = xf, hi = xf;
        const float step = static_cast<float>(0.5 / std::sqrt(std::fmax(-((xf - left) * (xf - right)) / (4.0 * xf * xf), 1e-300)));
        while (hi < right && count(hi) >= target) hi += step;  // count falls with x
        while (lo > left && count(lo) < target) lo -= step;
        for (int it = 0; it < 80 && std::nextafter(lo, hi) != hi; ++it) {
          const float mid = static_cast<float>(0.5 * (double(lo) + double(hi)));
          if (mid == lo || mid == hi) break;
          (count(mid) >= target ? lo : hi) = mid;
        }
        for (const float z : {lo, hi}) {
          const int corrected_sign = mirel::math::detail::laguerre_sign_by_corrected_phase(n, m, z);
          if (corrected_sign == 0) continue;
          ++corrected_next_to_zero;
          const int tz = recurrence_sign(n, m, z);
          if (corrected_sign != tz) {
            ++wrong;
            std::printf("corrected phase wrong next to a zero: (%u, %u, %a) %d, recurrence %d\n", n, m, z,
                        corrected_sign, tz);
          }
        }
      }
    }
    const float r = mirel_assoc_laguerref(n, m, xf);
    if (std::isinf(r) && (r > 0 ? 1 : -1) != truth) {
      ++library_wrong;
      std::printf("library wrong: (%u, %u, %a) %g, recurrence %d\n", n, m, xf, r, truth);
    }
  }
  std::printf("n %u m %u: %d x, integration decided %d, %d floats next to zeros (%d decided by the phase), "
              "%d floats next to zeros of the second-order phase decided by it, wrong %d; library wrong %d\n",
              n, m, count, decided, next_to_zero, phase_next_to_zero, corrected_next_to_zero, wrong, library_wrong);
  return wrong || library_wrong;
}
