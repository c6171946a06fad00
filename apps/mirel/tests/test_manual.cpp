// The manual page mirel(1) against the tool itself: every command and option
// of the usage text, and every exit status, has a tagged paragraph of its
// own; and the page formats without a warning.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tool_runner.hpp"

namespace {

using mirel::app::test::lines_of;
using mirel::app::test::run_tool;

std::string page() {
  std::ifstream in(MIREL_TOOL_MANUAL_PATH);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The tags of the page's tagged paragraphs (the line after each .TP), with
// fonts and escaped hyphens as they read: ".BR \-h \", \" \-\-help" reads
// "-h , --help".
std::vector<std::string> tags(const std::string& troff) {
  std::vector<std::string> found;
  const auto lines = lines_of(troff);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != ".TP") continue;
    std::string tag = std::regex_replace(lines[i + 1], std::regex(R"(^\.[A-Z]+ |\\f[BIRP]|")"), " ");
    found.push_back(std::regex_replace(tag, std::regex(R"(\\-)"), "-") + " ");
  }
  return found;
}

bool tagged(const std::vector<std::string>& tags, const std::string& word) {
  const std::regex whole("(^|[ \\[|,])" + std::regex_replace(word, std::regex(R"([-|.])"), R"(\$&)") + "[ ,=]");
  for (const auto& t : tags)
    if (std::regex_search(t, whole)) return true;
  return false;
}

TEST(Manual, EveryCommandOptionAndExitStatusOfTheToolHasAParagraph) {
  const auto usage = run_tool({"--help"}).out;
  const auto page_tags = tags(page());
  ASSERT_FALSE(page_tags.empty()) << "no page at " << MIREL_TOOL_MANUAL_PATH;

  // Options: every word of the usage text that starts with a hyphen, as in
  // "[--format csv|tsv]", "-h | --help" or "  --ylim LO:HI".
  std::set<std::string> options;
  const std::regex option(R"((^|[ \[|])(--?[a-z][a-z-]*))");
  for (std::sregex_iterator m(usage.begin(), usage.end(), option), end; m != end; ++m) options.insert((*m)[2]);
  for (const char* expected : {"--format", "--points", "--log", "--plot", "--ylog", "--ylim", "-h", "--help", "--version"})
    EXPECT_EQ(1u, options.count(expected)) << expected << " is missing from the usage text";
  for (const auto& o : options) EXPECT_TRUE(tagged(page_tags, o)) << o << " has no paragraph in mirel(1)";

  // Commands: the word after "mirel" on each line of the usage.
  std::set<std::string> commands;
  const std::regex command(R"((usage:|^) +mirel ([a-z]+|-)( |$))");
  for (const auto& line : lines_of(usage)) {
    std::smatch m;
    if (std::regex_search(line, m, command)) commands.insert(m[2]);
  }
  EXPECT_EQ((std::set<std::string>{"table", "list", "help", "-"}), commands);
  for (const auto& c : commands) EXPECT_TRUE(tagged(page_tags, "mirel " + c)) << c << " has no paragraph";

  for (const int status : {mirel::app::exit_ok, mirel::app::exit_io_failure, mirel::app::exit_bad_input})
    EXPECT_TRUE(tagged(page_tags, std::to_string(status))) << "exit status " << status;
}

// Runs a command through the shell; its standard output and error together.
std::string shell(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  status = pclose(pipe);
  return out;
}

TEST(Manual, FormatsWithoutAWarning) {
  int status = -1;
  shell("command -v groff", status);
  if (status != 0) GTEST_SKIP() << "groff is not installed";
  const std::string file = MIREL_TOOL_MANUAL_PATH;
  EXPECT_EQ("", shell("groff -man -Tutf8 -ww -z '" + file + "'", status));
  EXPECT_EQ(0, status);
  // As man shows it: the name line, and the version and date filled in.
  const auto shown = shell("MANWIDTH=80 man -l -P cat '" + file + "'", status);
  EXPECT_EQ(0, status) << shown;
  EXPECT_NE(std::string::npos, shown.find("mirel - evaluate, tabulate and plot")) << shown;
  EXPECT_EQ(std::string::npos, page().find('@')) << "a placeholder is left";
}

}  // namespace
