// Sample sets of the accuracy report and the error measure shared by the
// measuring program and the check of the published figures.
//
// A sample file (tools/accuracy/data/NAME.tsv) holds one case a line: the
// arguments (degrees in decimal, floats as hex floats), the reference in
// decimal with 21 significant digits and the reference correctly rounded to
// float as a hex float ("inf" beyond the float range). Lines starting with
// '#' are comments.
//
// Error in float ulps: |result - reference| / ulp(reference), where ulp(v)
// is the spacing of the floats at |v|: 2^(e - 23) for 2^e <= |v| < 2^(e+1)
// and e >= -126, and the subnormal spacing 2^-149 below. Above FLT_MAX the
// spacing keeps growing with the exponent, so that a finite result far from
// an overflowing reference is measured, not called exact. A result is
// correctly rounded when it equals the rounded reference; an infinite
// result is exact when the reference rounds to the same infinity, and
// infinitely wrong otherwise, as is a NaN (every sample has a real value).
#ifndef MIREL_TOOLS_ACCURACY_SAMPLE_SET_HPP
#define MIREL_TOOLS_ACCURACY_SAMPLE_SET_HPP

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace mirel::accuracy {

struct sample {
  std::vector<double> args;    // degrees and floats, exactly
  std::vector<std::string> arg_texts;
  long double reference = 0;
  std::string reference_text;
  float rounded = 0;           // the reference rounded to float
};

// The tab-separated fields of a line.
inline std::vector<std::string> tab_fields(const std::string& line) {
  std::istringstream fields(line);
  std::vector<std::string> words;
  for (std::string word; std::getline(fields, word, '\t');) words.push_back(word);
  return words;
}

// The cases of one sample file; each line must hold arity arguments.
inline std::vector<sample> load_samples(const std::string& path, std::size_t arity) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<sample> cases;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> words = tab_fields(line);
    if (words.size() != arity + 2) throw std::runtime_error(path + ": malformed line: " + line);
    sample s;
    for (std::size_t i = 0; i < arity; ++i) {
      s.args.push_back(std::strtod(words[i].c_str(), nullptr));
      s.arg_texts.push_back(words[i]);
    }
    s.reference_text = words[arity];
    s.reference = std::strtold(words[arity].c_str(), nullptr);
    s.rounded = std::strtof(words[arity + 1].c_str(), nullptr);
    cases.push_back(std::move(s));
  }
  return cases;
}

// Spacing of the floats at |v| (v finite).
inline long double float_ulp(long double v) {
  const int smallest_normal_exponent = -126;
  const int exponent = v == 0 ? smallest_normal_exponent : std::ilogb(v);
  return std::ldexp(1.0L, std::max(exponent, smallest_normal_exponent) - 23);
}

// Error of result in float ulps of the reference; +inf for a NaN or a wrong
// infinity.
inline double ulp_error(float result, const sample& s) {
  if (std::isnan(result)) return std::numeric_limits<double>::infinity();
  if (std::isinf(result)) return result == s.rounded ? 0.0 : std::numeric_limits<double>::infinity();
  return static_cast<double>(std::fabs(static_cast<long double>(result) - s.reference) / float_ulp(s.reference));
}

// The kind of a result, as the report counts it:
//   ok       a value of the right kind (its error may still be large)
//   refused  no value: the implementation threw or returned an error status
//   nan      a NaN where the function has a real value
//   inf      an infinity where the reference rounds to a finite float (or to
//            the other infinity)
//   sign     a nonzero result of the wrong sign
inline const char* result_kind(float result, bool refused, const sample& s) {
  if (refused) return "refused";
  if (std::isnan(result)) return "nan";
  if (std::isinf(result) && result != s.rounded) return "inf";
  if (result != 0 && s.reference != 0 && std::signbit(result) != (s.reference < 0)) return "sign";
  return "ok";
}

}  // namespace mirel::accuracy

#endif
