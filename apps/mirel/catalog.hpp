// The tool's function table: every exported function with its C++17 name,
// its arguments and the text that `list` and `help` print. Everything the
// tool knows about a function comes from this one table.
#ifndef MIREL_APP_CATALOG_HPP
#define MIREL_APP_CATALOG_HPP

#include <string>
#include <string_view>
#include <vector>

namespace mirel::app {

// Real arguments are passed as float; degrees and orders as unsigned.
enum class Kind { real, whole };

struct Argument {
  const char* name;
  Kind kind;
};

// One argument value as the exported function receives it.
union Value {
  float real;
  unsigned whole;
};

inline constexpr int max_arguments = 3;

struct Function {
  const char* name;         // the C++17 name, e.g. "cyl_bessel_j"
  const char* exported;     // the library's symbol, e.g. "mirel_cyl_bessel_jf"
  int arity;
  Argument arguments[max_arguments];
  const char* description;  // one line
  const char* conventions;  // argument order, normalisation, domain
  const char* errors;       // errno outcomes
  float (*call)(const Value* arguments);
};

const std::vector<Function>& catalog();

// Finds a function by its C++17 name or its exported name, each with or
// without the "mirel_" or "std::" prefix and the "f" suffix. Null if none.
const Function* find_function(std::string_view name);

// The known names closest to a name that matched none: the functions whose
// name contains it, or else the nearest by edit distance.
std::vector<std::string> closest_names(std::string_view name);

// "float mirel_betaf(float a, float b)"
std::string signature(const Function& f);

}  // namespace mirel::app

#endif
