// A tabulated curve as a self-contained SVG drawing.
#ifndef MIREL_APP_PLOT_HPP
#define MIREL_APP_PLOT_HPP

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace mirel::app {

struct Curve {
  std::string label;  // the fixed values of the other varied arguments, e.g. "nu = 2"
  std::vector<double> x;
  std::vector<float> y;  // non-finite values leave a gap
};

// The y range the user asked for; the curves are clipped to it.
struct YLimits {
  double lo, hi;
};

struct Plot {
  std::string title;
  std::string x_label;
  std::string y_label;
  std::vector<Curve> curves;
  bool log_x = false;  // x spaced geometrically: a logarithmic axis where x > 0
  bool log_y = false;  // a logarithmic y axis; values <= 0 leave gaps
  std::optional<YLimits> y_limits;
};

// Curves beyond this many get a colour bar instead of a legend entry each.
inline constexpr std::size_t max_legend_entries = 12;

// Draws axes with ticks and labels, one line per curve (broken where y is
// not drawable, clipped at the edges of the frame, a lone point as a dot),
// each curve in a colour of its own, and a legend when the curves carry
// labels: a line and label per curve up to max_legend_entries, above that a
// colour bar with the curves in order and a few of them labelled.
void write_svg(const Plot& plot, std::ostream& out);

}  // namespace mirel::app

#endif
