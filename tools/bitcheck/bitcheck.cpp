// Bit-for-bit comparison of two builds of libmirel: every exported function
// is called with the same arguments in both, and the float results (their
// bit patterns, so NaN payloads and the sign of zero count) and the errno
// each call leaves must agree. Differences are counted by kind (a NaN
// argument, the sign of a zero, errno alone, a pole or other non-finite
// outcome on both sides, a value), the first five of each kind shown.
//
//   mirel_bitcheck BASELINE.so CANDIDATE.so DATA_DIR [RANDOM_PER_FUNCTION] [FUNCTION...]
//
// Arguments:
//   every row of every reference table in DATA_DIR, given to every function
//   with as many arguments as the table has (a table of one function is good
//   test data for its neighbours too); degrees and orders taken modulo 2^32,
//   as the tables store negative orders;
//   RANDOM_PER_FUNCTION random arguments per function (default 10^7): most
//   drawn uniformly from the region where the function has its work, the rest
//   from all float bit patterns (NaN, infinities, subnormals, huge values),
//   orders mostly small, now and then near 2^32 (small negative ones where
//   the order is read as an int) or anywhere in the unsigned range.
// Functions whose work grows with the degree (the polynomials and the
// Legendre functions) are called only with degrees below 10^5, or within
// 10^5 of 2^32 where they read the degree as a small negative one.
//
// Both libraries are loaded side by side with dlopen (RTLD_LOCAL), so that
// each call goes to its own build. Four threads share the random arguments;
// the draw depends only on the function and the index, so runs repeat.
#include <dlfcn.h>
#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

enum class signature { f, ff, fff, uf, uuf };

std::size_t arity(signature s) {
  switch (s) {
    case signature::f: return 1;
    case signature::ff: case signature::uf: return 2;
    default: return 3;
  }
}

// Where a function's arguments are drawn from: the float ranges of its float
// arguments, in order, and the largest small order.
struct function_entry {
  const char* name;  // exported as mirel_<name>f
  signature sig;
  float lo[3];
  float hi[3];
  unsigned max_order;
  bool work_grows_with_degree;
  unsigned signed_orders;  // bit j: order j is read as an int (2^32 - j is -j)
};

const function_entry function_table[] = {
    {"assoc_laguerre", signature::uuf, {-20}, {120}, 80, true, 0},
    {"assoc_legendre", signature::uuf, {-1}, {1}, 120, true, 3},
    {"beta", signature::ff, {0, 0}, {60, 60}, 0, false, 0},
    {"comp_ellint_1", signature::f, {-1}, {1}, 0, false, 0},
    {"comp_ellint_2", signature::f, {-1}, {1}, 0, false, 0},
    {"comp_ellint_3", signature::ff, {-1, -8}, {1, 1}, 0, false, 0},
    {"cyl_bessel_i", signature::ff, {-30, 0}, {60, 120}, 0, false, 0},
    {"cyl_bessel_j", signature::ff, {-30, 0}, {60, 120}, 0, false, 0},
    {"cyl_bessel_k", signature::ff, {-30, 0}, {60, 120}, 0, false, 0},
    {"cyl_neumann", signature::ff, {-30, 0}, {60, 120}, 0, false, 0},
    {"ellint_1", signature::ff, {-1, -12}, {1, 12}, 0, false, 0},
    {"ellint_2", signature::ff, {-1, -12}, {1, 12}, 0, false, 0},
    {"ellint_3", signature::fff, {-1, -8, -12}, {1, 1, 12}, 0, false, 0},
    {"expint", signature::f, {-100}, {100}, 0, false, 0},
    {"hermite", signature::uf, {-30}, {30}, 120, true, 0},
    {"laguerre", signature::uf, {-20}, {120}, 120, true, 0},
    {"legendre", signature::uf, {-1}, {1}, 200, true, 1},
    {"riemann_zeta", signature::f, {-70}, {70}, 0, false, 0},
    {"sph_bessel", signature::uf, {0}, {120}, 120, false, 0},
    {"sph_legendre", signature::uuf, {-7}, {7}, 120, true, 2},
    {"sph_neumann", signature::uf, {0}, {120}, 120, false, 0},
};

constexpr unsigned degree_cap = 100000;

struct arguments {
  double v[3] = {0, 0, 0};
};

unsigned as_order(double v) {
  return std::isfinite(v) && std::fabs(v) < 9.2e18 ? static_cast<unsigned>(static_cast<long long>(v)) : 0u;
}

bool order_allowed(const function_entry& f, std::size_t j, unsigned u) {
  if (!f.work_grows_with_degree || u < degree_cap) return true;
  return ((f.signed_orders >> j) & 1u) && u > 4294967295u - degree_cap;
}

// One library's 21 functions.
struct library {
  void* handle = nullptr;
  void* fn[sizeof function_table / sizeof function_table[0]] = {};

  explicit library(const char* path) {
    handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      std::fprintf(stderr, "mirel_bitcheck: %s\n", dlerror());
      std::exit(2);
    }
    for (std::size_t i = 0; i < sizeof function_table / sizeof function_table[0]; ++i) {
      const std::string symbol = std::string("mirel_") + function_table[i].name + "f";
      fn[i] = dlsym(handle, symbol.c_str());
      if (!fn[i]) {
        std::fprintf(stderr, "mirel_bitcheck: %s lacks %s\n", path, symbol.c_str());
        std::exit(2);
      }
    }
  }
};

// The outcome of one call: the result's bits and errno after it.
struct outcome {
  std::uint32_t bits;
  int err;
  bool operator==(const outcome& o) const { return bits == o.bits && err == o.err; }
};

outcome call(const library& lib, std::size_t f, const arguments& a) {
  constexpr int sentinel = 4711;
  errno = sentinel;
  float r = 0;
  const auto fv = [&](int i) { return static_cast<float>(a.v[i]); };
  switch (function_table[f].sig) {
    case signature::f: r = reinterpret_cast<float (*)(float)>(lib.fn[f])(fv(0)); break;
    case signature::ff: r = reinterpret_cast<float (*)(float, float)>(lib.fn[f])(fv(0), fv(1)); break;
    case signature::fff:
      r = reinterpret_cast<float (*)(float, float, float)>(lib.fn[f])(fv(0), fv(1), fv(2));
      break;
    case signature::uf:
      r = reinterpret_cast<float (*)(unsigned, float)>(lib.fn[f])(as_order(a.v[0]), fv(1));
      break;
    case signature::uuf:
      r = reinterpret_cast<float (*)(unsigned, unsigned, float)>(lib.fn[f])(as_order(a.v[0]),
                                                                           as_order(a.v[1]), fv(2));
      break;
  }
  const int err = errno;
  std::uint32_t bits;
  std::memcpy(&bits, &r, sizeof bits);
  return {bits, err};
}

bool callable(const function_entry& f, const arguments& a) {
  if (f.sig == signature::uf) return order_allowed(f, 0, as_order(a.v[0]));
  if (f.sig == signature::uuf) {
    return order_allowed(f, 0, as_order(a.v[0])) && order_allowed(f, 1, as_order(a.v[1]));
  }
  return true;
}

// What a difference is, so that a change of outcome rules can be told from a
// change of values: a call with a NaN argument; a zero that changed sign; the
// same bits with another errno; NaN or an infinity on both sides (a pole
// reported another way); any other value.
enum class difference_kind { nan_argument, zero_sign, errno_only, non_finite, value, count };
const char* const difference_kind_names[] = {"NaN argument", "sign of zero", "errno only",
                                             "non-finite", "value"};

difference_kind classify(const arguments& a, std::size_t arity_of_call, const outcome& base,
                         const outcome& cand) {
  for (std::size_t j = 0; j < arity_of_call; ++j)
    if (std::isnan(a.v[j])) return difference_kind::nan_argument;
  if (base.bits == cand.bits) return difference_kind::errno_only;
  if ((base.bits & 0x7fffffffu) == 0 && (cand.bits & 0x7fffffffu) == 0 && base.err == cand.err)
    return difference_kind::zero_sign;
  const auto non_finite = [](std::uint32_t bits) { return (bits & 0x7f800000u) == 0x7f800000u; };
  if (non_finite(base.bits) && non_finite(cand.bits)) return difference_kind::non_finite;
  return difference_kind::value;
}

// Counts of one function's comparisons, and the first few differences of each
// kind.
struct tally {
  std::atomic<unsigned long> calls{0};
  std::atomic<unsigned long> differences{0};
  std::atomic<unsigned long> by_kind[static_cast<int>(difference_kind::count)] = {};
};

void report_difference(std::size_t f, const arguments& a, const outcome& base, const outcome& cand,
                       tally& t) {
  t.differences.fetch_add(1);
  const difference_kind kind = classify(a, arity(function_table[f].sig), base, cand);
  if (t.by_kind[static_cast<int>(kind)].fetch_add(1) < 5) {
    float rb, rc;
    std::memcpy(&rb, &base.bits, sizeof rb);
    std::memcpy(&rc, &cand.bits, sizeof rc);
    std::printf("  DIFFERENT (%s) %s(%a, %a, %a): baseline %a errno %d, candidate %a errno %d\n",
                difference_kind_names[static_cast<int>(kind)], function_table[f].name, a.v[0],
                a.v[1], a.v[2], rb, base.err, rc, cand.err);
  }
}

void compare(const library& base, const library& cand, std::size_t f, const arguments& a, tally& t) {
  const outcome ob = call(base, f, a);
  const outcome oc = call(cand, f, a);
  t.calls.fetch_add(1, std::memory_order_relaxed);
  if (!(ob == oc)) report_difference(f, a, ob, oc, t);
}

// The i-th random argument set of function f.
arguments draw(const function_entry& entry, std::size_t f, unsigned long i) {
  std::mt19937_64 rng((static_cast<std::uint64_t>(f) << 40) ^ (i * 0x9e3779b97f4a7c15ull));
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  arguments a;
  std::size_t float_index = 0;
  const std::size_t orders = entry.sig == signature::uf ? 1 : entry.sig == signature::uuf ? 2 : 0;
  for (std::size_t j = 0; j < arity(entry.sig); ++j) {
    const double choice = unit(rng);
    if (j < orders) {
      if (choice < 0.85) {
        a.v[j] = static_cast<double>(rng() % (entry.max_order + 1));
      } else if (choice < 0.95) {
        a.v[j] = static_cast<double>(rng() % 3000);
      } else if (((entry.signed_orders >> j) & 1u) || (choice < 0.98 && !entry.work_grows_with_degree)) {
        a.v[j] = static_cast<double>(4294967295u - rng() % 200);  // small negative orders
      } else if (entry.work_grows_with_degree) {
        a.v[j] = static_cast<double>(rng() % degree_cap);
      } else {
        a.v[j] = static_cast<double>(static_cast<std::uint32_t>(rng()));
      }
    } else {
      const float lo = entry.lo[float_index], hi = entry.hi[float_index];
      ++float_index;
      if (choice < 0.8) {
        a.v[j] = static_cast<float>(lo + (hi - lo) * unit(rng));
      } else if (choice < 0.85) {
        a.v[j] = static_cast<float>(rng() % 64) * 0.25f - 8.0f;  // whole and quarter values
      } else {
        const std::uint32_t bits = static_cast<std::uint32_t>(rng());
        float x;
        std::memcpy(&x, &bits, sizeof x);
        a.v[j] = x;
      }
    }
  }
  return a;
}

struct table {
  std::string name;
  std::size_t arity = 0;  // the argument columns: all but the two reference words
  std::vector<arguments> rows;
};

std::vector<table> read_tables(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (!d) {
    std::fprintf(stderr, "mirel_bitcheck: cannot open %s\n", dir.c_str());
    std::exit(2);
  }
  std::vector<table> tables;
  while (dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if (n.size() <= 4 || n.compare(n.size() - 4, 4, ".tsv") != 0) continue;
    table t{n, 0, {}};
    std::ifstream in(dir + "/" + n);
    for (std::string line; std::getline(in, line);) {
      line = line.substr(0, line.find('#'));
      std::istringstream fields(line);
      std::vector<double> numbers;
      for (std::string s; fields >> s;) numbers.push_back(static_cast<double>(std::strtold(s.c_str(), nullptr)));
      if (numbers.size() < 3 || numbers.size() > 5) continue;
      t.arity = numbers.size() - 2;
      arguments a;
      for (std::size_t j = 0; j < t.arity; ++j) a.v[j] = numbers[j];
      t.rows.push_back(a);
    }
    if (!t.rows.empty()) tables.push_back(std::move(t));
  }
  closedir(d);
  return tables;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: mirel_bitcheck BASELINE.so CANDIDATE.so DATA_DIR [RANDOM_PER_FUNCTION] [FUNCTION...]\n");
    return 2;
  }
  const library base(argv[1]);
  const library cand(argv[2]);
  const std::string data_dir = argv[3];
  const unsigned long random_count = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 10000000ul;
  std::vector<std::string> wanted(argv + (argc > 5 ? 5 : argc), argv + argc);
  constexpr std::size_t function_count = sizeof function_table / sizeof function_table[0];
  constexpr unsigned threads = 4;

  const auto tables = read_tables(data_dir);
  unsigned long total_differences = 0;
  for (std::size_t f = 0; f < function_count; ++f) {
    const function_entry& entry = function_table[f];
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), entry.name) == wanted.end()) continue;
    tally table_tally, random_tally;
    std::vector<arguments> table_rows;
    std::size_t table_count = 0;
    for (const table& t : tables) {
      if (t.arity != arity(entry.sig)) continue;
      ++table_count;
      for (const arguments& a : t.rows)
        if (callable(entry, a)) table_rows.push_back(a);
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
      pool.emplace_back([&, t] {
        for (std::size_t i = t; i < table_rows.size(); i += threads) compare(base, cand, f, table_rows[i], table_tally);
        for (unsigned long i = t; i < random_count; i += threads) {
          const arguments a = draw(entry, f, i);
          if (callable(entry, a)) compare(base, cand, f, a, random_tally);
        }
      });
    }
    for (std::thread& th : pool) th.join();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    const unsigned long d = table_tally.differences + random_tally.differences;
    total_differences += d;
    std::printf("%-15s %s  %zu tables, %lu table calls, %lu random calls, %lu differences (%.0f s)\n",
                entry.name, d ? "DIFFERENT" : "identical", table_count, table_tally.calls.load(),
                random_tally.calls.load(), d, seconds.count());
    for (int k = 0; k < static_cast<int>(difference_kind::count); ++k) {
      const unsigned long n = table_tally.by_kind[k] + random_tally.by_kind[k];
      if (n) std::printf("    %-13s %lu (%lu in tables)\n", difference_kind_names[k], n, table_tally.by_kind[k].load());
    }
    std::fflush(stdout);
  }
  std::printf(total_differences ? "bitcheck: DIFFERENCES FOUND\n" : "bitcheck: all results bit-identical\n");
  return total_differences ? 1 : 0;
}
