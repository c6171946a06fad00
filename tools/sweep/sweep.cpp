// Exhaustive sweep of the one-argument functions over all 2^32 floats.
//
// Every call is checked against the rules in call_outcome.hpp (errno, reasons
// for NaN and infinite results, a time bound) and its result compared with
// the correctly rounded float. That reference comes from a long double
// estimate with an error bound wherever the whole interval rounds to one
// float, and from MPFR everywhere else (where the rounding is in doubt, a few
// inputs in a million). Every 65521st input is also evaluated by MPFR in high
// precision to confirm the estimate's bound.
//
//   mirel_sweep [--threads N] [--first HEX] [--last HEX] FUNCTION...
//   FUNCTION: expint, riemann_zeta, comp_ellint_1, comp_ellint_2,
//             cyl_bessel_j0, cyl_bessel_j1, cyl_neumann0, cyl_neumann1,
//             sph_bessel0, sph_bessel1, sph_neumann0, sph_neumann1,
//             cyl_bessel_i0, cyl_bessel_i1, cyl_bessel_k0, cyl_bessel_k1
//             (the Bessel functions of order 0 or 1 through their exported
//             functions)
//
// Errors are in float ulps of the reference (the spacing of floats at its
// magnitude; 2^-149 below the normal range). An underflow the library returns
// as +0 where the rounded value is -0 counts as equal.
#include <x86intrin.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cfenv>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "call_outcome.hpp"
#include "bessel_estimates.hpp"
#include "estimates.hpp"
#include "mirel.h"
#include "mpfr_reference.hpp"

namespace {

using mirel_sweep::Estimate;
using mirel_sweep::Kind;

// One row ties together what must describe the same function: check_input compares the result of
// call with estimate and, in doubtful cases, with the MPFR value chosen by kind. A row that mixes
// two functions would show up as rounding errors or failed spot checks, not as a build error.
struct SweptFunction {
  const char* name;
  const char* title;
  Kind kind;
  float (*call)(float) noexcept;
  Estimate (*estimate)(float);
};

// J and Y of the orders 0 and 1 through the exported functions.
float j0_call(float x) noexcept { return mirel_cyl_bessel_jf(0, x); }
float j1_call(float x) noexcept { return mirel_cyl_bessel_jf(1, x); }
float y0_call(float x) noexcept { return mirel_cyl_neumannf(0, x); }
float y1_call(float x) noexcept { return mirel_cyl_neumannf(1, x); }
// Fixing the order here gives the two-argument functions the one-argument shape that
// SweptFunction::call needs.
float sph_j0_call(float x) noexcept { return mirel_sph_besself(0, x); }
float sph_j1_call(float x) noexcept { return mirel_sph_besself(1, x); }
float sph_y0_call(float x) noexcept { return mirel_sph_neumannf(0, x); }
float sph_y1_call(float x) noexcept { return mirel_sph_neumannf(1, x); }
float i0_call(float x) noexcept { return mirel_cyl_bessel_if(0, x); }
float i1_call(float x) noexcept { return mirel_cyl_bessel_if(1, x); }
float k0_call(float x) noexcept { return mirel_cyl_bessel_kf(0, x); }
float k1_call(float x) noexcept { return mirel_cyl_bessel_kf(1, x); }

// main looks names up here by exact comparison. The usage text repeats the names by hand, so a new
// row needs an entry there too.
const SweptFunction swept_functions[] = {
    {"expint", "mirel_expintf", Kind::expint, mirel_expintf, mirel_sweep::ei_estimate},
    {"riemann_zeta", "mirel_riemann_zetaf", Kind::zeta, mirel_riemann_zetaf, mirel_sweep::zeta_estimate},
    {"comp_ellint_1", "mirel_comp_ellint_1f", Kind::ellint_k, mirel_comp_ellint_1f, mirel_sweep::comp_ellint_1_estimate},
    {"comp_ellint_2", "mirel_comp_ellint_2f", Kind::ellint_e, mirel_comp_ellint_2f, mirel_sweep::comp_ellint_2_estimate},
    {"cyl_bessel_j0", "mirel_cyl_bessel_jf(0, x)", Kind::bessel_j0, j0_call, mirel_sweep::j0_estimate},
    {"cyl_bessel_j1", "mirel_cyl_bessel_jf(1, x)", Kind::bessel_j1, j1_call, mirel_sweep::j1_estimate},
    {"cyl_neumann0", "mirel_cyl_neumannf(0, x)", Kind::bessel_y0, y0_call, mirel_sweep::y0_estimate},
    {"cyl_neumann1", "mirel_cyl_neumannf(1, x)", Kind::bessel_y1, y1_call, mirel_sweep::y1_estimate},
    {"sph_bessel0", "mirel_sph_besself(0, x)", Kind::sph_j0, sph_j0_call, mirel_sweep::sph_j0_estimate},
    {"sph_bessel1", "mirel_sph_besself(1, x)", Kind::sph_j1, sph_j1_call, mirel_sweep::sph_j1_estimate},
    {"sph_neumann0", "mirel_sph_neumannf(0, x)", Kind::sph_y0, sph_y0_call, mirel_sweep::sph_y0_estimate},
    {"sph_neumann1", "mirel_sph_neumannf(1, x)", Kind::sph_y1, sph_y1_call, mirel_sweep::sph_y1_estimate},
    {"cyl_bessel_i0", "mirel_cyl_bessel_if(0, x)", Kind::bessel_i0, i0_call, mirel_sweep::i0_estimate},
    {"cyl_bessel_i1", "mirel_cyl_bessel_if(1, x)", Kind::bessel_i1, i1_call, mirel_sweep::i1_estimate},
    {"cyl_bessel_k0", "mirel_cyl_bessel_kf(0, x)", Kind::bessel_k0, k0_call, mirel_sweep::k0_estimate},
    {"cyl_bessel_k1", "mirel_cyl_bessel_kf(1, x)", Kind::bessel_k1, k1_call, mirel_sweep::k1_estimate},
};

// A call slower than this (re-timed to rule out preemption) breaks the time
// rule; the slowest calls of these functions take microseconds.
constexpr double time_bound_seconds = 0.01;
// Counted in time-stamp ticks, so the matching time depends on the counter's rate: at 3 GHz it is
// about 6.7 ms, under the 10 ms bound, and at 2 GHz the two meet. The filter has to trip no later
// than the bound, or a slow call would not be re-timed.
constexpr std::uint64_t slow_cycles = 20'000'000;  // re-time above this
// Being 15 less than 2^16, the stride shifts the low 16 bits from one checked input to the next. A
// stride of 65536 would test just floats whose low 16 bits are zero.
constexpr std::uint64_t spot_check_stride = 65521;
// Unit of work a thread claims at once; the full range makes 65536 chunks.
constexpr std::uint64_t chunk_size = 1u << 16;
constexpr int max_examples = 8;

// Copying the bytes reinterprets the pattern without breaking aliasing rules: 0x3f800000 becomes
// 1.0f.
float from_bits(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// Spacing of floats at |v|: 1.5 has exponent 0 and gives 2^-23. From 2^128 up, infinity included,
// the spacing of the top binade, 2^(127-23) = 2^104, is kept. NaN is not handled; check_input has
// ruled it out before calling.
long double float_ulp(long double v) {
  const long double a = fabsl(v);
  if (a < 0x1p-126L) return 0x1p-149L;
  if (a >= 0x1p128L) return 0x1p104L;
  return ldexpl(1.0L, ilogbl(a) - 23);
}

// Each thread fills its own Stats without locking and sweep merges them at the end, so the
// counters need no atomics. The default values are neutral for merge.
struct Stats {
  std::uint64_t inputs = 0;
  std::uint64_t rule_violations = 0;
  std::uint64_t not_correctly_rounded = 0;
  std::uint64_t one_ulp_or_more = 0;
  std::uint64_t mpfr_fallbacks = 0;
  std::uint64_t spot_checks = 0;
  std::uint64_t spot_failures = 0;
  // Updated just for results that differ from the reference, so a run without misses reports 0 ulp
  // at x = 0.
  long double max_error = 0;
  std::uint32_t max_error_at = 0;
  std::uint64_t max_cycles = 0;
  std::uint32_t max_cycles_at = 0;
  std::vector<std::string> examples;

  // Once the list is full further examples are dropped, while the counters go on.
  void note(const std::string& s) {
    if (static_cast<int>(examples.size()) < max_examples) examples.push_back(s);
  }
  void merge(const Stats& o) {
    inputs += o.inputs;
    rule_violations += o.rule_violations;
    not_correctly_rounded += o.not_correctly_rounded;
    one_ulp_or_more += o.one_ulp_or_more;
    mpfr_fallbacks += o.mpfr_fallbacks;
    spot_checks += o.spot_checks;
    spot_failures += o.spot_failures;
    // Equal errors go to the smaller bit pattern, so the reported input does not depend on the
    // order in which threads finish.
    if (o.max_error > max_error || (o.max_error == max_error && o.max_error_at < max_error_at)) {
      max_error = o.max_error;
      max_error_at = o.max_error_at;
    }
    if (o.max_cycles > max_cycles) {
      max_cycles = o.max_cycles;
      max_cycles_at = o.max_cycles_at;
    }
    for (const auto& e : o.examples) note(e);
  }
};

std::string describe(const char* what, float x, float r, int e) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s: x = %a (%.9g) gives %a (%.9g), errno %d", what, x, x, r, r, e);
  return buf;
}

// Preemption can lengthen a call but not shorten it, so the fastest of three runs is the fair one.
// The volatile result keeps the compiler from dropping the call.
double seconds_per_call(const SweptFunction& f, float x) {
  double best = 1e300;
  for (int i = 0; i < 3; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    volatile float r = f.call(x);
    (void)r;
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

void check_input(const SweptFunction& f, std::uint32_t bits, Stats& s) {
  const float x = from_bits(bits);
  // errno and the exception flags are sticky, so both are reset before the call; otherwise traces
  // of the previous input would be charged to this one.
  errno = mirel_robustness::sentinel_errno;
  std::feclearexcept(FE_ALL_EXCEPT);
  const std::uint64_t t0 = __rdtsc();
  const float r = f.call(x);
  const std::uint64_t cycles = __rdtsc() - t0;
  // Flags and errno are saved right after the call, before the rule check, formatting or estimate
  // can change them.
  const int flags = std::fetestexcept(FE_ALL_EXCEPT);
  const int e = errno;
  ++s.inputs;

  if (const char* rule = mirel_robustness::broken_rule({x}, r, e, flags)) {
    ++s.rule_violations;
    s.note(describe(rule, x, r, e));
  }
  if (cycles > s.max_cycles) {
    s.max_cycles = cycles;
    s.max_cycles_at = bits;
  }
  // The tick count includes time spent preempted, so it serves as a cheap filter. A call
  // interrupted once for 20 ms passes it but is cleared when the best re-timed run takes
  // microseconds.
  if (cycles > slow_cycles && seconds_per_call(f, x) > time_bound_seconds) {
    ++s.rule_violations;
    s.note(describe("slow call", x, r, e));
  }

  const Estimate est = f.estimate(x);
  float reference;
  bool from_estimate = true;
  if (std::isnan(est.value)) {
    reference = static_cast<float>(est.value);
  } else {
    // Rounding is monotonic, so if both ends of the interval give the same float, everything
    // between them does too. An estimate close to 1 + 2^-24, midway between 1 and the next float,
    // can have ends that round to different floats, and MPFR then decides.
    const float low = static_cast<float>(est.value - est.error);
    const float high = static_cast<float>(est.value + est.error);
    if (low == high) {
      reference = low;
    } else {
      reference = mirel_sweep::correctly_rounded(f.kind, x);
      from_estimate = false;
      ++s.mpfr_fallbacks;
    }
  }

  // Estimates with a zero error bound are skipped, as there is no interval to confirm.
  if (bits % spot_check_stride == 0 && est.error > 0) {
    ++s.spot_checks;
    const long double precise = mirel_sweep::precise_value(f.kind, x);
    // The extra 2^-63 relative term allows for the rounding of long double itself, which has a
    // 64-bit significand on x86.
    const bool bound_holds = fabsl(precise - est.value) <= est.error + fabsl(precise) * 0x1p-63L;
    // A reference that already came from MPFR would be compared with itself, so the second
    // evaluation is left out.
    const bool rounding_agrees = !from_estimate || mirel_sweep::correctly_rounded(f.kind, x) == reference;
    if (!bound_holds || !rounding_agrees) {
      ++s.spot_failures;
      char buf[256];
      std::snprintf(buf, sizeof buf, "estimate off: x = %a, estimate %.21Lg +- %.3Lg, MPFR %.21Lg", x,
                    est.value, est.error, precise);
      s.note(buf);
    }
  }

  const bool both_nan = std::isnan(r) && std::isnan(reference);
  // NaN compares unequal to itself and needs its own test. Equal infinities also leave here,
  // before the subtraction below could turn them into NaN.
  if (both_nan || r == reference) return;
  ++s.not_correctly_rounded;
  long double error;
  if (std::isnan(r) || std::isnan(reference)) {
    // An infinite error makes a NaN mismatch count as 1 ulp or more and take the maximum.
    error = HUGE_VALL;
    s.note(describe("NaN where the reference is not, or the reverse", x, r, e));
  } else {
    // Measured from the unrounded estimate, not from the reference: a result 0.51 ulp from the
    // true value is the wrong float but counts as 0.51, not 1.
    error = fabsl(static_cast<long double>(r) - est.value) / float_ulp(est.value);
  }
  char buf[256];
  std::snprintf(buf, sizeof buf, "not correctly rounded: x = %a (%.9g) gives %a, rounded %a, %.7Lf ulp", x,
                x, r, reference, error);
  s.note(buf);
  if (error >= 1) ++s.one_ulp_or_more;
  if (error > s.max_error || (error == s.max_error && bits < s.max_error_at)) {
    s.max_error = error;
    s.max_error_at = bits;
  }
}

// Bit patterns, both ends included. They are 64 bits wide so that last + 1 can reach 2^32 without
// wrapping.
struct Range {
  std::uint64_t first = 0;
  std::uint64_t last = 0xffffffffu;
};

// Threads claim chunks from a shared counter until none are left, which evens out slow and fast
// regions. Needs first <= last, which main checks.
Stats sweep(const SweptFunction& f, Range range, int threads) {
  const std::uint64_t count = range.last - range.first + 1;
  // Rounds up, so 65537 inputs make two chunks; the end of the last one is clipped below.
  const std::uint64_t chunks = (count + chunk_size - 1) / chunk_size;
  std::atomic<std::uint64_t> next_chunk{0};
  std::mutex merge_mutex;
  Stats total;
  std::vector<std::thread> pool;
  const auto start = std::chrono::steady_clock::now();
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      Stats local;
      for (std::uint64_t c; (c = next_chunk.fetch_add(1)) < chunks;) {
        const std::uint64_t begin = range.first + c * chunk_size;
        const std::uint64_t end = std::min(begin + chunk_size, range.last + 1);
        for (std::uint64_t u = begin; u < end; ++u) check_input(f, static_cast<std::uint32_t>(u), local);
        // Sixteen progress lines for a full sweep, sent to stderr to keep them out of the report.
        if (c % 4096 == 0) {
          const double elapsed =
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
          std::fprintf(stderr, "%s: chunk %" PRIu64 "/%" PRIu64 " after %.0f s\n", f.name, c, chunks, elapsed);
        }
      }
      std::lock_guard<std::mutex> lock(merge_mutex);
      total.merge(local);
    });
  }
  // The threads hold references to this function's locals, and total is complete only after the
  // last merge, so all must be joined before returning.
  for (auto& th : pool) th.join();
  return total;
}

void report(const SweptFunction& f, const Stats& s, double seconds) {
  const float worst = from_bits(s.max_error_at);
  std::printf("%s: %" PRIu64 " inputs in %.0f s\n", f.title, s.inputs, seconds);
  std::printf("  rule violations: %" PRIu64 "\n", s.rule_violations);
  std::printf("  not correctly rounded: %" PRIu64 " (%" PRIu64 " by 1 ulp or more)\n", s.not_correctly_rounded,
              s.one_ulp_or_more);
  std::printf("  largest error: %.7Lf ulp at x = %a (%.9g)\n", s.max_error, worst, worst);
  std::printf("  slowest call: %" PRIu64 " cycles at x = %a\n", s.max_cycles, from_bits(s.max_cycles_at));
  std::printf("  MPFR decided the rounding for %" PRIu64 " inputs; %" PRIu64 " spot checks, %" PRIu64
              " failed\n",
              s.mpfr_fallbacks, s.spot_checks, s.spot_failures);
  for (const auto& e : s.examples) std::printf("  %s\n", e.c_str());
  // Makes a finished report visible before the next, possibly long, sweep starts, even when stdout
  // goes to a file.
  std::fflush(stdout);
}

[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: mirel_sweep [--threads N] [--first HEX] [--last HEX] FUNCTION...\n"
               "FUNCTION: expint, riemann_zeta, comp_ellint_1, comp_ellint_2,\n"
               "          cyl_bessel_j0, cyl_bessel_j1, cyl_neumann0, cyl_neumann1,\n"
               "          sph_bessel0, sph_bessel1, sph_neumann0, sph_neumann1, cyl_bessel_i0, cyl_bessel_i1,\n"
               "          cyl_bessel_k0, cyl_bessel_k1\n");
  std::exit(2);
}

}  // namespace

// Arguments are all parsed before the first sweep, so an option placed after a function name still
// applies to it. An option without its value falls through to the name lookup and ends in usage.
int main(int argc, char** argv) {
  int threads = 8;
  Range range;
  std::vector<const SweptFunction*> selected;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--threads" && i + 1 < argc) {
      // Text that is not a number reads as 0 and becomes one thread.
      threads = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--first" && i + 1 < argc) {
      range.first = std::strtoull(argv[++i], nullptr, 16);
    } else if (a == "--last" && i + 1 < argc) {
      range.last = std::strtoull(argv[++i], nullptr, 16);
    } else {
      const SweptFunction* found = nullptr;
      for (const auto& f : swept_functions)
        if (a == f.name) found = &f;
      if (!found) usage();
      selected.push_back(found);
    }
  }
  // Also keeps the count in sweep from wrapping and the patterns within 32 bits.
  if (selected.empty() || range.first > range.last || range.last > 0xffffffffu) usage();
  bool clean = true;
  for (const SweptFunction* f : selected) {
    const auto start = std::chrono::steady_clock::now();
    const Stats s = sweep(*f, range, threads);
    report(*f, s, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // Rounding misses are reported but leave the exit status alone; broken rules and failed spot
    // checks make it 1, while usage errors give 2.
    clean = clean && s.rule_violations == 0 && s.spot_failures == 0;
  }
  return clean ? 0 : 1;
}
