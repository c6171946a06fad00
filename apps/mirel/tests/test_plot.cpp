// --plot: a well-formed, self-contained SVG with one line per value of the
// other varied arguments, a point for each finite value, and gaps where the
// value is not finite.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "plot.hpp"

#include "tool_runner.hpp"
#include "xml_check.hpp"

namespace {

using mirel::app::test::Element;
using mirel::app::test::run_tool;
using mirel::app::test::XmlReader;

struct Drawing {
  Element svg;
  std::string error;
};

Drawing plot(std::vector<std::string> arguments) {
  // ctest runs tests side by side, from more than one build: a file for each.
  const std::string file = testing::TempDir() + "mirel_plot_" + std::to_string(getpid()) + ".svg";
  arguments.insert(arguments.end(), {"--plot", file});
  const auto r = run_tool(arguments);
  EXPECT_EQ(mirel::app::exit_ok, r.status) << r.err;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(file.c_str());
  XmlReader reader(text.str());
  Drawing d{reader.read(), {}};
  d.error = reader.error();
  return d;
}

std::vector<const Element*> all(const Element& e, const char* name) {
  std::vector<const Element*> found;
  e.find_all(name, found);
  return found;
}

// The curves, each as the number of points in each of its runs (a lone
// point is a dot).
std::vector<std::vector<std::size_t>> runs(const Element& svg) {
  std::vector<std::vector<std::size_t>> curves;
  for (const Element* g : all(svg, "g")) {
    if (g->attributes.count("class") == 0 || g->attributes.at("class") != "curve") continue;
    curves.emplace_back();
    for (const Element& piece : g->children) {
      if (piece.name == "circle") {
        curves.back().push_back(1);
        continue;
      }
      EXPECT_EQ("polyline", piece.name);
      std::istringstream points(piece.attributes.at("points"));
      std::size_t n = 0;
      for (std::string pair; points >> pair; ++n) {
        double x, y;
        char comma;
        std::istringstream xy(pair);
        EXPECT_TRUE(xy >> x >> comma >> y && comma == ',') << pair;
        EXPECT_TRUE(x >= 0 && x <= 760 && y >= 0 && y <= 480) << "outside the drawing: " << pair;
      }
      curves.back().push_back(n);
    }
  }
  return curves;
}

std::vector<std::string> texts(const Element& svg) {
  std::vector<std::string> t;
  for (const Element* e : all(svg, "text")) t.push_back(e->text);
  return t;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(Plot, OneLinePerOrderWithAxesTicksAndLegend) {
  const auto d = plot({"table", "cyl_bessel_j", "0:2:1", "0:10:0.5"});
  ASSERT_EQ("", d.error);
  EXPECT_EQ("svg", d.svg.name);
  EXPECT_EQ("http://www.w3.org/2000/svg", d.svg.attributes.at("xmlns"));
  EXPECT_EQ((std::vector<std::vector<std::size_t>>{{21}, {21}, {21}}), runs(d.svg));
  const auto labels = texts(d.svg);
  for (const char* t : {"nu = 0", "nu = 1", "nu = 2", "x", "cyl_bessel_j", "0", "10", "1"})
    EXPECT_TRUE(has(labels, t)) << t;
  EXPECT_GE(all(d.svg, "line").size(), 3u + 2 * 4);  // legend swatches and ticks on both axes
  EXPECT_TRUE(all(d.svg, "image").empty() && all(d.svg, "script").empty()) << "self-contained";
}

TEST(Plot, GapsWhereTheValueIsNotFinite) {
  // zeta has its pole at 1: the line stops before it and starts again after.
  EXPECT_EQ((std::vector<std::vector<std::size_t>>{{4, 4}}), runs(plot({"table", "riemann_zeta", "0:2:0.25"}).svg));
  // P_2 is only defined on [-1, 1]: a lone point at 0 is drawn as a dot.
  EXPECT_EQ((std::vector<std::vector<std::size_t>>{{1}}), runs(plot({"table", "legendre", "2", "-1.5:1.5:1.5"}).svg));
  // Nothing finite at all still gives a well-formed, empty frame.
  const auto empty = plot({"table", "legendre", "2", "2:3:0.5"});
  EXPECT_EQ("", empty.error);
  EXPECT_EQ((std::vector<std::vector<std::size_t>>{{}}), runs(empty.svg));
}

TEST(Plot, TheLastVariedArgumentRunsAlongTheAxis) {
  // m is varied, x is fixed: one line over m, without a legend.
  const auto d = plot({"table", "assoc_legendre", "5", "0:5:1", "0.5"});
  EXPECT_EQ((std::vector<std::vector<std::size_t>>{{6}}), runs(d.svg));
  EXPECT_TRUE(has(texts(d.svg), "m"));
  // Two varied arguments before x: a line for each pair, labelled with both.
  const auto e = plot({"table", "assoc_laguerre", "1:2:1", "0:1:1", "0:1:0.25"});
  EXPECT_EQ(4u, runs(e.svg).size());
  EXPECT_TRUE(has(texts(e.svg), "n = 2, m = 1"));
}

// The x coordinates of the one polyline of a drawing.
std::vector<double> xs_of(const Element& svg) {
  std::vector<double> xs;
  for (const Element* line : all(svg, "polyline")) {
    std::istringstream points(line->attributes.at("points"));
    for (double x, y; points >> x && points.ignore(1) && points >> y;) xs.push_back(x);
  }
  return xs;
}

TEST(Plot, GeometricPointsOnALogarithmicAxis) {
  // 1e-3 ... 1e2 in six points: evenly spaced along the axis, a tick at
  // each power of ten.
  const auto d = plot({"table", "cyl_bessel_k", "0", "1e-3:100", "--points", "6", "--log"});
  const auto xs = xs_of(d.svg);
  ASSERT_EQ(6u, xs.size());
  for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[1] - xs[0], xs[i] - xs[i - 1], 0.02);
  for (const char* t : {"0.001", "0.01", "0.1", "1", "10", "100"}) EXPECT_TRUE(has(texts(d.svg), t)) << t;
  // The same range spaced linearly stays on a linear axis.
  const auto linear = xs_of(plot({"table", "cyl_bessel_k", "0", "1e-3:100", "--points", "6"}).svg);
  ASSERT_EQ(6u, linear.size());
  EXPECT_NEAR(linear[2] - linear[1], linear[5] - linear[4], 0.02);
  EXPECT_GT(linear[1] - linear[0], 0.9 * (linear[2] - linear[1]));
}

TEST(Plot, AlsoWritesTheTableToStandardOutput) {
  const std::vector<std::string> arguments = {"table", "cyl_bessel_j", "0:1:1", "0:2:0.5"};
  const std::string file = testing::TempDir() + "mirel_plot_out_" + std::to_string(getpid()) + ".svg";
  auto with_plot = arguments;
  with_plot.insert(with_plot.end(), {"--plot", file});
  const auto plotted = run_tool(with_plot);
  std::remove(file.c_str());
  EXPECT_EQ(mirel::app::exit_ok, plotted.status) << plotted.err;
  EXPECT_EQ(run_tool(arguments).out, plotted.out);
}

double number_of(const Element& e, const char* attribute) { return std::stod(e.attributes.at(attribute)); }

std::string class_of(const Element& e) {
  const auto c = e.attributes.find("class");
  return c == e.attributes.end() ? "" : c->second;
}

const Element* group(const Element& svg, const std::string& name) {
  for (const Element* g : all(svg, "g"))
    if (class_of(*g) == name) return g;
  return nullptr;
}

std::vector<std::string> curve_colours(const Element& svg) {
  std::vector<std::string> colours;
  for (const Element* g : all(svg, "g"))
    if (class_of(*g) == "curve") colours.push_back(g->attributes.at("stroke"));
  return colours;
}

// The box a text takes, at 0.65 em a character: more than the digits (0.64 em
// in DejaVu Sans) and the lower-case letters of common sans-serif faces.
struct Box {
  double left, right, top, bottom;
};

Box box_of(const Element& text) {
  const double size = text.attributes.count("font-size") ? number_of(text, "font-size") : 12;
  const double width = 0.65 * size * static_cast<double>(text.text.size());
  const double x = number_of(text, "x"), y = number_of(text, "y");
  const std::string anchor = text.attributes.at("text-anchor");
  const double left = anchor == "start" ? x : anchor == "end" ? x - width : x - width / 2;
  return {left, left + width, y - size, y + 0.25 * size};
}

struct Frame {
  double left, right, top, bottom;
};

Frame frame_of(const Element& svg) {
  for (const Element* r : all(*group(svg, "axes"), "rect")) {
    const double x = number_of(*r, "x"), y = number_of(*r, "y");
    return {x, x + number_of(*r, "width"), y, y + number_of(*r, "height")};
  }
  ADD_FAILURE() << "no frame";
  return {};
}

struct LegendCase {
  std::vector<std::string> arguments;
  std::size_t curves;
  const char* first_label;
  const char* last_label;
};

void PrintTo(const LegendCase& c, std::ostream* os) { *os << mirel::app::test::joined(c.arguments); }

class Legends : public testing::TestWithParam<LegendCase> {};

TEST_P(Legends, FitTheDrawingBesideTheFrameAndNoColourRepeats) {
  const auto d = plot(GetParam().arguments);
  ASSERT_EQ("", d.error);
  const auto colours = curve_colours(d.svg);
  ASSERT_EQ(GetParam().curves, colours.size());
  EXPECT_EQ(colours.size(), std::set<std::string>(colours.begin(), colours.end()).size()) << "a colour repeats";

  const double width = number_of(d.svg, "width"), height = number_of(d.svg, "height");
  const Frame frame = frame_of(d.svg);
  const bool bar = colours.size() > mirel::app::max_legend_entries;
  const Element* legend = group(d.svg, bar ? "colour-bar" : "legend");
  ASSERT_NE(nullptr, legend);
  ASSERT_EQ(nullptr, group(d.svg, bar ? "legend" : "colour-bar"));
  const auto labels = all(*legend, "text");
  ASSERT_GE(labels.size(), 2u);
  double previous_bottom = 0;
  for (const Element* t : labels) {
    // Inside the drawing, right of the frame, and each below the one before
    // (the colour bar is labelled from the bottom up).
    const Box b = box_of(*t);
    EXPECT_GT(b.left, frame.right) << t->text;
    EXPECT_LE(b.right, width) << t->text;
    EXPECT_GE(b.top, 0) << t->text;
    EXPECT_LE(b.bottom, height) << t->text;
    if (!bar && t != labels.front()) {
      EXPECT_GE(b.top, previous_bottom - 3) << t->text;
    }
    previous_bottom = b.bottom;
  }
  if (bar) {
    // A band per curve in the curve's colour, the first curve at the bottom,
    // and the first and last curves labelled.
    std::vector<std::pair<double, std::string>> bands;
    for (const Element* r : all(*legend, "rect"))
      if (r->attributes.at("fill") != "none") bands.emplace_back(-number_of(*r, "y"), r->attributes.at("fill"));
    std::sort(bands.begin(), bands.end());
    ASSERT_EQ(colours.size(), bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i) EXPECT_EQ(colours[i], bands[i].second) << i;
  }
  EXPECT_EQ(GetParam().first_label, labels.front()->text);
  EXPECT_EQ(GetParam().last_label, labels.back()->text);
}

INSTANTIATE_TEST_SUITE_P(
    Plot, Legends,
    testing::Values(
        LegendCase{{"table", "cyl_bessel_j", "0:11:1", "0:20:0.5"}, 12, "nu = 0", "nu = 11"},  // an entry each
        LegendCase{{"table", "cyl_bessel_j", "0:12:1", "0:20:0.5"}, 13, "nu = 0", "nu = 12"},  // a colour bar
        LegendCase{{"table", "assoc_laguerre", "0:4:1", "0:7:1", "0:5:0.5"}, 40, "n = 0, m = 0", "n = 4, m = 7"},
        // long labels widen the drawing rather than run off it
        LegendCase{{"table", "ellint_3", "-0.99999994:0.5:0.75", "0.123456789:0.2:0.05", "0:1.5:0.25"}, 4,
                   "k = -0.99999994, nu = 0.12345679", "k = -0.24999994, nu = 0.17345679"}),
    mirel::app::test::named_by_arguments<LegendCase>);

TEST(Plot, TickLabelsKeepClearOfTheAxisLabel) {
  // zeta(14 ... 20) = 1.00006 ... 1.000001: long tick labels.
  const auto d = plot({"table", "riemann_zeta", "14:20:1"});
  const Frame frame = frame_of(d.svg);
  std::size_t y_ticks = 0;
  for (const Element* t : all(*group(d.svg, "axes"), "text")) {
    if (t->attributes.at("text-anchor") != "end") continue;
    ++y_ticks;
    // The y label is drawn upright at x = 18 in 14 px type: it reaches x = 22.
    EXPECT_GE(box_of(*t).left, 22 + 3) << t->text;
    EXPECT_LT(box_of(*t).right, frame.left) << t->text;
  }
  EXPECT_GE(y_ticks, 3u);
}

// The y coordinates of the one polyline of a drawing.
std::vector<double> ys_of(const Element& svg) {
  std::vector<double> ys;
  for (const Element* line : all(svg, "polyline")) {
    std::istringstream points(line->attributes.at("points"));
    for (double x, y; points >> x && points.ignore(1) && points >> y;) ys.push_back(y);
  }
  return ys;
}

std::vector<std::string> y_tick_labels(const Element& svg) {
  std::vector<std::string> labels;
  for (const Element* t : all(*group(svg, "axes"), "text"))
    if (t->attributes.at("text-anchor") == "end") labels.push_back(t->text);
  return labels;
}

TEST(Plot, LogarithmicYAxis) {
  // B(a, 1) = 1/a at a = 1, 10, 100, 1000: evenly spaced on a log axis, a
  // tick at each power of ten.
  const auto d = plot({"table", "beta", "1:1000", "1", "--points", "4", "--log", "--ylog"});
  const auto ys = ys_of(d.svg);
  ASSERT_EQ(4u, ys.size());
  for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_NEAR(ys[1] - ys[0], ys[i] - ys[i - 1], 0.02);
  EXPECT_EQ((std::vector<std::string>{"0.001", "0.01", "0.1", "1"}), y_tick_labels(d.svg));
  // H_1(x) = 2x: the values -2, -1 and 0 have no place on it and leave a gap.
  EXPECT_EQ((std::vector<std::vector<std::size_t>>{{2}}), runs(plot({"table", "hermite", "1", "-1:1:0.5", "--ylog"}).svg));
}

TEST(Plot, YLimitsAreKeptAndTheCurvesClippedToThem) {
  // H_1(x) = 2x over -2 ... 2 within -1 ... 1: one line from the bottom edge
  // at x = -0.5 through (0, 0) to the top edge at x = 0.5.
  const auto d = plot({"table", "hermite", "1", "-2:2:1", "--ylim", "-1:1"});
  const Frame frame = frame_of(d.svg);
  const auto ticks = y_tick_labels(d.svg);  // the limits, not widened
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ("-1", ticks.front());
  EXPECT_EQ("1", ticks.back());
  const auto lines = all(d.svg, "polyline");
  ASSERT_EQ(1u, lines.size());
  std::vector<std::pair<double, double>> points;
  std::istringstream text(lines[0]->attributes.at("points"));
  for (double x, y; text >> x && text.ignore(1) && text >> y;) points.emplace_back(x, y);
  ASSERT_EQ(3u, points.size());
  const double quarter = (frame.right - frame.left) / 4;  // x = -2 ... 2
  EXPECT_NEAR(frame.left + quarter * 1.5, points[0].first, 0.01);
  EXPECT_NEAR(frame.bottom, points[0].second, 0.01);
  EXPECT_NEAR(frame.left + quarter * 2, points[1].first, 0.01);
  EXPECT_NEAR((frame.top + frame.bottom) / 2, points[1].second, 0.01);
  EXPECT_NEAR(frame.left + quarter * 2.5, points[2].first, 0.01);
  EXPECT_NEAR(frame.top, points[2].second, 0.01);

  // J_0 leaves -0.2 ... 0.2 and comes back: a piece for each stay inside,
  // every point in the frame, a lone point outside it not drawn.
  const auto j = plot({"table", "cyl_bessel_j", "0", "0:20:0.1", "--ylim", "-0.2:0.2"});
  const auto f = frame_of(j.svg);
  const auto pieces = runs(j.svg);
  ASSERT_EQ(1u, pieces.size());
  EXPECT_GE(pieces[0].size(), 4u);
  for (const double y : ys_of(j.svg)) {
    EXPECT_GE(y, f.top - 0.01);
    EXPECT_LE(y, f.bottom + 0.01);
  }
  EXPECT_EQ((std::vector<std::vector<std::size_t>>{{}}), runs(plot({"table", "legendre", "2", "-1.5:1.5:1.5", "--ylim", "0:1"}).svg));
}

TEST(Plot, AFileThatCannotBeWrittenIsAnError) {
  const auto r = run_tool({"table", "beta", "1:2:1", "1", "--plot", "/nonexistent/dir/p.svg"});
  EXPECT_EQ(mirel::app::exit_io_failure, r.status);
  EXPECT_NE(std::string::npos, r.err.find("cannot write '/nonexistent/dir/p.svg'")) << r.err;
}

TEST(XmlReader, RejectsWhatIsNotWellFormed) {
  const char* good = "<?xml version=\"1.0\"?>\n<a x='1' y=\"&lt;&#38;&#x26;\"><!-- c --><b/>t&amp;</a>\n";
  XmlReader reader(good);
  EXPECT_EQ("a", reader.read().name);
  EXPECT_EQ("", reader.error());
  for (const char* bad : {"<a><b></a></b>", "<a x=1/>", "<a x='1' x='2'/>", "<a>&nbsp;</a>", "<a>x & y</a>",
                          "<a>", "<a/><b/>", "<a x='<'/>", "<a><!-- x -- y --></a>", "<a x='1'y='2'/>", ""}) {
    XmlReader r(bad);
    r.read();
    EXPECT_NE("", r.error()) << bad;
  }
}

}  // namespace
