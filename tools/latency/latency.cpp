// Latency probe: every exported function on a grid of adversarial arguments,
// the slowest call of each printed with its arguments and its time.
//
//   mirel_latency LIBRARY.so [--quick] [--limit SECONDS] [--list] [--random N [--seed S]] [FUNCTION...]
//
// The grid: degrees and orders 0 .. 3 and 2^k - 1, 2^k, 2^k + 1 up to
// 4294967295 (as floats too, negated, and 2^k + 1/2 for the real orders);
// arguments 0, -0, the least subnormal, tiny, 1/2, 1, 10, 10^4, 10^8, 10^30,
// the largest float, +-inf, NaN, -1, and next to the turning point of the
// function at that degree or order (x = nu for the Bessel functions,
// sqrt(2n + 1) for Hermite, 4n + 2 for Laguerre, 1 - 1/n^2 for Legendre);
// for the functions of x alone a grid of their own. --quick takes seven
// degrees and orders (0, 1, 3, 2^10 + 1, 2^20 + 1, 2^31 - 1, 2^32 - 1) and
// stops a call after 0.02 s instead of 2 s: a few seconds in all. --list
// prints every call slower than 100 us after the function's line.
// --random N replaces the grid of the two Legendre functions of degree and
// order by N random calls: degrees log-uniform from 10^3 to 2^32 - 1, orders
// log-uniform from 1 to the degree (a quarter of them within 3000 of it),
// the argument uniform in (-1, 1) or (0, pi) for half the calls and next to
// the turning point in the order ((n + 1/2) sin theta = m, within a relative
// 10^-6 to 10^-1) for the rest.
//
// Each function runs in a child process that reports after every call, so a
// call that has not returned when its time is up (2 s, 0.02 s with --quick,
// or --limit) is stopped (it is listed as taking at least that long) and the
// child restarted after it. A call is
// timed; calls below 50 ms are repeated four times and the fastest counts,
// so that a page fault, an interrupt or a busy machine does not set the
// figure. A report, not a test: nothing here passes or fails.
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class signature { f, ff, fff, uf, uuf };

// Where the work of a function turns at degree or order n: the turning point
// its arguments are placed next to.
enum class turning { none, order, hermite, laguerre, legendre };

struct function_entry {
  const char* name;
  signature sig;
  turning turn;
};

const function_entry function_table[] = {
    {"assoc_laguerre", signature::uuf, turning::laguerre},
    {"assoc_legendre", signature::uuf, turning::legendre},
    {"beta", signature::ff, turning::none},
    {"comp_ellint_1", signature::f, turning::none},
    {"comp_ellint_2", signature::f, turning::none},
    {"comp_ellint_3", signature::ff, turning::none},
    {"cyl_bessel_i", signature::ff, turning::order},
    {"cyl_bessel_j", signature::ff, turning::order},
    {"cyl_bessel_k", signature::ff, turning::order},
    {"cyl_neumann", signature::ff, turning::order},
    {"ellint_1", signature::ff, turning::none},
    {"ellint_2", signature::ff, turning::none},
    {"ellint_3", signature::fff, turning::none},
    {"expint", signature::f, turning::none},
    {"hermite", signature::uf, turning::hermite},
    {"laguerre", signature::uf, turning::laguerre},
    {"legendre", signature::uf, turning::legendre},
    {"riemann_zeta", signature::f, turning::none},
    {"sph_bessel", signature::uf, turning::order},
    {"sph_legendre", signature::uuf, turning::legendre},
    {"sph_neumann", signature::uf, turning::order},
};
constexpr std::size_t function_count = sizeof function_table / sizeof function_table[0];

struct call_args {
  double v[3] = {0, 0, 0};
};

constexpr float finf = std::numeric_limits<float>::infinity();
constexpr float fnan = std::numeric_limits<float>::quiet_NaN();

std::vector<double> unsigned_orders(bool quick) {
  if (quick) return {0, 1, 3, 1025, 1048577, 2147483647, 4294967295};
  std::vector<double> n = {0, 1, 2, 3};
  for (int k = 2; k <= 32; ++k) {
    const double p = std::ldexp(1.0, k);
    for (double d : {-1.0, 0.0, 1.0}) {
      if (p + d <= 4294967295.0) n.push_back(p + d);
    }
  }
  return n;
}

// The real orders of the cylindrical functions: the unsigned grid as floats,
// negated, half-integers, and the ends of the float range.
std::vector<double> real_orders(bool quick) {
  std::vector<double> v;
  for (double n : unsigned_orders(quick)) {
    const float f = static_cast<float>(n);
    v.push_back(f);
    if (f != 0) v.push_back(-f);
  }
  for (int k = 0; k <= 22; k += quick ? 4 : 1) {
    v.push_back(std::ldexp(1.0, k) + 0.5);
    v.push_back(-(std::ldexp(1.0, k) + 0.5));
  }
  for (float f : {1e30f, std::numeric_limits<float>::max(), finf, -finf, fnan}) v.push_back(f);
  return v;
}

std::vector<double> plain_arguments() {
  return {0.0, -0.0, std::numeric_limits<float>::denorm_min(), 1e-30, 0.5, 1, 10, 1e4, 1e8, 1e30,
          std::numeric_limits<float>::max(), finf, -finf, fnan, -1};
}

// Arguments next to the turning point of degree or order n.
std::vector<double> turning_arguments(turning t, double n) {
  const double a = std::fabs(n);
  if (!std::isfinite(a)) return {};
  switch (t) {
    case turning::none:
      return {};
    case turning::order:
      return {a * 0.5, a * (1 - 1e-3), a - std::cbrt(a), a, a + std::cbrt(a), a * (1 + 1e-3), a * 2, a * 80};
    case turning::hermite: {
      const double s = std::sqrt(2 * a + 1);
      return {s * 0.5, s * (1 - 1e-3), s, s * (1 + 1e-3), -s};
    }
    case turning::laguerre: {
      const double s = 4 * a + 2;
      return {s * 0.5, s * (1 - 1e-3), s, s * (1 + 1e-3), s * 2};
    }
    case turning::legendre: {
      const double e = a > 0 ? 1 / (a * a) : 0.5;
      return {1 - e, -(1 - e), 1 - 1e-3, 0.5, 1 - 10 * e};
    }
  }
  return {};
}

// Arguments of the functions of x alone (and of beta and the elliptic
// integrals, each argument from the same list).
std::vector<double> x_grid() {
  std::vector<double> x = plain_arguments();
  for (double v : {-1e30, -100.0, -10.0, -0.5, 0.999999, -0.999999, 0.9999999, 2.0, 50.0, 88.7, 1e3, 1e-8, 1.0000001,
                   -1.0000001, 37.0, -37.0}) {
    x.push_back(v);
  }
  return x;
}

std::vector<call_args> grid(const function_entry& f, bool quick) {
  std::vector<call_args> calls;
  const auto with_x = [&](double a, double b) {
    std::vector<double> xs = plain_arguments();
    for (double x : turning_arguments(f.turn, f.sig == signature::uuf ? b : a)) xs.push_back(x);
    return xs;
  };
  switch (f.sig) {
    case signature::f:
      for (double x : x_grid()) calls.push_back({{x}});
      break;
    case signature::ff:
      if (f.turn == turning::order) {
        for (double v : real_orders(quick)) {
          for (double x : with_x(v, 0)) calls.push_back({{v, x}});
        }
      } else {
        for (double a : x_grid()) {
          for (double b : x_grid()) calls.push_back({{a, b}});
        }
      }
      break;
    case signature::fff: {
      const std::vector<double> xs = x_grid();
      for (std::size_t i = 0; i < xs.size(); i += quick ? 3 : 1) {
        for (std::size_t j = 0; j < xs.size(); j += quick ? 3 : 1) {
          for (double c : xs) calls.push_back({{xs[i], xs[j], c}});
        }
      }
      break;
    }
    case signature::uf:
      for (double n : unsigned_orders(quick)) {
        for (double x : with_x(n, 0)) calls.push_back({{n, x}});
      }
      break;
    case signature::uuf: {
      // Both degrees from the quick list: the pairs multiply.
      std::vector<double> n = unsigned_orders(true);
      for (double a : n) {
        for (double b : n) {
          for (double x : with_x(a, a)) calls.push_back({{a, b, x}});
        }
      }
      break;
    }
  }
  return calls;
}

// The random calls of --random for assoc_legendre (x) or sph_legendre (theta).
std::vector<call_args> random_legendre_calls(bool angle, std::size_t count, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<call_args> calls;
  for (std::size_t i = 0; i < count; ++i) {
    const double n = std::floor(std::exp(std::log(1e3) + unit(rng) * (std::log(4294967295.0) - std::log(1e3))));
    double m = std::floor(std::exp(unit(rng) * std::log(n)));
    if (unit(rng) < 0.25) m = std::fmax(1, n - std::floor(unit(rng) * 3000));
    double theta = 0;
    if (unit(rng) < 0.5) {
      theta = unit(rng) * 3.141592653589793;
    } else {
      const double offset = std::exp(std::log(1e-6) + unit(rng) * (std::log(1e-1) - std::log(1e-6)));
      const double sine = std::fmin(1, m / (n + 0.5) * (unit(rng) < 0.5 ? 1 - offset : 1 + offset));
      theta = std::asin(sine);
      if (unit(rng) < 0.5) theta = 3.141592653589793 - theta;
    }
    calls.push_back({{n, m, angle ? static_cast<float>(theta) : static_cast<float>(std::cos(theta))}});
  }
  return calls;
}

using clock_type = std::chrono::steady_clock;

// One call of function f of the library at a, its time in seconds.
double time_call(void* fn, signature sig, const call_args& a) {
  const auto fv = [&](int i) { return static_cast<float>(a.v[i]); };
  const auto uv = [&](int i) { return static_cast<unsigned>(a.v[i]); };
  volatile float sink = 0;
  const auto start = clock_type::now();
  switch (sig) {
    case signature::f: sink = reinterpret_cast<float (*)(float)>(fn)(fv(0)); break;
    case signature::ff: sink = reinterpret_cast<float (*)(float, float)>(fn)(fv(0), fv(1)); break;
    case signature::fff: sink = reinterpret_cast<float (*)(float, float, float)>(fn)(fv(0), fv(1), fv(2)); break;
    case signature::uf: sink = reinterpret_cast<float (*)(unsigned, float)>(fn)(uv(0), fv(1)); break;
    case signature::uuf:
      sink = reinterpret_cast<float (*)(unsigned, unsigned, float)>(fn)(uv(0), uv(1), fv(2));
      break;
  }
  (void)sink;
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

// The child: calls[from ..] in order, each time written to the pipe.
[[noreturn]] void run_child(void* fn, signature sig, const std::vector<call_args>& calls, std::size_t from, int out) {
  for (std::size_t i = from; i < calls.size(); ++i) {
    double t = time_call(fn, sig, calls[i]);
    if (t < 0.05) {
      for (int r = 0; r < 4; ++r) t = std::min(t, time_call(fn, sig, calls[i]));
    }
    if (write(out, &t, sizeof t) != static_cast<ssize_t>(sizeof t)) _exit(1);
  }
  _exit(0);
}

struct result {
  double seconds = 0;
  std::size_t index = 0;
  bool stopped = false;  // did not return within the limit
  std::size_t slower_than_100us = 0;
  std::vector<std::pair<std::size_t, double>> slow;  // every call above 100 us, with --list
  std::size_t calls = 0;
};

result probe(void* fn, signature sig, const std::vector<call_args>& calls, double limit) {
  result r;
  std::size_t next = 0;
  while (next < calls.size()) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(2);
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      run_child(fn, sig, calls, next, fds[1]);
    }
    close(fds[1]);
    for (;;) {
      pollfd p{fds[0], POLLIN, 0};
      // A tenth of a second more than the limit: a fresh child on a busy
      // machine may wait for the processor before its first call.
      const int ready = poll(&p, 1, static_cast<int>(limit * 1000) + 100);
      double t = 0;
      if (ready > 0 && read(fds[0], &t, sizeof t) == static_cast<ssize_t>(sizeof t)) {
        ++r.calls;
        if (t > 100e-6) {
          ++r.slower_than_100us;
          r.slow.emplace_back(next, t);
        }
        if (t > r.seconds && !r.stopped) {
          r.seconds = t;
          r.index = next;
        }
        ++next;
        continue;
      }
      if (ready == 0) {
        // The call at `next` is still running: stop it, count it at the limit.
        kill(child, SIGKILL);
        ++r.calls;
        ++r.slower_than_100us;
        r.slow.emplace_back(next, limit);
        if (!r.stopped) {
          r.stopped = true;
          r.seconds = limit;
          r.index = next;
        }
        ++next;
      }
      break;  // timed out, or the child finished (end of file)
    }
    close(fds[0]);
    waitpid(child, nullptr, 0);
  }
  return r;
}

std::string describe(signature sig, const call_args& a) {
  char buf[160];
  switch (sig) {
    case signature::f: std::snprintf(buf, sizeof buf, "(%a)", a.v[0]); break;
    case signature::ff: std::snprintf(buf, sizeof buf, "(%a, %a)", a.v[0], a.v[1]); break;
    case signature::fff: std::snprintf(buf, sizeof buf, "(%a, %a, %a)", a.v[0], a.v[1], a.v[2]); break;
    case signature::uf: std::snprintf(buf, sizeof buf, "(%u, %a)", static_cast<unsigned>(a.v[0]), a.v[1]); break;
    case signature::uuf:
      std::snprintf(buf, sizeof buf, "(%u, %u, %a)", static_cast<unsigned>(a.v[0]), static_cast<unsigned>(a.v[1]),
                    a.v[2]);
      break;
  }
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mirel_latency LIBRARY.so [--quick] [--limit SECONDS] [--list] [FUNCTION...]\n");
    return 2;
  }
  void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    std::fprintf(stderr, "mirel_latency: %s\n", dlerror());
    return 2;
  }
  bool quick = false;
  bool list = false;
  double limit = 0;
  std::size_t random_count = 0;
  unsigned seed = 1;
  std::vector<std::string> only;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      quick = true;
    } else if (std::strcmp(argv[i], "--list") == 0) {
      list = true;
    } else if (std::strcmp(argv[i], "--limit") == 0 && i + 1 < argc) {
      limit = std::strtod(argv[++i], nullptr);
    } else if (std::strcmp(argv[i], "--random") == 0 && i + 1 < argc) {
      random_count = std::strtoul(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      only.emplace_back(argv[i]);
    }
  }
  if (!(limit > 0)) limit = quick ? 0.02 : 2.0;
  std::printf("%-15s %8s %9s  %s\n", "function", "calls", ">100us", "slowest call");
  for (std::size_t f = 0; f < function_count; ++f) {
    const function_entry& e = function_table[f];
    if (!only.empty() && std::find(only.begin(), only.end(), e.name) == only.end()) continue;
    void* fn = dlsym(lib, (std::string("mirel_") + e.name + "f").c_str());
    if (!fn) {
      std::fprintf(stderr, "mirel_latency: the library lacks mirel_%sf\n", e.name);
      return 2;
    }
    const bool random_legendre = random_count > 0 && e.sig == signature::uuf && e.turn == turning::legendre;
    if (random_count > 0 && !random_legendre) continue;
    const std::vector<call_args> calls =
        random_legendre ? random_legendre_calls(std::strcmp(e.name, "sph_legendre") == 0, random_count, seed)
                        : grid(e, quick);
    const result r = probe(fn, e.sig, calls, limit);
    const bool ms = r.seconds >= 1e-3;
    std::printf("%-15s %8zu %9zu  %s%.3g %s %s\n", e.name, r.calls, r.slower_than_100us, r.stopped ? ">= " : "",
                r.seconds * (ms ? 1e3 : 1e6), ms ? "ms" : "us", describe(e.sig, calls[r.index]).c_str());
    if (list) {
      for (const auto& [index, seconds] : r.slow) {
        std::printf("    %s%.3g ms %s\n", seconds >= limit ? ">= " : "", seconds * 1e3,
                    describe(e.sig, calls[index]).c_str());
      }
    }
    std::fflush(stdout);
  }
  return 0;
}
