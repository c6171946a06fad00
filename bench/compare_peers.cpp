// mirel against its peers: ns per call of mirel, libstdc++'s float forms,
// (when built with GSL) GSL's double functions rounded to float, and for
// the integer orders of J and Y the C library's j0f ... ynf, on the same
// arguments.
//
// Arguments: for each function a few hundred rows taken evenly from its
// committed reference tables (tests/data), so that every region the tables
// cover is timed; and for J and Y of the orders 0, 1 and 5 rows of their own
// in the three regions of x that the C library's peers are timed on
// (x <= 8, 8 < x <= 100, 100 <= x <= 10^4), evenly spread. A peer that refuses a row (libstdc++ throws, GSL returns an
// error status) has it left out of its own figure; the refusals are counted,
// and the ratio mirel/peer compares the two on the rows that peer accepts.
//
// Timing: every figure is a pass over its rows, repeated to about a
// millisecond. The passes of all implementations of a function run in turn
// within one round, in an order that rotates from round to round, and each
// figure is the median over the rounds, so that a change in the machine's
// load falls on every implementation alike. Every call goes through the
// same kind of indirect call, the floor included: glibc's expf, and expf
// followed by logf, over the same number of arguments.
//
//   mirel_compare [--rounds N] [--data DIR] [FUNCTION...]
#include "peers.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/utsname.h>

namespace {

using mirel::peers::outcome;
using mirel::peers::row_call;

struct row {
  double args[3] = {0, 0, 0};
};

// The rows of the comparison: a function on the tables that cover its
// regions. A region whose cost differs by orders of magnitude from the rest
// has a row of its own, so that it neither hides in nor dominates the mean.
struct table_set {
  const char* label;
  const char* function;
  std::vector<const char*> tables;
};

const std::vector<table_set> table_sets = {
    {"assoc_laguerre", "assoc_laguerre", {"assoc_laguerre"}},
    {"assoc_legendre", "assoc_legendre", {"assoc_legendre", "assoc_legendre_negative"}},
    {"assoc_legendre, m >= 90 next to +-1", "assoc_legendre", {"assoc_legendre_near_one"}},
    {"beta", "beta", {"beta"}},
    {"comp_ellint_1", "comp_ellint_1", {"comp_ellint_1"}},
    {"comp_ellint_2", "comp_ellint_2", {"comp_ellint_2"}},
    {"comp_ellint_3", "comp_ellint_3", {"comp_ellint_3"}},
    {"cyl_bessel_i", "cyl_bessel_i", {"bessel_ik_general_i"}},
    {"cyl_bessel_j", "cyl_bessel_j", {"bessel_jy_general_j", "bessel_jy_fixed_jn"}},
    {"cyl_bessel_k", "cyl_bessel_k", {"bessel_ik_general_k", "bessel_ik_fixed_kn"}},
    {"cyl_neumann", "cyl_neumann", {"bessel_jy_general_y", "bessel_jy_fixed_yn"}},
    {"ellint_1", "ellint_1", {"ellint_1"}},
    {"ellint_2", "ellint_2", {"ellint_2"}},
    {"ellint_3", "ellint_3", {"ellint_3"}},
    {"expint", "expint", {"expint_ei"}},
    {"hermite", "hermite", {"hermite"}},
    {"laguerre", "laguerre", {"laguerre"}},
    {"legendre", "legendre", {"legendre"}},
    {"riemann_zeta", "riemann_zeta", {"zeta"}},
    {"sph_bessel", "sph_bessel", {"bessel_spherical_j"}},
    {"sph_legendre", "sph_legendre", {"sph_legendre"}},
    {"sph_legendre, orders above 150", "sph_legendre", {"sph_legendre_high_order"}},
    {"sph_neumann", "sph_neumann", {"bessel_spherical_y"}},
};

constexpr std::size_t rows_per_function = 300;

// A row set of one integer order over an interval of x.
struct order_region {
  std::string label;
  const char* function;
  double order;
  double low;  // excluded
  double high;
};

// J and Y of the orders 0, 1 and 5 in the regions where the C library's
// peers are compared.
const std::vector<order_region> order_regions = [] {
  struct region {
    const char* text;
    double low, high;
  };
  const region regions[] = {{"0 < x <= 8", 0, 8}, {"8 < x <= 100", 8, 100}, {"100 <= x <= 1e4", 100, 1e4}};
  std::vector<order_region> sets;
  for (const char* function : {"cyl_bessel_j", "cyl_neumann"})
    for (int order : {0, 1, 5})
      for (const region& r : regions) {
        const std::string name = (function[4] == 'b' ? "J" : "Y") + std::to_string(order);
        sets.push_back({name + ", " + r.text, function, static_cast<double>(order), r.low, r.high});
      }
  return sets;
}();

// rows_per_function floats spread evenly over (low, high], the order first.
std::vector<row> order_region_rows(const order_region& set) {
  std::vector<row> rows(rows_per_function);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double t = (static_cast<double>(i) + 1) / static_cast<double>(rows.size());
    rows[i].args[0] = set.order;
    rows[i].args[1] = static_cast<float>(set.low + (set.high - set.low) * t);
  }
  return rows;
}

// The argument columns of tests/data/NAME.tsv: every number on a line but
// the last two (the reference value as two words).
std::vector<row> read_table(const std::string& dir, const std::string& name, std::size_t arity) {
  std::ifstream in(dir + "/" + name + ".tsv");
  if (!in) {
    std::fprintf(stderr, "mirel_compare: cannot read %s/%s.tsv\n", dir.c_str(), name.c_str());
    std::exit(2);
  }
  std::vector<row> rows;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::vector<double> numbers;
    for (std::string f; fields >> f;) numbers.push_back(static_cast<double>(std::strtold(f.c_str(), nullptr)));
    if (numbers.size() != arity + 2) continue;
    row r;
    std::copy(numbers.begin(), numbers.begin() + static_cast<long>(arity), r.args);
    rows.push_back(r);
  }
  return rows;
}

// At most `count` rows, spread evenly over all of them.
std::vector<row> spread_sample(const std::vector<row>& all, std::size_t count) {
  if (all.size() <= count) return all;
  std::vector<row> picked;
  for (std::size_t i = 0; i < count; ++i) picked.push_back(all[i * all.size() / count]);
  return picked;
}

// Keeps a result alive without a store or a dependency between calls.
inline void keep(float v) {
#if defined(__GNUC__)
  asm volatile("" : : "x"(v));
#else
  static volatile float sink;
  sink = v;
#endif
}

// One timed figure: an implementation's call over a set of rows.
struct timed_pass {
  timed_pass(row_call c, const std::vector<row>* r) : call(c), rows(r) {}

  row_call call;
  const std::vector<row>* rows;
  long repeats = 1;
  std::vector<double> ns_per_call;

  double run_once() const {
    const auto start = std::chrono::steady_clock::now();
    for (long r = 0; r < repeats; ++r)
      for (const row& a : *rows) keep(call(a.args).value);
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / (static_cast<double>(repeats) * static_cast<double>(rows->size()));
  }
  void calibrate() {
    repeats = 1;
    const double ns = run_once();
    repeats = std::max(1L, static_cast<long>(1.0e6 / (ns * static_cast<double>(rows->size()))));
  }
  double median() const {
    std::vector<double> v = ns_per_call;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
  }
};

// Runs the passes in rounds, rotating their order.
void run_rounds(std::vector<timed_pass*>& passes, int rounds) {
  for (timed_pass* p : passes) p->calibrate();
  for (int r = 0; r < rounds; ++r)
    for (std::size_t i = 0; i < passes.size(); ++i) {
      timed_pass* p = passes[(i + static_cast<std::size_t>(r)) % passes.size()];
      p->ns_per_call.push_back(p->run_once());
    }
}

outcome exp_floor(const double* a) { return {std::exp(static_cast<float>(a[0])), false}; }
outcome exp_log_floor(const double* a) {
  const float x = static_cast<float>(a[0]);
  return {std::exp(x) + std::log(x + 2.0f), false};
}

struct peer_figure {
  bool present = false;
  std::size_t refused = 0;
  double peer_ns = 0;
  double ratio = 0;  // mirel / peer on the rows the peer accepts
};

std::string machine_line() {
  std::string cpu = "unknown CPU";
  std::ifstream info("/proc/cpuinfo");
  for (std::string line; std::getline(info, line);)
    if (line.rfind("model name", 0) == 0) {
      cpu = line.substr(line.find(':') + 2);
      break;
    }
  utsname u{};
  uname(&u);
  return cpu + ", " + u.sysname + " " + u.release + " " + u.machine;
}

std::string load_average() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one.empty() ? "unknown" : one + " " + five + " " + fifteen;
}

const mirel::peers::function_entry& function_named(const char* name) {
  return *std::find_if(std::begin(mirel::peers::functions), std::end(mirel::peers::functions),
                       [&](const auto& f) { return !std::strcmp(f.name, name); });
}

// Times mirel and every peer of `entry` on `rows` and prints one table line.
void time_and_print(const char* label, const mirel::peers::function_entry& entry, const std::vector<row>& rows,
                    int rounds) {
  // Each peer's accepted rows, and mirel timed on them as well.
  std::vector<row> accepted[mirel::peers::implementation_count];
  std::vector<timed_pass> own, mirel_on;
  own.reserve(mirel::peers::implementation_count);
  mirel_on.reserve(mirel::peers::implementation_count);
  peer_figure figures[mirel::peers::implementation_count];
  for (int i = 0; i < mirel::peers::implementation_count; ++i) {
    if (!entry.call[i]) continue;
    figures[i].present = true;
    for (const row& r : rows) {
      if (entry.call[i](r.args).refused) {
        ++figures[i].refused;
      } else {
        accepted[i].push_back(r);
      }
    }
  }
  std::vector<timed_pass*> passes;
  for (int i = 0; i < mirel::peers::implementation_count; ++i) {
    own.emplace_back(entry.call[i], &accepted[i]);
    mirel_on.emplace_back(entry.call[mirel::peers::mirel_impl], &accepted[i]);
    if (!figures[i].present || accepted[i].empty()) continue;
    passes.push_back(&own.back());
    if (i != mirel::peers::mirel_impl && figures[i].refused != 0) passes.push_back(&mirel_on.back());
  }
  run_rounds(passes, rounds);

  const double mirel_ns = own[mirel::peers::mirel_impl].median();
  std::printf("| %s | %.1f", label, mirel_ns);
  for (int i = mirel::peers::libstdcxx_impl; i < mirel::peers::implementation_count; ++i) {
    if (!figures[i].present) {
      std::printf(" | – | – | –");
      continue;
    }
    if (accepted[i].empty()) {
      std::printf(" | – | – | %zu", figures[i].refused);
      continue;
    }
    const double peer_ns = own[static_cast<std::size_t>(i)].median();
    const double mirel_same = figures[i].refused ? mirel_on[static_cast<std::size_t>(i)].median() : mirel_ns;
    std::printf(" | %.1f | %.2f | %zu", peer_ns, mirel_same / peer_ns, figures[i].refused);
  }
  std::printf(" |\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 21;
  std::string data_dir = MIREL_REFERENCE_DIR;
  std::vector<std::string> wanted;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--data") && i + 1 < argc) {
      data_dir = argv[++i];
    } else {
      wanted.push_back(argv[i]);
    }
  }

  const std::time_t now = std::time(nullptr);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  const std::string load_before = load_average();

  // The floor, on as many arguments as a function's set.
  std::vector<row> floor_rows(rows_per_function);
  for (std::size_t i = 0; i < floor_rows.size(); ++i)
    floor_rows[i].args[0] = -20.0 + 40.0 * static_cast<double>(i) / static_cast<double>(floor_rows.size());
  timed_pass exp_pass{&exp_floor, &floor_rows}, exp_log_pass{&exp_log_floor, &floor_rows};
  {
    std::vector<timed_pass*> passes = {&exp_pass, &exp_log_pass};
    run_rounds(passes, rounds);
  }

  std::printf("| function | mirel ns");
  for (int i = mirel::peers::libstdcxx_impl; i < mirel::peers::implementation_count; ++i) {
    const char* name = mirel::peers::implementation_name(i);
    std::printf(" | %s ns | mirel/%s | %s refused", name, name, name);
  }
  std::printf(" |\n|---|---:");
  for (int i = mirel::peers::libstdcxx_impl; i < mirel::peers::implementation_count; ++i) std::printf("|---:|---:|---:");
  std::printf("|\n");
  const auto selected = [&](const char* function) {
    return wanted.empty() || std::find(wanted.begin(), wanted.end(), function) != wanted.end();
  };
  for (const table_set& set : table_sets) {
    if (!selected(set.function)) continue;
    const mirel::peers::function_entry& entry = function_named(set.function);
    std::vector<row> all;
    for (const char* t : set.tables) {
      const std::vector<row> rows = read_table(data_dir, t, entry.arity);
      all.insert(all.end(), rows.begin(), rows.end());
    }
    time_and_print(set.label, entry, spread_sample(all, rows_per_function), rounds);
  }
  for (const order_region& set : order_regions) {
    if (selected(set.function)) time_and_print(set.label.c_str(), function_named(set.function), order_region_rows(set), rounds);
  }

  std::printf("\nFloor on this machine: expf %.1f ns, expf + logf %.1f ns per call.\n", exp_pass.median(),
              exp_log_pass.median());
  std::printf("%zu rows per function, median of %d rounds; %s; %s; load average %s (start), %s (end).\n",
              rows_per_function, rounds, date, machine_line().c_str(), load_before.c_str(),
              load_average().c_str());
}
