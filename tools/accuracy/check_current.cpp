// Keeps the published accuracy report honest: a small subset of its cases,
// written by tools/accuracy_report.py next to the tables, with mirel's
// result and errno as the report measured them. Any difference means the
// tables no longer describe the library, and the report must be regenerated.
//
//   accuracy_report_current docs/accuracy/current.tsv
//
// Each line: the function, its arguments, the reference, its rounding to
// float, mirel's result (hex float) and the errno mirel left (cleared
// before the call). Only normal-range results within an ulp with no errno
// are chosen, so that the check follows the accuracy, not the outcomes at
// the edges of the domain.
#include "peers.hpp"
#include "sample_set.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

const mirel::peers::function_entry* find_function(const std::string& name) {
  for (const auto& f : mirel::peers::functions)
    if (name == f.name) return &f;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CURRENT.tsv\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  int cases = 0, stale = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> words = mirel::accuracy::tab_fields(line);
    const auto* f = words.empty() ? nullptr : find_function(words[0]);
    if (!f || words.size() != f->arity + 5) {
      std::fprintf(stderr, "malformed line: %s\n", line.c_str());
      return 2;
    }
    mirel::accuracy::sample s;
    for (std::size_t i = 0; i < f->arity; ++i) s.args.push_back(std::strtod(words[1 + i].c_str(), nullptr));
    s.reference = std::strtold(words[1 + f->arity].c_str(), nullptr);
    s.rounded = std::strtof(words[2 + f->arity].c_str(), nullptr);
    const float published = std::strtof(words[3 + f->arity].c_str(), nullptr);
    const int published_errno = std::atoi(words[4 + f->arity].c_str());

    errno = 0;
    const float now = f->call[mirel::peers::mirel_impl](s.args.data()).value;
    const int now_errno = errno;
    ++cases;
    if (std::memcmp(&now, &published, sizeof now) != 0 || now_errno != published_errno) {
      ++stale;
      std::fprintf(stderr, "%s: published %a (%.3g ulp, errno %d), now %a (%.3g ulp, errno %d)\n",
                   line.c_str(), static_cast<double>(published), mirel::accuracy::ulp_error(published, s),
                   published_errno, static_cast<double>(now), mirel::accuracy::ulp_error(now, s), now_errno);
    }
  }
  if (cases == 0) {
    std::fprintf(stderr, "no cases in %s\n", argv[1]);
    return 2;
  }
  if (stale) {
    std::fprintf(stderr,
                 "%d of %d published results differ from the library's: regenerate the report with\n"
                 "  /usr/bin/python3 tools/accuracy_report.py\n",
                 stale, cases);
    return 1;
  }
  std::printf("%d published results match the library\n", cases);
  return 0;
}
