// A range lists its values in order from start to stop, both included. The
// points of start:stop:step are start + i*step in double, from the decimals
// as written, each rounded to the argument's type, so that a step like 0.1
// does not accumulate error; the ends are the floats nearest to the start
// and the stop as written, and the last point is the stop when
// start + i*step lands within rounding of it. Degrees and orders take whole steps; the points of a start:stop
// range over them are rounded to the nearest whole number. A value that
// would repeat its predecessor after rounding is dropped.
#include "ranges.hpp"

#include <cmath>

#include "numbers.hpp"

namespace mirel::app {
namespace {

// How far below a whole number of steps (stop - start)/step may fall and
// still count as reaching stop: a few double roundings of the quotient.
constexpr double step_slack = 1e-9;

Parsed parse_value(std::string_view text, Kind kind) {
  return kind == Kind::real ? parse_real(text) : parse_whole(text);
}

double to_kind(double v, Kind kind) {
  return kind == Kind::real ? static_cast<double>(static_cast<float>(v)) : std::nearbyint(v);
}

void append_new(std::vector<double>& values, double v) {
  if (values.empty() || values.back() != v) values.push_back(v);
}

std::string too_many() {
  return "gives more than " + std::to_string(static_cast<long>(max_points)) + " points";
}

}  // namespace

Axis parse_axis(std::string_view text, const Argument& argument, const Spacing& spacing) {
  const Kind kind = argument.kind;
  const std::string where = " (argument " + std::string(argument.name) + ")";
  Axis axis;
  auto fail = [&](const std::string& why) {
    axis.values.clear();
    axis.error = why + where;
    return axis;
  };

  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    const std::size_t colon = text.find(':', from);
    parts.push_back(text.substr(from, colon - from));
    if (colon == std::string_view::npos) break;
    from = colon + 1;
  }
  if (parts.size() > 3) return fail("'" + std::string(text) + "' is neither a value nor start:stop[:step]");

  const Parsed start = parse_value(parts[0], kind);
  if (!start.error.empty()) return fail(start.error);
  if (parts.size() == 1) {
    axis.values.push_back(start.value);
    return axis;
  }
  axis.varied = true;
  const Parsed stop = parse_value(parts[1], kind);
  if (!stop.error.empty()) return fail(stop.error);
  const std::string range = "range '" + std::string(text) + "'";
  if (!std::isfinite(start.value) || !std::isfinite(stop.value)) return fail(range + " needs finite ends");
  // The arithmetic runs on the decimals themselves: 0.3:0:-0.1 reaches 0.
  const double from = parse_number(parts[0]).value, to = parse_number(parts[1]).value;

  if (parts.size() == 3) {
    const Parsed step = parse_number(parts[2]);
    if (!step.error.empty()) return fail(step.error);
    if (!std::isfinite(step.value)) return fail(range + " needs a finite step");
    if (step.value == 0) return fail(range + " is endless: a step of 0 never reaches the stop");
    if (kind == Kind::whole && step.value != std::floor(step.value))
      return fail(range + ": degrees and orders take whole steps");
    const double steps = (to - from) / step.value;
    if (steps < 0) return fail(range + " is empty: the step leads away from the stop");
    if (steps + 1 > max_points) return fail(range + " " + too_many());
    const long count = static_cast<long>(std::floor(steps + step_slack)) + 1;
    for (long i = 0; i < count; ++i) {
      double v = from + static_cast<double>(i) * step.value;
      if (i == 0) v = start.value;
      if (std::fabs(v - to) <= step_slack * std::fabs(step.value)) v = stop.value;
      append_new(axis.values, to_kind(v, kind));
    }
    return axis;
  }

  if (spacing.points < 2) return fail(range + " needs a step (start:stop:step) or --points N with N >= 2");
  if (spacing.points > max_points) return fail(range + " " + too_many());
  if (spacing.log && !(from * to > 0))
    return fail(range + ": --log needs start and stop of one sign, neither 0");
  axis.spaced = true;
  axis.geometric = spacing.log;
  const double last = static_cast<double>(spacing.points - 1);
  for (long i = 0; i < spacing.points; ++i) {
    const double t = static_cast<double>(i) / last;
    double v = spacing.log ? from * std::pow(to / from, t) : from + (to - from) * t;
    if (i == 0) v = start.value;
    if (i == spacing.points - 1) v = stop.value;
    append_new(axis.values, to_kind(v, kind));
  }
  return axis;
}

}  // namespace mirel::app
