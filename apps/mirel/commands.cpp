// mirel FUNCTION ARG...   one value, in shortest decimal and hexadecimal, and its errno
// mirel table ...         a table over ranges of the arguments, optionally plotted
// mirel list | help F     the function table
// mirel -                 calls from standard input, one per line
#include "commands.hpp"

#include <cerrno>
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

constexpr const char* usage =
    "usage: mirel FUNCTION ARG...       evaluate one call\n"
    "       mirel table FUNCTION ARG... [--format csv|tsv] [--points N] [--log] [--plot FILE.svg]\n"
    "                                   tabulate; each ARG is a value, start:stop:step or start:stop\n"
    "                                   (with --points N, spaced linearly or with --log geometrically)\n"
    "       mirel list                  every function with its arguments\n"
    "       mirel help FUNCTION         its conventions and errno outcomes\n"
    "       mirel -                     read calls, one per line (beta 2 3), from standard input\n"
    "       mirel --help | --version\n"
    "FUNCTION is a C++17 name (cyl_bessel_j) or the library's (mirel_cyl_bessel_jf).\n";

// A message for err, or nothing; every check below returns one.
using Problem = std::string;

struct Outcome {
  float value;
  int error;
};

Outcome evaluate(const Function& f, const Value* arguments) {
  const int saved = errno;
  errno = 0;  // the library never clears errno: start from none to read its report
  const float value = f.call(arguments);
  const Outcome outcome{value, errno};
  errno = saved;
  return outcome;
}

Value to_value(double v, Kind kind) {
  Value value;
  if (kind == Kind::real)
    value.real = static_cast<float>(v);
  else
    value.whole = static_cast<unsigned>(v);
  return value;
}

std::string format_argument(double v, Kind kind) {
  return kind == Kind::real ? shortest(static_cast<float>(v)) : std::to_string(static_cast<unsigned>(v));
}

std::string argument_names(const Function& f) {
  std::string names;
  for (int i = 0; i < f.arity; ++i) names += (i ? ", " : "") + std::string(f.arguments[i].name);
  return names;
}

Problem lookup(std::string_view name, const Function*& f) {
  f = find_function(name);
  if (f) return {};
  Problem p = "unknown function '" + std::string(name) + "'";
  const auto suggestions = closest_names(name);
  for (std::size_t i = 0; i < suggestions.size(); ++i)
    p += (i ? ", " : "; did you mean ") + suggestions[i];
  return p + (suggestions.empty() ? "; 'mirel list' shows them all" : "?");
}

Problem check_arity(const Function& f, std::size_t given) {
  if (given == static_cast<std::size_t>(f.arity)) return {};
  return std::string(f.name) + " takes " + std::to_string(f.arity) +
         (f.arity == 1 ? " argument (" : " arguments (") + argument_names(f) + "), given " +
         std::to_string(given);
}

// One call, "beta 2 3", as a line of output.
Problem call_line(const std::vector<std::string_view>& words, std::string& line) {
  const Function* f = nullptr;
  if (Problem p = lookup(words[0], f); !p.empty()) return p;
  if (Problem p = check_arity(*f, words.size() - 1); !p.empty()) return p;
  Value arguments[max_arguments];
  // Appended piece by piece into the caller's buffer: batch mode reuses it.
  line.assign(f->name).append("(");
  for (int i = 0; i < f->arity; ++i) {
    const Argument& a = f->arguments[i];
    const Parsed parsed = a.kind == Kind::real ? parse_real(words[i + 1]) : parse_whole(words[i + 1]);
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

int batch(std::istream& in, std::ostream& out, std::ostream& err) {
  int status = exit_ok;
  std::string text, result;
  std::vector<std::string_view> words;
  for (long number = 1; std::getline(in, text); ++number) {
    words.clear();
    for (std::size_t from = text.find_first_not_of(" \t\r"); from != std::string::npos;) {
      const std::size_t end = text.find_first_of(" \t\r", from);
      words.emplace_back(std::string_view(text).substr(from, end - from));
      from = text.find_first_not_of(" \t\r", end);
    }
    if (words.empty() || words[0][0] == '#') continue;  // blank lines and comments
    if (Problem p = call_line(words, result); !p.empty()) {
      err << "mirel: line " << number << ": " << p << '\n';
      status = exit_bad_input;
      continue;
    }
    out << result;
  }
  return status;
}

int list(std::ostream& out) {
  for (const Function& f : catalog())
    out << f.name << '(' << argument_names(f) << ")\n    " << signature(f) << "\n    " << f.description << '\n';
  return exit_ok;
}

int help(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() == 1) {
    out << usage;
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

struct TableRequest {
  std::vector<std::string> words;  // the function, then one value or range per argument
  Spacing spacing;
  char separator = ',';
  std::string plot_file;
};

Problem read_table_options(const std::vector<std::string>& arguments, TableRequest& request) {
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string option = arguments[i], value;
    if (option.rfind("--", 0) != 0) {
      request.words.push_back(option);
      continue;
    }
    const std::size_t equals = option.find('=');
    const bool inline_value = equals != std::string::npos;
    if (inline_value) {
      value = option.substr(equals + 1);
      option.resize(equals);
    }
    if (option == "--log") {
      if (inline_value) return "--log takes no value";
      request.spacing.log = true;
      continue;
    }
    if (option != "--format" && option != "--points" && option != "--plot") return "unknown option '" + option + "'";
    if (!inline_value) {
      if (++i == arguments.size()) return option + " needs a value";
      value = arguments[i];
    }
    if (option == "--format") {
      if (value != "csv" && value != "tsv") return "--format is csv or tsv, not '" + value + "'";
      request.separator = value == "csv" ? ',' : '\t';
    } else if (option == "--points") {
      const Parsed n = parse_whole(value);
      if (!n.error.empty()) return "--points: " + n.error;
      if (n.value < 2 || n.value > max_points) return "--points needs 2 to 10000000 points";
      request.spacing.points = static_cast<long>(n.value);
    } else {
      if (value.empty()) return "--plot needs a file name";
      request.plot_file = value;
    }
  }
  if (request.words.empty()) return "table needs a function and its arguments\n" + std::string(usage);
  return {};
}

int table(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  TableRequest request;
  if (Problem p = read_table_options(arguments, request); !p.empty()) return fail(err, p);
  const Function* f = nullptr;
  if (Problem p = lookup(request.words[0], f); !p.empty()) return fail(err, p);
  if (Problem p = check_arity(*f, request.words.size() - 1); !p.empty()) return fail(err, p);

  std::vector<Axis> axes;
  double rows = 1;
  int plotted = -1;  // the last varied argument runs along the plot's x axis
  for (int i = 0; i < f->arity; ++i) {
    axes.push_back(parse_axis(request.words[i + 1], f->arguments[i], request.spacing));
    if (!axes.back().error.empty()) return fail(err, axes.back().error);
    rows *= static_cast<double>(axes.back().values.size());
    if (axes.back().varied) plotted = i;
  }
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
    for (int i = f->arity - 1; i >= 0 && !more; --i) {
      if (++at[i] < axes[i].values.size()) more = true;
      else at[i] = 0;
    }
  }

  if (request.plot_file.empty()) return exit_ok;
  std::ofstream svg(request.plot_file);
  write_svg(plot, svg);
  svg.close();
  if (!svg) {
    err << "mirel: cannot write '" << request.plot_file << "'\n";
    return exit_io_failure;
  }
  return exit_ok;
}

}  // namespace

int run(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) return fail(err, "what shall I compute?\n" + std::string(usage));
  const std::string& command = arguments[0];
  if (command == "--help" || command == "-h") {
    out << usage;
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
  if (command == "list") return list(out);
  if (command == "help") return help(arguments, out, err);
  if (command == "table") return table(arguments, out, err);

  std::vector<std::string_view> words(arguments.begin(), arguments.end());
  std::string line;
  if (Problem p = call_line(words, line); !p.empty()) return fail(err, p);
  out << line;
  return exit_ok;
}

}  // namespace mirel::app
