// Measures the error bounds behind the rounding tests of the third kind
// (src/ellint/ellint_3.hpp), of F (the bound of Pi(0, phi, k)) and of E
// behind its first evaluation (src/ellint/incomplete.hpp), and the reach of
// their double-double evaluations (src/ellint/ellint_3_accurate.hpp) against
// MPFR, on the samples of the elliptic campaign (elliptic_reference.hpp):
//
//   mirel_ellint_3_bound [CASES] [ellint_1] [ellint_2] [ellint_3] [comp_ellint_3]
//       [--threads N] [--seed S] [--hard N]
//
// Per region: the cases inside the domain, the largest error of the double
// evaluation in units of 2^-53 of the value and as a share of its bound
// (above 1 would be a bound that fails: counted), the share of calls whose
// bound leaves two floats (the accurate path), the largest relative error of
// the double-double evaluation (log2) and its misrounded floats. The
// workers are compiled in (the headers of src/), not loaded. With --hard N
// it evaluates no reference and lists the arguments (k nu phi, in hex) of
// the first N calls whose bound leaves two floats, for the reference tables
// of the accurate path (tools/reference/ellint.py). The exit status is 1
// when a bound failed or the double-double path misrounded a float.
#include <mpfr.h>

#include <atomic>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "elliptic_reference.hpp"
#include "ellint/complete.hpp"
#include "ellint/ellint_3.hpp"
#include "ellint/ellint_3_accurate.hpp"
#include "ellint/incomplete.hpp"
#include "policies/policy.hpp"
#include "tools/float_rounding.hpp"

namespace {

using namespace campaign_elliptic;
namespace md = mirel::math::detail;

struct tally {
  std::uint64_t cases = 0, outside = 0, failed = 0, accurate = 0, misrounded = 0;
  double double_ulps = 0, bound_share = 0, dd_error = 0;
  args worst_share{}, worst_dd{};
  void add(const tally& t) {
    cases += t.cases, outside += t.outside, failed += t.failed, accurate += t.accurate, misrounded += t.misrounded;
    if (t.double_ulps > double_ulps) double_ulps = t.double_ulps;
    if (t.bound_share > bound_share) bound_share = t.bound_share, worst_share = t.worst_share;
    if (t.dd_error > dd_error) dd_error = t.dd_error, worst_dd = t.worst_dd;
  }
};

// |x - ref|/|ref| for a double or a double-double x.
double relative_error(const mpfr_t ref, double hi, double lo) {
  campaign::mp d(320);
  mpfr_set_d(d.v, hi, MPFR_RNDN);
  mpfr_add_d(d.v, d.v, lo, MPFR_RNDN);
  mpfr_sub(d.v, d.v, ref, MPFR_RNDN);
  mpfr_div(d.v, d.v, ref, MPFR_RNDN);
  return std::fabs(mpfr_get_d(d.v, MPFR_RNDN));
}

// The double value and its bounds, as the exported functions have them:
// Pi(nu, phi, k) and F(phi, k) try the bound narrowed to the reduced angle
// where the first leaves two floats (the complete integral has one bound);
// E(phi, k) comes to them only where its first evaluation leaves two floats.
struct bounded {
  double value, bound, narrowed;
  bool first_decides = false;
  bool takes_accurate_path() const {
    if (first_decides) return false;
    // The interval of narrow_correctly: the bound widened by an ulp.
    const auto open = [&](double b) {
      return !mirel::math::tools::interval_rounds_to_one<float>(value, b + std::fabs(value) * 0x1p-52);
    };
    return open(bound) && open(narrowed);
  }
};

bounded evaluate(kind f, const args& a) {
  const mirel::math::policies::errno_policy pol;
  if (f == kind::first) {
    const double value = md::ellint_f_imp(double{a.phi}, double{a.k}, pol);
    return {value, md::ellint_f_error_bound(a.phi, value),
            md::ellint_pi_error_bound(0, a.phi, a.k, value, true)};
  }
  if (f == kind::second) {
    const double value = md::ellint_e_imp(double{a.phi}, double{a.k}, pol);
    const double bound = md::ellint_e_error_bound(a.phi, a.k, value);
    return {value, bound, bound, mirel::math::tools::rounds_to_one_float(md::ellint_e_first_for_float(a.phi, a.k))};
  }
  const double nu = a.nu, nuc = 1 - nu;
  const double value = f == kind::third ? md::ellint_pi_imp(nu, double{a.phi}, double{a.k}, nuc, pol)
                                        : md::ellint_pi_imp<double>(nu, a.k, nuc, pol);
  const double bound = f == kind::third ? md::ellint_pi_error_bound(nu, a.phi, a.k, value)
                                        : md::ellint_pi_complete_error_bound(value);
  const double narrowed = f == kind::third ? md::ellint_pi_error_bound(nu, a.phi, a.k, value, true) : bound;
  return {value, bound, narrowed};
}

void measure(kind f, const args& a, tally& t) {
  const bounded b = evaluate(f, a);
  const double value = b.value, bound = std::fmin(b.bound, b.narrowed);  // each must hold
  if (!std::isfinite(value) || value == 0) {
    ++t.outside;
    return;
  }
  ++t.cases;
  campaign::mp ref(256);
  reference_at(f, a, 256, ref.v);
  const double err = relative_error(ref.v, value, 0);
  const double ulps = err / 0x1p-53;
  if (ulps > t.double_ulps) t.double_ulps = ulps;
  const double share = err * std::fabs(value) / bound;
  if (share > t.bound_share) t.bound_share = share, t.worst_share = a;
  if (!(share <= 1)) ++t.failed;
  if (b.takes_accurate_path()) ++t.accurate;
  const mirel::math::tools::double_double v =
      f == kind::first    ? md::ellint_f_accurate(a.k, a.phi)
      : f == kind::second ? md::ellint_e_accurate(a.k, a.phi)
      : f == kind::third  ? md::ellint_pi_accurate(a.k, a.nu, a.phi)
                          : md::ellint_pi_complete_accurate(a.k, a.nu);
  const double dd_err = relative_error(ref.v, v.hi, v.lo);
  if (dd_err > t.dd_error) t.dd_error = dd_err, t.worst_dd = a;
  if (mirel::math::tools::round_double_double<float>(v) != mpfr_get_flt(ref.v, MPFR_RNDN)) ++t.misrounded;
}

}  // namespace

int main(int argc, char** argv) {
  campaign::options o;
  std::vector<function_info> chosen;
  const function_info bounded_kinds[] = {functions[0], functions[1], functions[2], functions[3]};
  // parse_options reads from argv[2]; this program has no library argument.
  std::vector<char*> av{argv[0], argv[0]};
  for (int i = 1; i < argc; ++i) av.push_back(argv[i]);
  std::uint64_t hard = 0;
  const auto own = [&](const std::string& option, const char* value) {
    if (option != "--hard") return false;
    hard = std::strtoull(value, nullptr, 10);
    return true;
  };
  if (!campaign::parse_options(static_cast<int>(av.size()), av.data(), bounded_kinds, o, chosen, own)) return 2;
  bool sound = true;
  for (const function_info& fi : chosen) {
    if (hard) {
      std::uint64_t found = 0;
      for (std::uint64_t i = 0; i < o.cases && found < hard; ++i) {
        generator r{std::mt19937_64(o.seed * 0x9E3779B97F4A7C15ull + i * 4 + static_cast<unsigned>(fi.f))};
        const args a = (*fi.regions)[pick_region(fi, r)].sample(r);
        const bounded b = evaluate(fi.f, a);
        if (std::isfinite(b.value) && b.value != 0 && b.takes_accurate_path()) {
          ++found;
          std::printf("%s %a %a %a\n", fi.name, a.k, a.nu, a.phi);
        }
      }
      continue;
    }
    std::vector<tally> total(fi.regions->size());
    std::mutex lock;
    std::atomic<std::uint64_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned th = 0; th < o.threads; ++th) {
      pool.emplace_back([&] {
        std::vector<tally> mine(fi.regions->size());
        for (std::uint64_t i; (i = next.fetch_add(1)) < o.cases;) {
          generator r{std::mt19937_64(o.seed * 0x9E3779B97F4A7C15ull + i * 4 + static_cast<unsigned>(fi.f))};
          const std::size_t reg = pick_region(fi, r);
          measure(fi.f, (*fi.regions)[reg].sample(r), mine[reg]);
        }
        const std::lock_guard<std::mutex> g(lock);
        for (std::size_t j = 0; j < mine.size(); ++j) total[j].add(mine[j]);
      });
    }
    for (auto& th : pool) th.join();
    tally all;
    for (const auto& t : total) all.add(t);
    std::printf("%s: %" PRIu64 " cases in the domain (seed %" PRIu64 "), bound failed %" PRIu64
                ", accurate path %.3g, double-double misrounded %" PRIu64 "\n",
                fi.name, all.cases, o.seed, all.failed, all.accurate / static_cast<double>(all.cases),
                all.misrounded);
    std::printf("  %-40s %8s %11s %11s %9s %8s %4s  %s\n", "region", "cases", "double ulp", "of bound",
                "accurate", "dd log2", "miss", "largest share of the bound at (k nu phi)");
    for (std::size_t j = 0; j < total.size(); ++j) {
      const tally& t = total[j];
      std::printf("  %-40s %8" PRIu64 " %11.2f %11.3g %9.2e %8.1f %4" PRIu64 "  %a %a %a\n", (*fi.regions)[j].name,
                  t.cases, t.double_ulps, t.bound_share, t.accurate / static_cast<double>(t.cases ? t.cases : 1),
                  std::log2(t.dd_error), t.misrounded, t.worst_share.k, t.worst_share.nu, t.worst_share.phi);
    }
    std::printf("  largest double-double error at (%a %a %a)\n", all.worst_dd.k, all.worst_dd.nu, all.worst_dd.phi);
    sound = sound && all.failed == 0 && all.misrounded == 0;
  }
  return sound ? 0 : 1;
}
