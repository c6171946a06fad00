/*
 * Loads reference tables from disk and formats the accuracy line of the test log. load_reference
 * strips comments, turns the remaining words into long doubles with parse_value and splits each
 * row into arguments and reference. Bad data is recorded as a test failure without stopping the
 * load.
 */
#include "support/reference.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace mirel::test {

namespace {

long double parse_value(const std::string& token) {
  if (token == "inf") return INFINITY;
  if (token == "-inf") return -INFINITY;
  if (token == "nan") return NAN;
  char* end = nullptr;
  const long double v = std::strtold(token.c_str(), &end);
  // Catches a token with no number and one with trailing characters: 1.5x records a failure, yet
  // 1.5 is still returned.
  if (end == token.c_str() || *end != '\0') {
    ADD_FAILURE() << "unreadable value '" << token << "' in reference data";
  }
  return v;
}

}  // namespace

std::vector<reference_case> load_reference(const std::string& name) {
  const std::string path = std::string(MIREL_TEST_DATA_DIR) + "/" + name + ".tsv";
  std::ifstream in(path);
  std::vector<reference_case> cases;
  if (!in) {
    ADD_FAILURE() << "missing reference data " << path
                  << " (regenerate with /usr/bin/python3 tools/gen_reference.py)";
    return cases;
  }
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    const auto hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    std::istringstream fields(text);
    std::vector<long double> values;
    std::string token;
    while (fields >> token) values.push_back(parse_value(token));
    if (values.empty()) continue;
    if (values.size() < 3) {
      ADD_FAILURE() << path << ":" << line << ": expected arguments and a two-word reference";
      continue;
    }
    reference_case c;
    // The reference ends the row, lo last: 2 0.5 -5 0 gives args {2, 0.5}, hi -5 and lo 0.
    c.lo = values.back();
    values.pop_back();
    c.hi = values.back();
    values.pop_back();
    c.args = std::move(values);
    c.line = line;
    cases.push_back(std::move(c));
  }
  return cases;
}

std::string accuracy::summary(const std::string& name) const {
  // snprintf cuts the text at 511 characters, so a long worst can't overrun buf.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%s: %zu cases, max %.3g ulp, %.2f%% correctly rounded; worst %s",
                name.c_str(), cases, max_ulp, 100.0 * share_correctly_rounded(), worst.c_str());
  return buf;
}

}  // namespace mirel::test
