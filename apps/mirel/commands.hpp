// The commands of the mirel tool, on streams so that they can run in process.
#ifndef MIREL_APP_COMMANDS_HPP
#define MIREL_APP_COMMANDS_HPP

#include <iosfwd>
#include <string>
#include <vector>

namespace mirel::app {

// Exit statuses.
inline constexpr int exit_ok = 0;
inline constexpr int exit_io_failure = 1;  // the plot file could not be written
inline constexpr int exit_bad_input = 2;   // a message on err says what was wrong

// Runs the tool with its command-line arguments (without the program name).
// Results go to out, messages to err; a call that cannot be made prints
// nothing on out.
int run(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace mirel::app

#endif
