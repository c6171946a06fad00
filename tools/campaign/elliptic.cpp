// Dense accuracy campaign of the incomplete elliptic integrals F, E and Pi
// and the complete integral of the third kind against MPFR: random
// arguments in regions weighted toward where they are hard (k next to +-1,
// phi next to multiples of pi/2 and huge, nu next to 1 and next to the pole
// nu sin^2 phi = 1, tiny arguments), each call of the library compared with
// the reference rounded correctly to float.
//
//   mirel_campaign_elliptic LIBRARY [CASES] [FUNCTION...] [--threads N]
//       [--seed S] [--list N]
//
// LIBRARY is a libmirel.so (loaded with dlopen, so that two builds can be
// measured with the same samples); FUNCTION is one of ellint_1, ellint_2,
// ellint_3, comp_ellint_3 (default: all). Prints per function and region the
// cases, the share correctly rounded and the largest error in float ulps with
// its arguments, and lists up to N misrounded cases (in the form
// "FUNCTION K [NU] [PHI] RESULT" that tools/campaign/confirm_elliptic.py
// reads, which confirms each by mpmath at two precisions).
//
// References: Carlson's symmetric integrals in MPFR arithmetic (duplication
// until the deviations are below 2^-(p+8)/6, then the fifth-order series of
// Carlson 1995, whose remainder is of the sixth order), with
//   F = s RF(c^2, 1 - k^2 s^2, 1),  E = F - k^2 s^3 RD(c^2, 1 - k^2 s^2, 1)/3,
//   Pi = F + nu s^3 RJ(c^2, 1 - k^2 s^2, 1, 1 - nu s^2)/3,
// s = sin phi and c = cos phi after phi is reduced by multiples of pi (each
// adding twice the complete integral), all at a precision that holds phi
// exactly. Each reference is decided at two precisions, 128 and 192 bits: a
// reference whose float changes between them, or that lies too close to a
// midpoint between two floats for its precision to tell the side, is
// evaluated at 384 and 576 bits, and one that is still not decided is
// counted as undecided, never trusted.
//
// The samples of case i depend only on the seed and i, whatever the number
// of threads.
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "campaign_common.hpp"

#include "elliptic_reference.hpp"

namespace {

using namespace campaign_elliptic;

// ---- the library -----------------------------------------------------------------

struct library {
  float (*ellint_1)(float, float);
  float (*ellint_2)(float, float);
  float (*ellint_3)(float, float, float);
  float (*comp_ellint_3)(float, float);

  explicit library(const char* path) {
    void* h = campaign::open_library(path);
    ellint_1 = campaign::symbol<float (*)(float, float)>(h, "mirel_ellint_1f");
    ellint_2 = campaign::symbol<float (*)(float, float)>(h, "mirel_ellint_2f");
    ellint_3 = campaign::symbol<float (*)(float, float, float)>(h, "mirel_ellint_3f");
    comp_ellint_3 = campaign::symbol<float (*)(float, float)>(h, "mirel_comp_ellint_3f");
    if (!ellint_1 || !ellint_2 || !ellint_3 || !comp_ellint_3) {
      std::fprintf(stderr, "%s lacks an elliptic integral\n", path);
      std::exit(2);
    }
  }

  float call(kind f, const args& a) const {
    switch (f) {
      case kind::first: return ellint_1(a.k, a.phi);
      case kind::second: return ellint_2(a.k, a.phi);
      case kind::third: return ellint_3(a.k, a.nu, a.phi);
      case kind::complete_third: return comp_ellint_3(a.k, a.nu);
    }
    return 0;
  }
};

// ---- the campaign ------------------------------------------------------------------

struct tally {
  std::uint64_t cases = 0, correct = 0, undecided = 0;
  double max_ulp = -1;
  args worst{};
  std::vector<std::pair<args, float>> wrong;
};

// The arguments in the order of the C function, separated by sep.
std::string args_text(kind f, const args& a, const char* sep = ", ") {
  std::vector<float> values{a.k};
  if (f == kind::third || f == kind::complete_third) values.push_back(a.nu);
  if (f != kind::complete_third) values.push_back(a.phi);
  std::string text;
  for (const float v : values) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
    text += (text.empty() ? "" : sep) + std::string(buf);
  }
  return text;
}

void add(tally& to, const tally& from, unsigned list) {
  to.cases += from.cases;
  to.correct += from.correct;
  to.undecided += from.undecided;
  if (from.max_ulp > to.max_ulp) to.max_ulp = from.max_ulp, to.worst = from.worst;
  for (const auto& w : from.wrong) {
    if (to.wrong.size() < list) to.wrong.push_back(w);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s LIBRARY [CASES] [FUNCTION...] [--threads N] [--seed S] [--list N]\n",
                 argv[0]);
    return 2;
  }
  const library lib(argv[1]);
  campaign::options o;
  std::vector<function_info> chosen;
  const auto no_own_options = [](const std::string&, const char*) { return false; };
  if (!campaign::parse_options(argc, argv, functions, o, chosen, no_own_options)) return 2;
  const std::uint64_t cases = o.cases, seed = o.seed;
  const unsigned threads = o.threads, list = o.list;
  for (std::size_t fn = 0; fn < chosen.size(); ++fn) {
    const function_info& fi = chosen[fn];
    std::vector<tally> total(fi.regions->size());
    std::mutex lock;
    std::atomic<std::uint64_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
      pool.emplace_back([&] {
        std::vector<tally> mine(fi.regions->size());
        for (std::uint64_t i; (i = next.fetch_add(1)) < cases;) {
          generator r{std::mt19937_64(seed * 0x9E3779B97F4A7C15ull + i * 4 + static_cast<unsigned>(fi.f))};
          const std::size_t reg = pick_region(fi, r);
          const args a = (*fi.regions)[reg].sample(r);
          tally& m = mine[reg];
          float rounded = 0;
          long double value = 0;
          ++m.cases;
          if (!reference(fi.f, a, rounded, value)) {
            ++m.undecided;
            continue;
          }
          const float got = lib.call(fi.f, a);
          double err = 0;
          if (std::isinf(rounded) || std::isinf(got) || std::isnan(got)) {
            err = got == rounded ? 0 : INFINITY;
          } else {
            err = static_cast<double>(std::fabs(static_cast<long double>(got) - value) / float_ulp(value));
          }
          if (got == rounded) {
            ++m.correct;
          } else if (m.wrong.size() < list) {
            m.wrong.emplace_back(a, got);
          }
          if (err > m.max_ulp) m.max_ulp = err, m.worst = a;
        }
        const std::lock_guard<std::mutex> g(lock);
        for (std::size_t j = 0; j < mine.size(); ++j) add(total[j], mine[j], list);
      });
    }
    for (auto& t : pool) t.join();
    tally all;
    for (const auto& t : total) add(all, t, list);
    std::printf("%s%s: %llu cases (seed %llu), %.4f %% correctly rounded, %llu misrounded, max %.3f ulp "
                "at (%s); %llu undecided\n",
                fn ? "\n" : "", fi.name, static_cast<unsigned long long>(all.cases),
                static_cast<unsigned long long>(seed),
                100.0 * all.correct / static_cast<double>(all.cases - all.undecided),
                static_cast<unsigned long long>(all.cases - all.correct - all.undecided), all.max_ulp,
                args_text(fi.f, all.worst).c_str(), static_cast<unsigned long long>(all.undecided));
    std::printf("  %-42s %9s %12s %10s  %s\n", "region", "cases", "correct", "max ulp", "at");
    for (std::size_t j = 0; j < total.size(); ++j) {
      const tally& t = total[j];
      std::printf("  %-42s %9llu %11.4f%% %10.3f  (%s)\n", (*fi.regions)[j].name,
                  static_cast<unsigned long long>(t.cases),
                  100.0 * t.correct / static_cast<double>(std::max<std::uint64_t>(1, t.cases - t.undecided)),
                  t.max_ulp, args_text(fi.f, t.worst).c_str());
    }
    for (std::size_t j = 0; j < total.size(); ++j) {
      for (const auto& w : total[j].wrong) {
        std::printf("  misrounded: %s %s %a  # %s\n", fi.name, args_text(fi.f, w.first, " ").c_str(),
                    static_cast<double>(w.second), (*fi.regions)[j].name);
      }
    }
    // The same, one tab-separated record a line, for tools/campaign/campaign.py
    // (the misrounded cases come from confirm_elliptic.py).
    for (std::size_t j = 0; j < total.size(); ++j) {
      const tally& t = total[j];
      std::printf("summary\t%s\t%s\t%llu\t%llu\t%llu\t%.3f\t(%s)\n", fi.name, (*fi.regions)[j].name,
                  static_cast<unsigned long long>(t.cases), static_cast<unsigned long long>(t.correct),
                  static_cast<unsigned long long>(t.undecided), t.max_ulp, args_text(fi.f, t.worst).c_str());
    }
  }
  return 0;
}
