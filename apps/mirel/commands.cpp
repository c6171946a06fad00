// mirel FUNCTION ARG...   one value, in shortest decimal and hexadecimal, and its errno
// mirel table ...         a table over ranges of the arguments, optionally plotted
// mirel list | help F     the function table
// mirel -                 calls from standard input, one per line
#include "commands.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <string_view>

#include "catalog.hpp"
#include "mirel_version.h"
#include "numbers.hpp"
#include "plot.hpp"
#include "ranges.hpp"

namespace mirel::app {
namespace {

// The options of `table`, in the order the usage text lists them. The
// parser accepts exactly these, and the usage text (and so the manual page,
// checked against it) is written from this list.
struct TableOption {
  const char* name;
  const char* value;  // what the value looks like; null for a switch
  const char* help;
};

// An entry here makes the parser accept the option and the usage text show it, but its effect
// lives in read_option: without a branch there, a new entry would be accepted and do nothing. A
// null value makes a switch that refuses =VALUE; a non-null one makes a value compulsory.
constexpr TableOption table_options[] = {
    {"--format", "csv|tsv", "comma-separated (the default) or tab-separated columns"},
    {"--points", "N", "N points from start to stop for each start:stop range"},
    {"--log", nullptr, "those points spaced geometrically (start and stop of one sign)"},
    {"--plot", "FILE.svg", "also draw the table as an SVG picture"},
    {"--ylog", nullptr, "with --plot: a logarithmic y axis (values <= 0 are left out)"},
    {"--ylim", "LO:HI", "with --plot: the y axis from LO to HI, the curves clipped to it"},
};

const std::string& usage() {
  static const std::string text = [] {
    std::string u =
        "usage: mirel FUNCTION ARG...            evaluate one call\n"
        "       mirel table FUNCTION ARG... [OPTION...]\n"
        "                                        tabulate; each ARG is a value, start:stop:step\n"
        "                                        or start:stop (with --points N)\n"
        "       mirel list                       every function with its arguments\n"
        "       mirel help FUNCTION              its conventions and errno outcomes\n"
        "       mirel -                          read calls, one per line (beta 2 3), from standard input\n"
        "       mirel -h | --help | --version\n"
        "options of table:\n";
    for (const TableOption& o : table_options) {
      std::string head = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
      // The help column starts at 20, and a longer head would still get two spaces. "  --format
      // csv|tsv" has 18 characters and lands exactly on 20; "  --points N" has 12 and gets eight.
      head.resize(std::max<std::size_t>(head.size() + 2, 20), ' ');
      u += head + o.help + "\n";
    }
    return u + "FUNCTION is a C++17 name (cyl_bessel_j) or the library's (mirel_cyl_bessel_jf).\n";
  }();
  return text;
}

// A message for err, or nothing; every check below returns one.
using Problem = std::string;

// The returned float with the errno the call left, 0 for none. Both are needed, since a finite
// value can come with a report.
struct Outcome {
  float value;
  int error;
};

// The caller must have filled the first f.arity elements of arguments, each through the union
// member its kind selects, as to_value does. The old errno is put back afterwards, so the
// library's report does not leak into the code around the call.
Outcome evaluate(const Function& f, const Value* arguments) {
  const int saved = errno;
  errno = 0;  // the library never clears errno: start from none to read its report
  const float value = f.call(arguments);
  const Outcome outcome{value, errno};
  errno = saved;
  return outcome;
}

// A double holds each 32-bit whole number exactly, so 4294967295 arrives intact. For Kind::whole,
// v must already lie within the range of unsigned: C++ leaves the conversion undefined outside it.
Value to_value(double v, Kind kind) {
  Value value;
  if (kind == Kind::real)
    value.real = static_cast<float>(v);
  else
    value.whole = static_cast<unsigned>(v);
  return value;
}

// Applies the same casts as to_value, so the output shows the argument the function received and
// not the text typed: a real 16777217 becomes the float 16777216.
std::string format_argument(double v, Kind kind) {
  return kind == Kind::real ? shortest(static_cast<float>(v)) : std::to_string(static_cast<unsigned>(v));
}

std::string argument_names(const Function& f) {
  std::string names;
  for (int i = 0; i < f.arity; ++i) names += (i ? ", " : "") + std::string(f.arguments[i].name);
  return names;
}

// Sets f either way, to null when a message is returned, so f may be used only once the returned
// Problem is empty. zetta gives: unknown function 'zetta'; did you mean riemann_zeta?
Problem lookup(std::string_view name, const Function*& f) {
  f = find_function(name);
  if (f) return {};
  Problem p = "unknown function '" + std::string(name) + "'";
  const auto suggestions = closest_names(name);
  for (std::size_t i = 0; i < suggestions.size(); ++i)
    p += (i ? ", " : "; did you mean ") + suggestions[i];
  return p + (suggestions.empty() ? "; 'mirel list' shows them all" : "?");
}

// Must pass before the words are matched to arguments: call_line and table index words by arity,
// and a missing one would be read past the end.
Problem check_arity(const Function& f, std::size_t given) {
  if (given == static_cast<std::size_t>(f.arity)) return {};
  return std::string(f.name) + " takes " + std::to_string(f.arity) +
         (f.arity == 1 ? " argument (" : " arguments (") + argument_names(f) + "), given " +
         std::to_string(given);
}

// One call, "beta 2 3", as a line of output.
Problem call_line(const std::vector<std::string_view>& words, std::string& line) {
  const Function* f = nullptr;
  // words must hold at least the name. batch skips lines without words and run refuses an empty
  // command line before calling this.
  if (Problem p = lookup(words[0], f); !p.empty()) return p;
  if (Problem p = check_arity(*f, words.size() - 1); !p.empty()) return p;
  Value arguments[max_arguments];
  // Appended piece by piece into the caller's buffer: batch mode reuses it.
  line.assign(f->name).append("(");
  for (int i = 0; i < f->arity; ++i) {
    const Argument& a = f->arguments[i];
    const Parsed parsed = a.kind == Kind::real ? parse_real(words[i + 1]) : parse_whole(words[i + 1]);
    // line already holds the start of the call here, so its content counts only when an empty
    // Problem comes back; batch and run print it just in that case.
    if (!parsed.error.empty()) return parsed.error + " (argument " + a.name + " of " + f->name + ")";
    arguments[i] = to_value(parsed.value, a.kind);
    line.append(i ? ", " : "").append(format_argument(parsed.value, a.kind));
  }
  const Outcome r = evaluate(*f, arguments);
  line.append(") = ").append(shortest(r.value)).append(" (").append(hexadecimal(r.value));
  line.append(") errno ").append(errno_name(r.error)).append("\n");
  return {};
}

int fail(std::ostream& err, const Problem& p) {
  err << "mirel: " << p << '\n';
  return exit_bad_input;
}

const TableOption* find_table_option(std::string_view name) {
  for (const TableOption& o : table_options)
    if (name == o.name) return &o;
  return nullptr;
}

// What a word that names one of the tool's own commands or options is, when
// it stands where a function should; empty for any other word.
Problem not_a_function(std::string_view word) {
  const std::string quoted = "'" + std::string(word) + "'";
  // The commands come before the dash test, so that a lone '-' is called a command and not an
  // unknown option. run has handled these words before it asks; they matter for lines read by
  // batch.
  for (const char* command : {"table", "list", "help", "-"})
    if (word == command) return quoted + " is a command of mirel, not a function";
  if (word.empty() || word[0] != '-') return {};
  if (find_table_option(word)) return quoted + " is an option of table, not a function";
  for (const char* option : {"-h", "--help", "--version"})
    if (word == option) return quoted + " is an option of mirel, not a function";
  return "unknown option " + quoted;
}

// Goes on after a bad line, but one failure makes the final status exit_bad_input even if later
// lines succeed. The buffers live outside the loop so that their storage is reused.
int batch(std::istream& in, std::ostream& out, std::ostream& err) {
  int status = exit_ok;
  std::string text, result;
  std::vector<std::string_view> words;
  // continue still runs ++number, so blank and comment lines are counted and a message names the
  // line's true position in the input.
  for (long number = 1; std::getline(in, text); ++number) {
    const std::string_view call = std::string_view(text).substr(0, text.find('#'));  // a comment to the end
    words.clear();
    // The carriage return counts as a separator, which keeps CRLF line ends out of the last
    // argument. After the last word end is npos: substr clips its count to the end of the line,
    // and the search from npos gives npos and ends the loop.
    for (std::size_t from = call.find_first_not_of(" \t\r"); from != std::string_view::npos;) {
      const std::size_t end = call.find_first_of(" \t\r", from);
      words.emplace_back(call.substr(from, end - from));
      from = call.find_first_not_of(" \t\r", end);
    }
    if (words.empty()) continue;  // blank lines and comments
    Problem p = not_a_function(words[0]);
    if (!p.empty())
      p += ": each line of 'mirel -' is one call, FUNCTION ARG... (beta 2 3)";
    else
      p = call_line(words, result);
    if (!p.empty()) {
      err << "mirel: line " << number << ": " << p << '\n';
      status = exit_bad_input;
      continue;
    }
    out << result;
  }
  return status;
}

int list(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // arguments[0] is the command word itself, so a size of 1 means that nothing followed it.
  if (arguments.size() > 1)
    return fail(err, "list takes no arguments ('mirel help FUNCTION' describes one function)");
  for (const Function& f : catalog())
    out << f.name << '(' << argument_names(f) << ")\n    " << signature(f) << "\n    " << f.description << '\n';
  return exit_ok;
}

int help(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() == 1) {
    out << usage();
    return exit_ok;
  }
  if (arguments.size() != 2) return fail(err, "help takes one function name");
  const Function* f = nullptr;
  if (Problem p = lookup(arguments[1], f); !p.empty()) return fail(err, p);
  out << f->name << '(' << argument_names(*f) << "): " << f->description << "\n\n"
      << "C:      " << signature(*f) << "\nC++17:  std::" << f->name << "\n\n"
      << "Conventions\n" << f->conventions << "\nErrors (errno)\n" << f->errors;
  return exit_ok;
}

// Collected whole before it is acted on, so options may stand before, between or after the
// arguments. words[i + 1] belongs to argument i.
struct TableRequest {
  std::vector<std::string> words;  // the function, then one value or range per argument
  Spacing spacing;
  char separator = ',';
  std::string plot_file;
  bool log_y = false;
  std::optional<YLimits> y_limits;
};

// Ignores case, so Plot.SVG passes. The length is tested first because size() - 4 would wrap for a
// shorter name and make substr throw.
bool ends_with_svg(const std::string& file) {
  if (file.size() < 4) return false;
  std::string suffix = file.substr(file.size() - 4);
  // tolower is undefined for negative values other than EOF, and a plain char can be negative,
  // hence the step through unsigned char.
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return suffix == ".svg";
}

// Writes limits only when the whole value holds. -2:2 gives -2 and 2; 1:2:3 fails on its second
// colon and 2:2 on LO < HI.
Problem read_y_limits(const std::string& value, std::optional<YLimits>& limits) {
  const std::size_t colon = value.find(':');
  const Problem form = "--ylim is LO:HI with finite LO < HI, not '" + value + "'";
  if (colon == std::string::npos || value.find(':', colon + 1) != std::string::npos) return form;
  const Parsed lo = parse_number(std::string_view(value).substr(0, colon));
  const Parsed hi = parse_number(std::string_view(value).substr(colon + 1));
  if (!lo.error.empty() || !hi.error.empty() || !std::isfinite(lo.value) || !std::isfinite(hi.value) ||
      !(lo.value < hi.value))
    return form;
  limits = YLimits{lo.value, hi.value};
  return {};
}

Problem read_option(const TableOption& option, const std::string& value, TableRequest& request) {
  const std::string_view name = option.name;
  if (name == "--log") {
    request.spacing.log = true;
  } else if (name == "--ylog") {
    request.log_y = true;
  } else if (name == "--format") {
    if (value != "csv" && value != "tsv") return "--format is csv or tsv, not '" + value + "'";
    request.separator = value == "csv" ? ',' : '\t';
  } else if (name == "--points") {
    const Parsed n = parse_number(value);
    // NaN differs from itself and fails here; infinity equals its own floor and is stopped by the
    // range test below.
    if (!n.error.empty() || n.value != std::floor(n.value)) return "--points: '" + value + "' is not a whole number";
    // Keeps the cast to long in range. The message spells the limit out, as the one in table does,
    // so a changed max_points has to be carried into both texts.
    if (!(n.value >= 2 && n.value <= max_points)) return "--points needs 2 to 10000000 points, not " + value;
    request.spacing.points = static_cast<long>(n.value);
  } else if (name == "--plot") {
    if (value.empty()) return "--plot needs a file name";
    if (!ends_with_svg(value)) return "--plot draws SVG only: name the file FILE.svg, not '" + value + "'";
    request.plot_file = value;
  } else if (name == "--ylim") {
    return read_y_limits(value, request.y_limits);
  }
  return {};
}

// Stops at the first problem, leaving request partly filled. Checks that involve several options
// wait until the loop is over, so the order in which they are given does not matter.
Problem read_table_options(const std::vector<std::string>& arguments, TableRequest& request) {
  std::vector<std::string_view> seen;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string name = arguments[i], value;
    // Only two dashes make an option, so negative values and ranges such as -1:1:0.5 stay
    // arguments.
    if (name.rfind("--", 0) != 0) {
      request.words.push_back(name);
      continue;
    }
    const std::size_t equals = name.find('=');
    const bool inline_value = equals != std::string::npos;
    if (inline_value) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    const TableOption* option = find_table_option(name);
    if (!option) return "unknown option '" + name + "'";
    if (std::find(seen.begin(), seen.end(), option->name) != seen.end()) return name + " is given twice";
    seen.push_back(option->name);
    if (!option->value && inline_value) return name + " takes no value";
    if (option->value && !inline_value) {
      // The next word is the value whatever it looks like, and advancing i keeps it from being
      // read again as an argument.
      if (++i == arguments.size()) return name + " needs a value";
      value = arguments[i];
    }
    if (Problem p = read_option(*option, value, request); !p.empty()) return p;
  }
  if (request.words.empty()) return "table needs a function and its arguments\n" + usage();
  if (request.plot_file.empty() && (request.log_y || request.y_limits))
    return std::string(request.log_y ? "--ylog" : "--ylim") + " shapes the plot: it needs --plot FILE.svg";
  // A logarithmic axis cannot show zero or less. Testing LO is enough, since read_y_limits has
  // already required LO < HI.
  if (request.log_y && request.y_limits && !(request.y_limits->lo > 0))
    return "--ylim with --ylog needs LO > 0";
  return {};
}

// --points and --log space start:stop ranges: given without one, they would
// change nothing.
Problem check_spacing_used(const TableRequest& request, const std::vector<Axis>& axes) {
  const bool asked = request.spacing.points > 0 || request.spacing.log;
  const std::string* stepped = nullptr;
  for (std::size_t i = 0; i < axes.size(); ++i) {
    if (axes[i].spaced) return {};
    if (axes[i].varied && !stepped) stepped = &request.words[i + 1];
  }
  if (!asked) return {};
  Problem p = request.spacing.points > 0 ? "--points" : "--log";
  p += " spaces start:stop ranges, and no argument is one";
  if (stepped)
    p += ": '" + *stepped + "' has a step of its own (" +
         (request.spacing.points > 0 ? "drop the step or --points)" : "give start:stop and --points N for --log)");
  return p;
}

// Checks the whole request before it writes the header, so a refused request leaves no partial
// table on out.
int table(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  TableRequest request;
  if (Problem p = read_table_options(arguments, request); !p.empty()) return fail(err, p);
  const Function* f = nullptr;
  if (Problem p = lookup(request.words[0], f); !p.empty()) return fail(err, p);
  if (Problem p = check_arity(*f, request.words.size() - 1); !p.empty()) return fail(err, p);

  std::vector<Axis> axes;
  // A double, because the product of the axis lengths can outgrow an integer: three axes of 10^7
  // values would make 10^21 rows.
  double rows = 1;
  int plotted = -1;  // the last varied argument runs along the plot's x axis
  for (int i = 0; i < f->arity; ++i) {
    axes.push_back(parse_axis(request.words[i + 1], f->arguments[i], request.spacing));
    if (!axes.back().error.empty()) return fail(err, axes.back().error);
    rows *= static_cast<double>(axes.back().values.size());
    if (axes.back().varied) plotted = i;
  }
  if (Problem p = check_spacing_used(request, axes); !p.empty()) return fail(err, p);
  if (rows > max_points) return fail(err, "the table would have more than 10000000 rows");
  if (!request.plot_file.empty() && plotted < 0) return fail(err, "--plot needs a range for at least one argument");

  const char sep = request.separator;
  std::string line;
  for (int i = 0; i < f->arity; ++i) line += f->arguments[i].name + std::string(1, sep);
  out << line << f->name << sep << "errno\n";

  Plot plot;
  plot.title = std::string(f->name) + "(" + argument_names(*f) + ")";
  plot.x_label = plotted >= 0 ? f->arguments[plotted].name : "";
  plot.y_label = f->name;
  plot.log_x = plotted >= 0 && axes[plotted].geometric;
  plot.log_y = request.log_y;
  plot.y_limits = request.y_limits;

  // Odometer over the axes, the last argument turning fastest.
  std::vector<std::size_t> at(f->arity, 0);
  Value values[max_arguments];
  for (bool more = true; more;) {
    line.clear();
    for (int i = 0; i < f->arity; ++i) {
      const double v = axes[i].values[at[i]];
      values[i] = to_value(v, f->arguments[i].kind);
      line += format_argument(v, f->arguments[i].kind) + sep;
    }
    const Outcome r = evaluate(*f, values);
    out << line << shortest(r.value) << sep << errno_name(r.error) << '\n';

    if (plotted >= 0 && !request.plot_file.empty()) {
      // Index 0 starts a new curve. The first row has it, so a curve exists before back() is used,
      // and it returns when the plotted axis starts over. With a = 1, 2 and b along x, the two
      // curves are labelled "a = 1" and "a = 2"; with a single range the label stays empty.
      if (at[plotted] == 0) {
        Curve c;
        for (int i = 0; i < plotted; ++i)
          if (axes[i].varied)
            c.label += (c.label.empty() ? "" : ", ") + std::string(f->arguments[i].name) + " = " +
                       format_argument(axes[i].values[at[i]], f->arguments[i].kind);
        plot.curves.push_back(c);
      }
      plot.curves.back().x.push_back(axes[plotted].values[at[plotted]]);
      plot.curves.back().y.push_back(r.value);
    }

    more = false;
    // An axis with values left stops the carry; one that is used up returns to 0 and passes the
    // step to the axis before it. When the first axis rolls over too, more stays false and the
    // table ends.
    for (int i = f->arity - 1; i >= 0 && !more; --i) {
      if (++at[i] < axes[i].values.size()) more = true;
      else at[i] = 0;
    }
  }

  if (request.plot_file.empty()) return exit_ok;
  std::ofstream svg(request.plot_file);
  write_svg(plot, svg);
  // Closing by hand flushes the buffer while a failure can still be seen; the destructor would
  // swallow it. A failed open also marks the stream, so the one test below covers opening, writing
  // and closing. The table itself is already on out by then.
  svg.close();
  if (!svg) {
    err << "mirel: cannot write '" << request.plot_file << "'\n";
    return exit_io_failure;
  }
  return exit_ok;
}

}  // namespace

int run(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) return fail(err, "what shall I compute?\n" + usage());
  const std::string& command = arguments[0];
  if ((command == "--help" || command == "-h" || command == "--version") && arguments.size() > 1)
    return fail(err, command + " takes no arguments");
  if (command == "--help" || command == "-h") {
    out << usage();
    return exit_ok;
  }
  if (command == "--version") {
    out << "mirel " << MIREL_VERSION_MAJOR << '.' << MIREL_VERSION_MINOR << '.' << MIREL_VERSION_PATCH << '\n';
    return exit_ok;
  }
  if (command == "-") {
    if (arguments.size() > 1) return fail(err, "'-' reads calls from standard input and takes no arguments");
    return batch(in, out, err);
  }
  if (command == "list") return list(arguments, out, err);
  if (command == "help") return help(arguments, out, err);
  if (command == "table") return table(arguments, out, err);

  // Stops a mistyped option here, before lookup would suggest function names for it.
  if (Problem p = not_a_function(command); !p.empty()) return fail(err, p + "; 'mirel --help' shows the usage");

  // The views point into arguments, which outlives the call. Words after the function are not
  // tested for dashes, so the -1 of beta -1 2 reaches the number parser.
  std::vector<std::string_view> words(arguments.begin(), arguments.end());
  std::string line;
  if (Problem p = call_line(words, line); !p.empty()) return fail(err, p);
  out << line;
  return exit_ok;
}

}  // namespace mirel::app
