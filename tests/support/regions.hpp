// Accuracy by region: the cases of one or more reference tables sorted into
// the regions of an approximation (intervals, branches), each region checked
// against its own bound and summarised on its own line, so that a fault in
// one interval is not averaged away by the others.
#ifndef MIREL_TEST_SUPPORT_REGIONS_HPP
#define MIREL_TEST_SUPPORT_REGIONS_HPP

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <iostream>
#include <string>
#include <type_traits>
#include <vector>

#include "support/reference.hpp"

namespace mirel::test {

// A region and the largest error allowed in it, in ulps of float (the
// exported function) and of double (the worker).
struct region {
  const char* name;
  double float_bound;
  double double_bound;
};

// The arguments of a case for a message: "x = ..." for a function of one
// argument, "args = a, b, ..." otherwise.
inline std::string describe_arguments(const reference_case& c) {
  char text[160];
  if (c.args.size() == 1) {
    std::snprintf(text, sizeof text, "x = %.17g", static_cast<double>(c.args[0]));
    return text;
  }
  std::string out = "args =";
  for (std::size_t k = 0; k < c.args.size(); ++k) {
    std::snprintf(text, sizeof text, "%s %.9g", k == 0 ? "" : ",", static_cast<double>(c.args[k]));
    out += text;
  }
  return out;
}

// Evaluates eval(c) for every case c of the tables; classify(c) gives the
// index of its region. Every region must be reached.
template <class T, std::size_t N, class Classify, class Eval>
void check_cases_by_region(const std::vector<const char*>& tables, const region (&regions)[N],
                           Classify classify, Eval eval) {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
  constexpr double region::*bound =
      std::is_same_v<T, float> ? &region::float_bound : &region::double_bound;
  std::vector<accuracy> acc(N);
  for (const char* table : tables) {
    for (const auto& c : load_reference(table)) {
      const std::size_t i = classify(c);
      const T v = eval(c);
      const std::string what = describe_arguments(c);
      acc[i].add(v, c, what);
      EXPECT_LE(ulp_error<T>(v, c.hi, c.lo), regions[i].*bound)
          << table << " line " << c.line << ": " << what << " (" << regions[i].name << ")";
    }
  }
  for (std::size_t i = 0; i < N; ++i) {
    EXPECT_GT(acc[i].cases, 0u) << regions[i].name;
    std::cout << acc[i].summary(std::string(tables.front()) +
                                (std::is_same_v<T, float> ? " [float], " : " [double], ") +
                                regions[i].name)
              << "\n";
  }
}

// The same for functions of one argument: classify(x) and eval(x) at the
// first argument x of every case.
template <class T, std::size_t N, class Classify, class Eval>
void check_by_region(const std::vector<const char*>& tables, const region (&regions)[N],
                     Classify classify, Eval eval) {
  check_cases_by_region<T>(
      tables, regions,
      [&](const reference_case& c) { return classify(static_cast<double>(c.args[0])); },
      [&](const reference_case& c) { return eval(static_cast<double>(c.args[0])); });
}

}  // namespace mirel::test

#endif
