// The measuring program of the accuracy report: every exported function,
// libstdc++'s float forms and (when built with GSL) GSL's double functions
// rounded to float, on the committed sample sets.
//
//   mirel_accuracy --data DIR --out DIR [FUNCTION...]
//
// For each function (all of them by default) it reads DIR/NAME.tsv and
// writes OUT/NAME.csv, one line per case: the arguments (exactly), the
// reference and its rounding to float, then for each implementation its
// result (9 significant digits, enough to give the float back), its error in
// float ulps, the errno it left (errno is cleared before every call) and the
// kind of the result (ok, refused, nan, inf, sign: see result_kind).
// tools/accuracy_report.py turns these files into the published tables and
// plots.
#include "peers.hpp"
#include "sample_set.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using mirel::accuracy::sample;
using mirel::peers::function_entry;
using mirel::peers::outcome;

void measure(const function_entry& f, const std::string& data_dir, const std::string& out_dir) {
  const auto cases = mirel::accuracy::load_samples(data_dir + "/" + f.name + ".tsv", f.arity);
  const std::string path = out_dir + "/" + f.name + ".csv";
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (!out) throw std::runtime_error("cannot write " + path);
  for (std::size_t i = 0; i < f.arity; ++i) std::fprintf(out, "arg%zu,", i + 1);
  std::fprintf(out, "reference,rounded");
  for (int impl = 0; impl < mirel::peers::implementation_count; ++impl) {
    if (!f.call[impl]) continue;
    const char* name = mirel::peers::implementation_name(impl);
    std::fprintf(out, ",%s_value,%s_ulps,%s_errno,%s_status", name, name, name, name);
  }
  std::fprintf(out, "\n");
  for (const sample& s : cases) {
    for (const std::string& a : s.arg_texts) std::fprintf(out, "%.17g,", std::strtod(a.c_str(), nullptr));
    std::fprintf(out, "%s,%.9g", s.reference_text.c_str(), static_cast<double>(s.rounded));
    for (int impl = 0; impl < mirel::peers::implementation_count; ++impl) {
      if (!f.call[impl]) continue;
      errno = 0;
      const outcome o = f.call[impl](s.args.data());
      const int reported = errno;
      std::fprintf(out, ",%.9g,%.6g,%d,%s", static_cast<double>(o.value), mirel::accuracy::ulp_error(o.value, s),
                   reported, mirel::accuracy::result_kind(o.value, o.refused, s));
    }
    std::fprintf(out, "\n");
  }
  std::fclose(out);
  std::printf("%-16s %5zu cases\n", f.name, cases.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::string data_dir, out_dir;
  std::vector<std::string> wanted;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--data") && i + 1 < argc) {
      data_dir = argv[++i];
    } else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
      out_dir = argv[++i];
    } else {
      wanted.emplace_back(argv[i]);
    }
  }
  if (data_dir.empty() || out_dir.empty()) {
    std::fprintf(stderr, "usage: %s --data DIR --out DIR [FUNCTION...]\n", argv[0]);
    return 2;
  }
  try {
    std::size_t done = 0;
    for (const function_entry& f : mirel::peers::functions) {
      bool chosen = wanted.empty();
      for (const std::string& w : wanted) chosen = chosen || w == f.name;
      if (!chosen) continue;
      measure(f, data_dir, out_dir);
      ++done;
    }
    if (done == 0) throw std::runtime_error("no such function");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mirel_accuracy: %s\n", e.what());
    return 1;
  }
  return 0;
}
