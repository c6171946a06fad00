// Check of the large-degree Hermite phase (src/polynomials/hermite_asymptotic.hpp)
// against the recurrence in MPFR:
//
//   g++ -O2 -std=c++17 -Iinclude -Ibuild/include tools/hermite_phase/check_phase.cpp \
//       -Lbuild -lmirel -Wl,-rpath,$PWD/build -lmpfr -o /tmp/check_phase
//   /tmp/check_phase 4097 10001 100001 1000001 16777217
//   /tmp/check_phase --at 268435455 0x1.22368cp+8 ...
//
// For each degree n it finds zeros of H_n by Newton's method on the exact
// recurrence in 256-bit MPFR (H_n' = 2n H_{n-1}), started from the phase's
// own prediction: the 30 largest (the Airy region), and zeros spread over
// 0 < x < sqrt(2n + 1). At each zero z it prints the phase's error (the
// phase in MPFR at z against that of the zero, (k - 1/4) pi or the Airy
// zero's) over its truncation bound, which must stay below 1, and it checks
// mirel_hermitef at the floats on either side of z against the sign of the
// recurrence there (±inf with ERANGE, the sign of H_n). With --at it checks
// mirel_hermitef at the given arguments only.
#include <mpfr.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mirel.h"

namespace {

constexpr mpfr_prec_t prec = 256;

struct mp {
  mpfr_t v;
  mp() { mpfr_init2(v, prec); mpfr_set_ui(v, 0, MPFR_RNDN); }
  mp(double d) { mpfr_init2(v, prec); mpfr_set_d(v, d, MPFR_RNDN); }
  mp(const mp& o) { mpfr_init2(v, prec); mpfr_set(v, o.v, MPFR_RNDN); }
  mp& operator=(const mp& o) { mpfr_set(v, o.v, MPFR_RNDN); return *this; }
  ~mp() { mpfr_clear(v); }
  double d() const { return mpfr_get_d(v, MPFR_RNDN); }
};
mp operator+(const mp& a, const mp& b) { mp r; mpfr_add(r.v, a.v, b.v, MPFR_RNDN); return r; }
mp operator-(const mp& a, const mp& b) { mp r; mpfr_sub(r.v, a.v, b.v, MPFR_RNDN); return r; }
mp operator*(const mp& a, const mp& b) { mp r; mpfr_mul(r.v, a.v, b.v, MPFR_RNDN); return r; }
mp operator/(const mp& a, const mp& b) { mp r; mpfr_div(r.v, a.v, b.v, MPFR_RNDN); return r; }
mp sqrt(const mp& a) { mp r; mpfr_sqrt(r.v, a.v, MPFR_RNDN); return r; }
mp atan2(const mp& y, const mp& x) { mp r; mpfr_atan2(r.v, y.v, x.v, MPFR_RNDN); return r; }
mp sin(const mp& a) { mp r; mpfr_sin(r.v, a.v, MPFR_RNDN); return r; }
mp pi() { mp r; mpfr_const_pi(r.v, MPFR_RNDN); return r; }

// H_n(x) and H_{n-1}(x) by the recurrence.
void recurrence(unsigned n, const mp& x, mp& h, mp& h_prev) {
  mp prev(1), cur = x + x, two_x = x + x, next;
  for (unsigned long k = 1; k < n; ++k) {
    mpfr_mul(next.v, two_x.v, cur.v, MPFR_RNDN);
    mp b;
    mpfr_mul_ui(b.v, prev.v, 2 * k, MPFR_RNDN);
    mpfr_sub(next.v, next.v, b.v, MPFR_RNDN);
    mpfr_swap(prev.v, cur.v);
    mpfr_swap(cur.v, next.v);
  }
  h = cur;
  h_prev = prev;
}

const double airy_zero_phase[] = {
    2.383446612530827458599995, 5.510195595363708372086976, 8.647357663168600916927736,
    11.78684291108327430336888, 14.92720677467239673387084, 18.06799529720220535745615,
    21.20902100144607729856008, 24.35019252288453088618352, 27.49146005304667109775668,
    30.63279413741249827974265, 33.77417624675616533189576, 36.9155941433797579151447,
    40.05703942058215033633289, 43.19850611277629706395802, 46.33998986962164546897126,
    49.48148744412042956632925, 52.62299636375144506989661, 55.76451471259355401466419,
    58.9060409830717248325001,  62.04757397268581385567572, 65.18911271056731795819128,
    68.33065640427576478126266, 71.47220440061390076437952, 74.613756156333890795109};
constexpr int turning_zeros = 24;
const double turning_region = (airy_zero_phase[22] + airy_zero_phase[23]) / 2;

// The phase of the header at x, as the zero index it predicts: k - 1 + frac
// meaning between the (k-1)-th and k-th zero from the top (so the k-th zero
// has phase_index = k exactly, up to the phase's error), and the truncation
// bound in the same units.
struct phase_value {
  double index;   // (k-1/4)-based index in the bulk, interpolated in the Airy region
  double error;   // truncation bound, in units of the spacing (pi)
  double miss;    // phase minus the phase of zero k = round(index), in radians
};

phase_value phase(unsigned n, const mp& x) {
  const mp mu2(2.0 * n + 1), x2 = x * x, q = mu2 - x2, r = sqrt(q), t2 = x2 / mu2;
  const mp q4 = (q * q) * (q * q);
  const mp d1 = x * (mp(6) - t2) / (mp(24) * q * r);
  const mp poly = (((mp(56) * t2 - mp(252)) * t2 + mp(441)) * t2 + mp(1860)) * t2 + mp(3420);
  const mp d2 = x * mu2 * poly / (mp(5760) * (q4 * r));
  const mp truncation = mp(128) * (x * (mu2 * mu2)) / ((q4 * q4) / r);
  const mp phi = atan2(r, x), y = phi + phi;
  const mp xi = mu2 / mp(4) * (y - sin(y));
  if (xi.d() < turning_region) {
    const mp xa = xi - (d1 - mp(5) / (mp(72) * xi)) + (d2 - mp(1105.0 / 31104) / (xi * xi * xi));
    const double a = xa.d();
    int k = 0;
    double best = 1e300;
    for (int j = 0; j < turning_zeros; ++j)
      if (std::fabs(a - airy_zero_phase[j]) < std::fabs(best)) best = a - airy_zero_phase[j], k = j + 1;
    const double matching = 0.01 / ((2.0 * n + 1) * std::cbrt(2.0 * n + 1));
    return {k + best / M_PI, matching / M_PI, best};
  }
  const mp ph = xi - d1 + d2;
  const double turns = (ph / pi()).d() + 0.25;  // k at the k-th zero
  const double k = std::round(turns);
  const mp miss = ph - (mp(k) - mp(0.25)) * pi();
  return {turns, truncation.d() / M_PI, miss.d()};
}

int sign_of(const mp& v) { return mpfr_sgn(v.v) > 0 ? 1 : (mpfr_sgn(v.v) < 0 ? -1 : 0); }

}  // namespace

int main(int argc, char** argv) {
  mpfr_set_emax(mpfr_get_emax_max());
  mpfr_set_emin(mpfr_get_emin_min());
  int failures = 0;
  if (argc > 1 && std::string(argv[1]) == "--at") {
    // --at N X [N X ...]: mirel_hermitef against the sign of the recurrence.
    for (int a = 2; a + 1 < argc; a += 2) {
      const unsigned n = static_cast<unsigned>(std::strtoul(argv[a], nullptr, 0));
      const float x = std::strtof(argv[a + 1], nullptr);
      mp h, hp;
      recurrence(n, mp(static_cast<double>(x)), h, hp);
      errno = 0;
      const float got = mirel_hermitef(n, x);
      const bool right = std::isinf(got) && errno == ERANGE && (got > 0 ? 1 : -1) == sign_of(h);
      std::printf("H_%u(%a): mirel %g, recurrence sign %d: %s\n", n, x, got, sign_of(h),
                  right ? "right" : "WRONG");
      failures += !right;
    }
    return failures != 0;
  }
  for (int a = 1; a < argc; ++a) {
    const unsigned n = static_cast<unsigned>(std::strtoul(argv[a], nullptr, 0));
    const double mu = std::sqrt(2.0 * n + 1);
    const long positive_zeros = n / 2;
    std::vector<long> ks;
    for (long k = 1; k <= 30 && k <= positive_zeros; ++k) ks.push_back(k);
    for (int j = 1; j <= 12; ++j) ks.push_back(std::max(31L, positive_zeros * j / 13));
    ks.push_back(positive_zeros);
    double worst = 0;
    for (const long k : ks) {
      // Start: bisection on the predicted index for the k-th zero from the top.
      double lo = 0, hi = mu;
      for (int it = 0; it < 200; ++it) {
        const double mid = 0.5 * (lo + hi);
        (phase(n, mp(mid)).index > k ? lo : hi) = mid;  // index decreases with x
      }
      mp z(0.5 * (lo + hi)), h, hp;
      for (int it = 0; it < 8; ++it) {
        recurrence(n, z, h, hp);
        mp step = h / (mp(2.0 * n) * hp);
        z = z - step;
        if (std::fabs(step.d()) < std::fabs(z.d()) * 1e-40) break;
      }
      const phase_value p = phase(n, z);
      const double ratio = std::fabs(p.miss / M_PI) / p.error;
      if (ratio > worst) worst = ratio;
      if (std::getenv("VERBOSE")) std::printf("  k=%ld z=%.10g index=%.6f miss=%.3g bound=%.3g\n", k, z.d(), p.index, p.miss, p.error * M_PI);
      const bool same_zero = std::lround(p.index) == k;
      // The floats on either side of z.
      const float f = static_cast<float>(z.d());
      for (const float g : {std::nextafter(f, 0.0f), f, std::nextafter(f, 1e30f)}) {
        mp hg, hgp;
        recurrence(n, mp(static_cast<double>(g)), hg, hgp);
        errno = 0;
        const float got = mirel_hermitef(n, g);
        const int want = sign_of(hg);
        if (!(std::isinf(got) && errno == ERANGE && (got > 0 ? 1 : -1) == want)) {
          std::printf("FAIL n=%u x=%a: mirel %g errno %d, recurrence sign %d\n", n, g, got, errno, want);
          ++failures;
        }
      }
      if (!same_zero || ratio > 1) {
        std::printf("FAIL n=%u zero %ld at %.17g: index %.6f, error/bound %.3g\n", n, k, z.d(),
                    p.index, ratio);
        ++failures;
      }
    }
    std::printf("n=%u: %zu zeros, largest phase error / bound %.3g\n", n, ks.size(), worst);
  }
  std::printf("%d failures\n", failures);
  return failures != 0;
}
