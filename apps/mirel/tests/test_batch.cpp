// Calls from standard input, one per line, and the installed program as a
// shell sees it: exit statuses and pipes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "tool_runner.hpp"

namespace {

using mirel::app::test::run_tool;

// A nan or infinite result with errno set still counts as a call that was made, so the status
// stays exit_ok. Blank and comment lines yield no output at all.
TEST(Batch, OneLinePerCallSkippingBlanksAndComments) {
  const auto r = run_tool({"-"},
                          "beta 2 3\n"
                          "\n"
                          "# a comment\n"
                          "  \thermite   3 0.5\r\n"  // blanks around words and a DOS line end
                          "riemann_zeta 1\n"
                          "expint 0");  // no final newline
  EXPECT_EQ(mirel::app::exit_ok, r.status);
  EXPECT_EQ("", r.err);
  EXPECT_EQ(
      "beta(2, 3) = 0.083333336 (0x1.555556p-4) errno none\n"
      "hermite(3, 0.5) = -5 (-0x1.4p+2) errno none\n"
      "riemann_zeta(1) = nan (nan) errno EDOM\n"
      "expint(0) = -inf (-inf) errno ERANGE\n",
      r.out);
}

// One bad line is enough to make the final status exit_bad_input, yet the good calls before and
// after it still print. Messages count lines from 1.
TEST(Batch, BadLinesAreReportedByNumberAndTheRestIsEvaluated) {
  const auto r = run_tool({"-"},
                          "beta 2 3\n"
                          "zeta 2\n"
                          "hermite -1 0\n"
                          "beta 2\n"
                          "legendre 2 0.5\n");
  EXPECT_EQ(mirel::app::exit_bad_input, r.status);
  EXPECT_EQ(
      "beta(2, 3) = 0.083333336 (0x1.555556p-4) errno none\n"
      "legendre(2, 0.5) = -0.125 (-0x1p-3) errno none\n",
      r.out);
  EXPECT_EQ(
      "mirel: line 2: unknown function 'zeta'; did you mean riemann_zeta?\n"
      "mirel: line 3: '-1' is negative; degrees and orders are unsigned (argument n of hermite)\n"
      "mirel: line 4: beta takes 2 arguments (a, b), given 1\n",
      r.err);
}

// The hash needs no blank before it: "0.5#P_2" must be read as the argument 0.5.
TEST(Batch, AHashAfterTheArgumentsStartsAComment) {
  const auto r = run_tool({"-"}, "beta 2 3 # B(2, 3) = 1/12\nlegendre 2 0.5#P_2\n");
  EXPECT_EQ(mirel::app::exit_ok, r.status);
  EXPECT_EQ("", r.err);
  EXPECT_EQ(
      "beta(2, 3) = 0.083333336 (0x1.555556p-4) errno none\n"
      "legendre(2, 0.5) = -0.125 (-0x1p-3) errno none\n",
      r.out);
}

// Covers commands, an option of the tool, an option of table and an unknown option. The valid last
// line shows that evaluation goes on after seven rejected ones.
TEST(Batch, TheToolsOwnCommandsAreNotTakenForMisspeltFunctions) {
  // Each says what a line may hold instead of guessing at a function name.
  const auto r = run_tool({"-"}, "help beta\nlist\n-\ntable beta 1 2\n--help\n--points -3\n-x\nbeta 2 3\n");
  EXPECT_EQ(mirel::app::exit_bad_input, r.status);
  EXPECT_EQ("beta(2, 3) = 0.083333336 (0x1.555556p-4) errno none\n", r.out);
  const std::string rule = ": each line of 'mirel -' is one call, FUNCTION ARG... (beta 2 3)\n";
  EXPECT_EQ("mirel: line 1: 'help' is a command of mirel, not a function" + rule +
                "mirel: line 2: 'list' is a command of mirel, not a function" + rule +
                "mirel: line 3: '-' is a command of mirel, not a function" + rule +
                "mirel: line 4: 'table' is a command of mirel, not a function" + rule +
                "mirel: line 5: '--help' is an option of mirel, not a function" + rule +
                "mirel: line 6: '--points' is an option of table, not a function" + rule +
                "mirel: line 7: unknown option '-x'" + rule,
            r.err);
}

TEST(Batch, AnErrorOutcomeOfTheLibraryDoesNotLeakIntoTheNextCall) {
  // errno is cleared before each call, so the EDOM of the first line is not
  // reported again for the second.
  const auto r = run_tool({"-"}, "legendre 2 1.5\nlegendre 2 0.5\n");
  EXPECT_EQ(
      "legendre(2, 1.5) = nan (nan) errno EDOM\n"
      "legendre(2, 0.5) = -0.125 (-0x1p-3) errno none\n",
      r.out);
}

// The status is the exit code, or -1 when the pipe could not be opened or the shell did not exit
// normally.
struct Shell {
  int status;
  std::string out;
};

// Runs the built program through the shell, stderr discarded.
Shell shell(const std::string& command) {
  Shell s{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return s;
  char buffer[4096];
  // Reads until end of file before pclose, so the program can write all its output. The buffer is
  // not null-terminated, hence the append with an explicit length.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) s.out.append(buffer, n);
  // pclose waits for the shell and returns a wait status, not the exit code, so it has to be
  // decoded: on Linux an exit code of 2 arrives as 512.
  const int raw = pclose(pipe);
  s.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return s;
}

// The build must define MIREL_TOOL_PATH as a string literal. The tests put the path in single
// quotes so that blanks in it survive the shell.
const std::string tool = MIREL_TOOL_PATH;

TEST(Program, ReadsAPipeAndExitsWithTheStatusOfItsInput) {
  // The doubled backslash leaves \n for printf to turn into a line end. A pipeline exits with the
  // status of its last command, here the tool.
  const auto good = shell("printf 'beta 2 3\\nhermite 3 0.5\\n' | '" + tool + "' -");
  EXPECT_EQ(0, good.status);
  EXPECT_EQ(
      "beta(2, 3) = 0.083333336 (0x1.555556p-4) errno none\n"
      "hermite(3, 0.5) = -5 (-0x1.4p+2) errno none\n",
      good.out);

  // popen captures standard output only, so the redirection keeps the expected message out of the
  // test log. This call is given directly as arguments, not through batch mode.
  const auto bad = shell("'" + tool + "' cyl_bessel_j 2.5 2>/dev/null");
  EXPECT_EQ(mirel::app::exit_bad_input, bad.status);
  EXPECT_EQ("", bad.out);
}

// The process id in the file name keeps test processes running at the same time from sharing an
// input file.
TEST(Program, ManyLinesInOneProcess) {
  // Ten thousand calls through one pipe: one output line each, in order.
  const std::string input = testing::TempDir() + "mirel_batch_" + std::to_string(getpid()) + ".txt";
  {
    // The inner block closes the stream, which flushes the whole file before the shell opens it.
    std::ofstream lines(input);
    for (int i = 0; i < 10000; ++i) lines << "hermite " << i % 7 << " 0.5\n";
  }
  const auto r = shell("'" + tool + "' - < '" + input + "'");
  EXPECT_EQ(0, r.status);
  const auto lines = mirel::app::test::lines_of(r.out);
  // This must be an ASSERT: with fewer lines, the index 9999 below would run past the end of the
  // vector.
  ASSERT_EQ(10000u, lines.size());
  // The last call has i = 9999, and 9999 % 7 = 3, so the last line must be that of hermite 3 0.5.
  EXPECT_EQ("hermite(3, 0.5) = -5 (-0x1.4p+2) errno none", lines[9999]);
  std::remove(input.c_str());
}

}  // namespace
