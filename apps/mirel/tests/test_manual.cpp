// The manual page mirel(1) against the tool itself: every command and option
// of the usage text, and every exit status, has a tagged paragraph of its
// own; and the page formats without a warning.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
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

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The tags of the page's tagged paragraphs (the line after each .TP), as
// they read: ".BR \\-h \", \" \\-\\-help" reads " -h ,  --help ".
std::vector<std::string> tags(const std::string& troff) {
  std::vector<std::string> found;
  const auto lines = lines_of(troff);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != ".TP") continue;
    std::string tag = lines[i + 1];
    if (tag[0] == '.') tag.erase(0, tag.find(' '));  // the font macro
    for (const char* font : {"\\fB", "\\fI", "\\fR", "\\fP", "\""}) tag = replaced(tag, font, " ");
    found.push_back(" " + replaced(tag, "\\-", "-") + " ");
  }
  return found;
}

// Whether a tag holds the word as a whole: "--log" is not in "--ylog".
bool tagged(const std::vector<std::string>& tags, const std::string& word) {
  const std::string before = " [|,", after = " ,=";
  for (const auto& t : tags)
    for (std::size_t at = t.find(word); at != std::string::npos; at = t.find(word, at + 1))
      if (at > 0 && before.find(t[at - 1]) != std::string::npos && at + word.size() < t.size() &&
          after.find(t[at + word.size()]) != std::string::npos)
        return true;
  return false;
}

TEST(Manual, EveryCommandOptionAndExitStatusOfTheToolHasAParagraph) {
  const auto usage = run_tool({"--help"}).out;
  const auto page_tags = tags(page());
  ASSERT_FALSE(page_tags.empty()) << "no page at " << MIREL_TOOL_MANUAL_PATH;

  // Options: every word of the usage text that starts with a hyphen and a
  // letter, as in "[--format csv|tsv]", "-h | --help" or "  --ylim LO:HI".
  std::set<std::string> options;
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  for (std::size_t at = usage.find('-'); at != std::string::npos; at = usage.find('-', at + 1)) {
    if (at > 0 && std::string(" [|\n").find(usage[at - 1]) == std::string::npos) continue;
    const std::size_t end = usage.find_first_not_of(letters + "-", at);
    const std::string word = usage.substr(at, end - at);
    if (letters.find(word[word.rfind('-', 1) + 1]) != std::string::npos) options.insert(word);
  }
  for (const char* expected : {"--format", "--points", "--log", "--plot", "--ylog", "--ylim", "-h", "--help", "--version"})
    EXPECT_EQ(1u, options.count(expected)) << expected << " is missing from the usage text";
  for (const auto& o : options) EXPECT_TRUE(tagged(page_tags, o)) << o << " has no paragraph in mirel(1)";

  // Commands: the word after "mirel" on each line of the usage.
  std::set<std::string> commands;
  for (std::string line : lines_of(usage)) {
    if (line.rfind("usage:", 0) == 0) line.erase(0, 6);
    line.erase(0, line.find_first_not_of(' '));
    if (line.rfind("mirel ", 0) != 0) continue;
    const std::string word = line.substr(6, line.find(' ', 6) - 6);
    if (word == "-" || word.find_first_not_of(letters) == std::string::npos) commands.insert(word);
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
