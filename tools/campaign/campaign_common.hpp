// What the MPFR campaigns (polynomials.cpp, elliptic.cpp) share: an MPFR
// number that clears itself, the float ulp of an error, the library loaded
// at run time, and the command line
//   PROGRAM LIBRARY [CASES] [FUNCTION...] [--threads N] [--seed S] [--list N]
// (a program may take options of its own beside these).
#ifndef MIREL_CAMPAIGN_COMMON_HPP
#define MIREL_CAMPAIGN_COMMON_HPP

#include <dlfcn.h>
#include <mpfr.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace campaign {

struct mp {
  mpfr_t v;
  explicit mp(mpfr_prec_t p) { mpfr_init2(v, p); }
  ~mp() { mpfr_clear(v); }
  mp(const mp&) = delete;
  mp& operator=(const mp&) = delete;
};

// The float ulp at the magnitude of v (subnormal spacing below the normal
// range).
inline long double float_ulp(long double v) {
  int e = v == 0 ? -126 : std::ilogb(v);
  if (e < -126) e = -126;
  return std::ldexp(1.0L, e - 23);
}

// The library at path (a libmirel.so), loaded with dlopen so that two builds
// can be measured on the same samples; exits with status 2 if it cannot.
inline void* open_library(const char* path) {
  void* h = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    std::fprintf(stderr, "%s\n", dlerror());
    std::exit(2);
  }
  return h;
}

// The function name of the library h as a pointer of type F (null if absent).
template <class F>
F symbol(void* h, const char* name) {
  return reinterpret_cast<F>(dlsym(h, name));
}

struct options {
  std::uint64_t cases = 100000, seed = 1;
  unsigned threads = 4, list = 10;
};

// Reads argv[2...] into o and the chosen functions (each Info has a name;
// all of them when none is named). own(option, value) takes a program's own
// options with a value and returns whether it knew the option. False, with
// a message, for an unknown function.
template <class Info, std::size_t N, class Own>
bool parse_options(int argc, char** argv, const Info (&functions)[N], options& o, std::vector<Info>& chosen,
                   Own own) {
  for (int i = 2; i < argc; ++i) {
    const std::string s = argv[i];
    if (i + 1 < argc && s == "--threads") {
      o.threads = static_cast<unsigned>(std::atoi(argv[++i]));
    } else if (i + 1 < argc && s == "--seed") {
      o.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (i + 1 < argc && s == "--list") {
      o.list = static_cast<unsigned>(std::atoi(argv[++i]));
    } else if (i + 1 < argc && own(s, argv[i + 1])) {
      ++i;
    } else if (std::isdigit(static_cast<unsigned char>(s[0]))) {
      o.cases = std::strtoull(s.c_str(), nullptr, 10);
    } else {
      bool found = false;
      for (const auto& fi : functions) {
        if (s == fi.name) chosen.push_back(fi), found = true;
      }
      if (!found) {
        std::fprintf(stderr, "unknown function %s\n", s.c_str());
        return false;
      }
    }
  }
  if (chosen.empty()) chosen.assign(std::begin(functions), std::end(functions));
  return true;
}

}  // namespace campaign

#endif
