// Runs the tool's commands in process and captures what they print.
#ifndef MIREL_APP_TESTS_TOOL_RUNNER_HPP
#define MIREL_APP_TESTS_TOOL_RUNNER_HPP

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "commands.hpp"

namespace mirel::app::test {

struct Run {
  int status;
  std::string out, err;
};

inline Run run_tool(const std::vector<std::string>& arguments, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = run(arguments, in, out, err);
  return {status, out.str(), err.str()};
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "table beta 1:2:1 1", for naming test cases.
inline std::string joined(const std::vector<std::string>& words) {
  std::string s;
  for (const auto& w : words) s += (s.empty() ? "" : " ") + w;
  return s;
}

// A test name for the index-th case of a table of command lines: the words
// with every character that may not stand in a name made '_'.
inline std::string case_name(std::size_t index, const std::vector<std::string>& words) {
  std::string name = std::to_string(index) + "_";
  for (char c : joined(words)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// Names the cases of a table whose rows hold their command line in `arguments`.
template <class Case>
std::string named_by_arguments(const testing::TestParamInfo<Case>& info) {
  return case_name(info.index, info.param.arguments);
}

}  // namespace mirel::app::test

#endif
