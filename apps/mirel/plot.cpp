// Linear axes over the range of x and of the finite y values, widened to
// the nearest ticks; ticks at 1, 2 or 5 times a power of ten, about six per
// axis. A logarithmic x axis (for geometrically spaced points over more
// than a decade) runs over whole decades with a tick at powers of ten. Coordinates are written to 0.01 px.
#include "plot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace mirel::app {
namespace {

constexpr double width = 760, height = 480;
constexpr double left = 80, right = 180, top = 40, bottom = 60;
constexpr double plot_width = width - left - right, plot_height = height - top - bottom;
constexpr int wanted_ticks = 6;
constexpr const char* palette[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                   "#ff7f0e", "#17becf", "#8c564b", "#e377c2"};
constexpr const char* grey = "#dddddd";

std::string escaped(const std::string& text) {
  std::string s;
  for (char c : text) {
    switch (c) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      default: s += c;
    }
  }
  return s;
}

std::string number(const char* format, double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}

// An axis from lo to hi with ticks every step; on a logarithmic axis lo, hi
// and step are in decades (log10 of the value).
struct Scale {
  double lo, hi, step;
  bool logarithmic = false;

  // Widens [lo, hi] to whole ticks; a degenerate range becomes lo - 1 .. lo + 1.
  static Scale around(double lo, double hi) {
    if (!(hi > lo)) {
      const double pad = lo == 0 ? 1 : std::fabs(lo) * 0.5;
      lo -= pad;
      hi += pad;
    }
    const double rough = (hi - lo) / wanted_ticks;
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    const double mantissa = rough / decade;
    const double step = decade * (mantissa < 1.5 ? 1 : mantissa < 3.5 ? 2 : mantissa < 7.5 ? 5 : 10);
    return {std::floor(lo / step) * step, std::ceil(hi / step) * step, step};
  }

  // Whole decades around 0 < lo <= hi, a tick every decade or every few.
  static Scale decades(double lo, double hi) {
    const double first = std::floor(std::log10(lo)), last = std::max(std::ceil(std::log10(hi)), first + 1);
    return {first, last, std::ceil((last - first) / wanted_ticks), true};
  }

  double fraction(double v) const { return ((logarithmic ? std::log10(v) : v) - lo) / (hi - lo); }

  // The tick values, in the units of the data.
  std::vector<double> ticks() const {
    std::vector<double> t;
    const long count = std::lround((hi - lo) / step);
    for (long i = 0; i <= count; ++i) {
      const double v = lo + static_cast<double>(i) * step;
      if (logarithmic)
        t.push_back(std::pow(10.0, v));
      else
        t.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);  // no "-0" or 1e-17 labels
    }
    return t;
  }
};

}  // namespace

void write_svg(const Plot& plot, std::ostream& out) {
  double x_lo = std::numeric_limits<double>::infinity(), x_hi = -x_lo;
  double y_lo = x_lo, y_hi = -x_lo;
  for (const Curve& c : plot.curves) {
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      x_lo = std::min(x_lo, c.x[i]);
      x_hi = std::max(x_hi, c.x[i]);
      if (std::isfinite(c.y[i])) {
        y_lo = std::min(y_lo, static_cast<double>(c.y[i]));
        y_hi = std::max(y_hi, static_cast<double>(c.y[i]));
      }
    }
  }
  if (!(x_lo <= x_hi)) x_lo = x_hi = 0;
  if (!(y_lo <= y_hi)) y_lo = y_hi = 0;  // nothing finite: an empty frame
  // A logarithmic x axis needs positive x spanning more than a decade.
  const bool log_x = plot.log_x && x_lo > 0 && x_hi > 10 * x_lo;
  const Scale xs = log_x ? Scale::decades(x_lo, x_hi) : Scale::around(x_lo, x_hi);
  const Scale ys = Scale::around(y_lo, y_hi);
  auto px = [&](double x) { return left + xs.fraction(x) * plot_width; };
  auto py = [&](double y) { return top + (1 - ys.fraction(y)) * plot_height; };
  auto coordinate = [](double v) { return number("%.2f", v); };

  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << ' ' << height << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
      << "<title>" << escaped(plot.title) << "</title>\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";

  // Grid lines, tick marks and tick labels, then the frame over the grid.
  auto line = [&](double x1, double y1, double x2, double y2, const char* stroke) {
    out << "<line x1=\"" << coordinate(x1) << "\" y1=\"" << coordinate(y1) << "\" x2=\"" << coordinate(x2)
        << "\" y2=\"" << coordinate(y2) << "\" stroke=\"" << stroke << "\"/>\n";
  };
  auto label = [&](double x, double y, const char* anchor, double value) {
    out << "<text x=\"" << coordinate(x) << "\" y=\"" << coordinate(y) << "\" text-anchor=\"" << anchor << "\">"
        << number("%g", value) << "</text>\n";
  };
  const double bottom_edge = top + plot_height;
  out << "<g class=\"axes\">\n";
  for (double t : xs.ticks()) {
    line(px(t), top, px(t), bottom_edge, grey);
    line(px(t), bottom_edge, px(t), bottom_edge + 5, "black");
    label(px(t), bottom_edge + 18, "middle", t);
  }
  for (double t : ys.ticks()) {
    line(left, py(t), left + plot_width, py(t), grey);
    line(left - 5, py(t), left, py(t), "black");
    label(left - 8, py(t) + 4, "end", t);
  }
  out << "<rect x=\"" << left << "\" y=\"" << top << "\" width=\"" << plot_width << "\" height=\"" << plot_height
      << "\" fill=\"none\" stroke=\"black\"/>\n</g>\n";

  // Axis labels and title.
  out << "<text x=\"" << left + plot_width / 2 << "\" y=\"" << height - 15
      << "\" text-anchor=\"middle\" font-size=\"14\">" << escaped(plot.x_label) << "</text>\n"
      << "<text transform=\"translate(18 " << top + plot_height / 2
      << ") rotate(-90)\" text-anchor=\"middle\" font-size=\"14\">" << escaped(plot.y_label) << "</text>\n"
      << "<text x=\"" << left + plot_width / 2 << "\" y=\"" << top - 15
      << "\" text-anchor=\"middle\" font-size=\"14\">" << escaped(plot.title) << "</text>\n";

  // The curves: a polyline for each run of finite values.
  std::size_t colour = 0;
  for (const Curve& c : plot.curves) {
    const char* stroke = palette[colour++ % std::size(palette)];
    out << "<g class=\"curve\" stroke=\"" << stroke << "\" fill=\"none\" stroke-width=\"1.5\">\n";
    for (std::size_t i = 0; i < c.x.size();) {
      if (!std::isfinite(c.y[i])) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < c.x.size() && std::isfinite(c.y[end])) ++end;
      if (end - i == 1) {
        out << "<circle cx=\"" << coordinate(px(c.x[i])) << "\" cy=\"" << coordinate(py(c.y[i]))
            << "\" r=\"2\" fill=\"" << stroke << "\"/>\n";
      } else {
        out << "<polyline points=\"";
        for (std::size_t j = i; j < end; ++j)
          out << (j > i ? " " : "") << coordinate(px(c.x[j])) << ',' << coordinate(py(c.y[j]));
        out << "\"/>\n";
      }
      i = end;
    }
    out << "</g>\n";
  }

  // Legend, right of the frame.
  colour = 0;
  double legend_y = top + 10;
  out << "<g class=\"legend\" stroke-width=\"1.5\">\n";
  for (const Curve& c : plot.curves) {
    const char* stroke = palette[colour++ % std::size(palette)];
    if (c.label.empty()) continue;
    line(left + plot_width + 15, legend_y, left + plot_width + 40, legend_y, stroke);
    out << "<text x=\"" << left + plot_width + 46 << "\" y=\"" << legend_y + 4 << "\">" << escaped(c.label)
        << "</text>\n";
    legend_y += 18;
  }
  out << "</g>\n";
  out << "</svg>\n";
}

}  // namespace mirel::app
