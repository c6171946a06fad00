/*
 * Turns argument text into numbers and numbers back into text. The parsers hand back either a
 * value with an empty error or a message quoting the token, so a caller must test error before
 * using value. Degrees and orders go through parse_number and then whole_error.
 */
#include "numbers.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace mirel::app {

namespace {

constexpr double largest_whole = 4294967295.0;  // UINT_MAX, the widest degree

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The whole token or nothing: strtod would skip leading blanks and read "1e" as 1.
bool whole_token(std::string_view text, const std::string& token, const char* end) {
  // An empty token needs its own test: strtod leaves end at its start, which is also its end, so
  // the last comparison alone would accept it.
  return !text.empty() && !std::isspace(static_cast<unsigned char>(text[0])) &&
         end == token.c_str() + token.size();
}

}  // namespace

Parsed parse_number(std::string_view text) {
  const std::string token(text);
  char* end = nullptr;
  const double value = std::strtod(token.c_str(), &end);
  if (!whole_token(text, token, end)) return {0, quoted(text) + " is not a number"};
  return {value, {}};
}

Parsed parse_real(std::string_view text) {
  // Read straight into float: going through double could round twice.
  const std::string token(text);
  char* end = nullptr;
  const int saved = errno;
  // strtof sets errno on a range error but does not clear it on success, so it starts from 0 here;
  // the caller's value is put back afterwards.
  errno = 0;
  const float value = std::strtof(token.c_str(), &end);
  const bool out_of_range = errno == ERANGE;
  errno = saved;
  if (!whole_token(text, token, end)) return {0, quoted(text) + " is not a number"};
  if (out_of_range && std::isinf(value))
    return {0, quoted(text) + " is beyond the float range (write inf for infinity)"};
  // ERANGE may also come with a subnormal result such as 1e-40, which is neither infinite nor 0
  // and so is kept.
  if (out_of_range && value == 0) return {0, quoted(text) + " is too small for a float: it rounds to 0"};
  return {value, {}};
}

// The order picks the message: -1.5 is called negative, not fractional. Infinity equals its own
// floor and falls to the last test; -0.0 passes.
std::string whole_error(double value) {
  if (std::isnan(value)) return "is not a whole number";
  if (value < 0) return "is negative; degrees and orders are unsigned";
  if (value != std::floor(value)) return "is not a whole number";
  if (value > largest_whole) return "is beyond the largest unsigned value 4294967295";
  return {};
}

Parsed parse_whole(std::string_view text) {
  Parsed p = parse_number(text);
  if (p.error.empty()) {
    const std::string why = whole_error(p.value);
    if (!why.empty()) p.error = quoted(text) + " " + why;
  }
  return p;
}

std::string shortest(float v) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, written.ptr);
}

std::string hexadecimal(float v) {
  if (!std::isfinite(v)) return shortest(v);
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::hex);
  // to_chars writes no 0x prefix, so the sign goes in front separately: -5 becomes "-0x" followed
  // by "1.4p+2".
  return (std::signbit(v) ? "-0x" : "0x") + std::string(buffer, written.ptr);
}

std::string errno_name(int error) {
  switch (error) {
    case 0: return "none";
    case EDOM: return "EDOM";
    case ERANGE: return "ERANGE";
    default: return std::to_string(error);
  }
}

}  // namespace mirel::app
