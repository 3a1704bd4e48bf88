#include "diagram/svg_export.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace zelk {
namespace {

// "1 input", "2 inputs".
std::string counted(int n, const char* noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

constexpr double margin = 24;
constexpr double min_width = 820;
constexpr double network_top = 128;
constexpr double panel_gap = 16;
constexpr double panel_label = 16;  // room above a panel's grid for its name

// Numbers are written without the C locale's help: a decimal comma would
// break the document.
std::string exact(double v) {
  // Seventeen significant digits are enough to read the same double back, so 0.1 comes out as
  // 0.10000000000000001. Infinities and NaN become words such as inf and nan, which also fit the
  // buffer.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 17);
  return std::string(text, result.ptr);
}

std::string fixed(double v, int decimals) {
  // Fixed notation spells out each digit before the point, so a value like 1e300 would overrun the
  // 64 characters. Below 1e15 there are at most 15 such digits, which leaves ample room for the
  // sign, the point and the few decimals asked for here.
  if (!std::isfinite(v) || std::fabs(v) >= 1e15) return exact(v);
  char text[64];
  const auto result =
      std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
  return std::string(text, result.ptr);
}

std::string px(double v) { return fixed(v, 2); }

// Text for the document: the characters XML gives a meaning to, as entities.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Names count from 1 while indices count from 0: layer 'h' with index 0 gives "h1". The same names
// appear in the labels and in the data attributes, so the two can be matched.
std::string neuron_name(char layer, int index) { return layer + std::to_string(index + 1); }

const char* sign_colour(double w) {
  if (w > 0) return svg_positive_colour;
  if (w < 0) return svg_negative_colour;
  return svg_zero_colour;  // zero, or not a number
}

// The largest finite |weight| of a layer of connections.
template <typename Weight>
double largest_weight(int from, int to, Weight weight) {
  double largest = 0;
  for (int a = 0; a < from; ++a)
    for (int b = 0; b < to; ++b)
      if (std::isfinite(weight(a, b))) largest = std::max(largest, std::fabs(weight(a, b)));
  return largest;
}

// |weight| against the largest of its layer, 0..1. A weight that is not
// finite is drawn at full strength (in grey when it is not a number).
double strength(double w, double largest) {
  if (!std::isfinite(w)) return 1;
  // A layer of zeros has no scale, and dividing by it would give NaN in the coordinates; its
  // weights get strength 0 instead.
  if (largest <= 0) return 0;
  return std::min(1.0, std::fabs(w) / largest);
}

std::string weight_attributes(const std::string& from, const std::string& to, double w) {
  return " data-from=\"" + from + "\" data-to=\"" + to + "\" data-weight=\"" + exact(w) + "\"";
}

// A panel of squares: its grid and the size of one cell.
struct panel_shape {
  // Columns and rows count cells, the rest are lengths. A panel takes at least 48 across even when
  // its grid is narrower, so a single column of 18 still leaves room for the neuron's name above
  // it.
  int columns = 1, rows = 1;
  double cell = 18;
  double width() const { return std::max(columns * cell, 48.0); }
  double height() const { return panel_label + rows * cell; }
};

panel_shape shape_for(int columns, int rows) {
  panel_shape shape;
  shape.columns = std::max(columns, 1);
  shape.rows = std::max(rows, 1);
  // Cells shrink to keep a grid about 216 wide: up to 12 columns get the full 18, 24 columns get
  // 9, and from 36 on the size stays at 6. Beyond that the panel grows wider instead, so 150
  // columns take 900.
  shape.cell = std::clamp(216.0 / shape.columns, 6.0, 18.0);
  return shape;
}

// One layer's shared x, circle radius and font size, with a y for each neuron. All three layers
// use this type, so the array has the length of the largest layer, the inputs.
struct neuron_column {
  double x = 0;
  double y[max_inputs] = {};
  double radius = 0;
  double font = 0;
};

// Neurons spread down the height of the network section, each in the middle
// of its share.
void place_column(neuron_column& column, double x, int count, double height) {
  // The count must be at least 1, which the writer's clamped sizes ensure. With 150 neurons over a
  // height of 2100 the pitch is 14, the first centre lies at 112 + 7 = 119, the radius is 4.9 and
  // the font size 11.2.
  const double pitch = height / count;
  column.x = x;
  for (int n = 0; n < count; ++n) column.y[n] = network_top + pitch * (n + 0.5);
  column.radius = std::clamp(pitch * 0.35, 2.0, 9.0);
  column.font = std::clamp(pitch * 0.8, 5.0, 12.0);
}

class svg_writer {
 public:
  explicit svg_writer(const weight_model& m) : m_(m) {
    // The clamped counts bound the loops over the model's arrays, and a minimum of 1 keeps the
    // divisions by a count valid. Code below uses these members and not the model's own counts.
    inputs_ = std::clamp(m.inputs, 1, max_inputs);
    hidden_ = std::clamp(m.hidden, 1, max_hidden);
    outputs_ = std::clamp(m.outputs, 1, max_outputs);
    // The grid is used only when its cells match the inputs exactly: 5 x 7 suits 35 inputs but not
    // 36. Otherwise the inputs are laid out in a single row, so each still has a cell of its own.
    on_grid_ = m.grid_columns > 0 && m.grid_rows > 0 && m.grid_columns * m.grid_rows == inputs_;
    hidden_panel_ = on_grid_ ? shape_for(m.grid_columns, m.grid_rows) : shape_for(inputs_, 1);
    output_panel_ = shape_for(hidden_, 1);
    largest_in_ =
        largest_weight(inputs_, hidden_, [&](int i, int h) { return m.input_to_hidden[i][h]; });
    largest_out_ =
        largest_weight(hidden_, outputs_, [&](int h, int o) { return m.hidden_to_output[h][o]; });
    // The page widens when one panel needs more than the minimum: a row of 150 inputs is 900 wide
    // and makes the page 948. This must precede the columns, whose x positions are taken from the
    // width.
    width_ = std::max(
        {min_width, hidden_panel_.width() + 2 * margin, output_panel_.width() + 2 * margin});
    // Each neuron of the largest layer gets at least 14 of height, so the section grows past 320
    // from 23 neurons on.
    network_height_ = std::max(320.0, 14.0 * std::max({inputs_, hidden_, outputs_}));
    // The 110 beside each outer column leaves room for the labels, which stand on the outward side
    // of the circles.
    place_column(in_, margin + 110, inputs_, network_height_);
    place_column(mid_, width_ / 2, hidden_, network_height_);
    place_column(out_, width_ - margin - 110, outputs_, network_height_);
  }

  std::string document() {
    // The total height goes into the opening tag, so the panel sections are measured before
    // anything is written. The 24 added to each top matches the heading space in hidden_panels()
    // and output_panels(). A 4-3-2 network without an input grid gives tops of 472 and 574 and a
    // height of 672.
    const double hidden_top = network_top + network_height_ + 40;
    const double output_top = hidden_top + 24 + panels_height(hidden_panel_, hidden_) + 28;
    const double height = output_top + 24 + panels_height(output_panel_, outputs_) + margin;

    out_text_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_text_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + px(width_) +
                 "\" height=\"" + px(height) + "\" viewBox=\"0 0 " + px(width_) + " " + px(height) +
                 "\" font-family=\"sans-serif\">\n";
    out_text_ += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    title_and_legend();
    // Connections come before neurons so that the white circles cover the line ends that meet at
    // their centres.
    connections();
    neurons();
    hidden_panels(hidden_top);
    output_panels(output_top);
    out_text_ += "</svg>\n";
    // A member is not moved on return by itself, hence the explicit move. It gives the text away,
    // so document() is meant to be called once for each writer.
    return std::move(out_text_);
  }

 private:
  // Both the body and the extra attributes go in without escaping, so callers must pass text free
  // of markup characters. The extra string needs a leading space to stay apart from the attribute
  // before it.
  void text(double x, double y, double size, const char* anchor, const std::string& body,
            const char* extra = "") {
    out_text_ += "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\" font-size=\"" + px(size) +
                 "\" text-anchor=\"" + anchor + "\" fill=\"#222222\"" + extra + ">" + body +
                 "</text>\n";
  }

  void title_and_legend() {
    const std::string sizes =
        std::to_string(inputs_) + "-" + std::to_string(hidden_) + "-" + std::to_string(outputs_);
    const std::string title = "Weights of the " + sizes + " network: " + counted(inputs_, "input") +
                              ", " + std::to_string(hidden_) + " hidden, " +
                              counted(outputs_, "output");
    const std::string values = "Neuron values: one forward pass of " + escaped(m_.shown);
    out_text_ += "<title>" + title + ". " + values + ".</title>\n";
    text(margin, 32, 18, "start", title);
    text(margin, 52, 13, "start", values, " class=\"values\"");
    out_text_ += "<g class=\"legend\">\n";
    const struct {
      const char* colour;
      const char* label;
    } keys[] = {{svg_positive_colour, "positive weight"},
                {svg_negative_colour, "negative weight"},
                {svg_zero_colour, "zero"}};
    double x = margin;
    for (const auto& key : keys) {
      out_text_ += "<line x1=\"" + px(x) + "\" y1=\"70\" x2=\"" + px(x + 28) +
                   "\" y2=\"70\" stroke=\"" + key.colour + "\" stroke-width=\"4\"/>\n";
      out_text_ += "<rect x=\"" + px(x + 34) + "\" y=\"64\" width=\"12\" height=\"12\" fill=\"" +
                   key.colour + "\"/>\n";
      text(x + 52, 74, 12, "start", key.label);
      x += 52 + 8.0 * static_cast<double>(std::strlen(key.label)) + 24;
    }
    text(margin, 96, 12, "start",
         "Line width and opacity, and square area, grow with |weight| against the largest "
         "|weight| of its layer.");
    text(margin, 112, 12, "start",
         "Largest |weight|: " + fixed(largest_in_, 4) + " from input to hidden, " +
             fixed(largest_out_, 4) + " from hidden to output. Each neuron shows its value.");
    out_text_ += "</g>\n";
  }

  void line(const neuron_column& a, int from, const neuron_column& b, int to, char from_layer,
            char to_layer, double w, double largest) {
    // Width runs from 0.4 to 4 and opacity from 0.12 to 1, so even a zero weight leaves a faint
    // line. Half strength gives a width of 2.2 and an opacity of 0.56.
    const double s = strength(w, largest);
    out_text_ += "<line class=\"connection\"" +
                 weight_attributes(neuron_name(from_layer, from), neuron_name(to_layer, to), w) +
                 " x1=\"" + px(a.x) + "\" y1=\"" + px(a.y[from]) + "\" x2=\"" + px(b.x) +
                 "\" y2=\"" + px(b.y[to]) + "\" stroke=\"" + sign_colour(w) + "\" stroke-width=\"" +
                 px(0.4 + 3.6 * s) + "\" stroke-opacity=\"" + fixed(0.12 + 0.88 * s, 3) + "\"/>\n";
  }

  void connections() {
    out_text_ += "<g class=\"connections\" stroke-linecap=\"round\">\n";
    for (int i = 0; i < inputs_; ++i)
      for (int h = 0; h < hidden_; ++h)
        line(in_, i, mid_, h, 'i', 'h', m_.input_to_hidden[i][h], largest_in_);
    for (int h = 0; h < hidden_; ++h)
      for (int o = 0; o < outputs_; ++o)
        line(mid_, h, out_, o, 'h', 'o', m_.hidden_to_output[h][o], largest_out_);
    out_text_ += "</g>\n";
  }

  // A neuron's circle and its label with its value: to the left of the
  // inputs, to the right of the outputs, under the hidden neurons.
  void neuron(const neuron_column& column, int n, char layer, double value) {
    const std::string name = neuron_name(layer, n);
    out_text_ += "<circle class=\"neuron\" data-neuron=\"" + name + "\" data-out=\"" +
                 exact(value) + "\" cx=\"" + px(column.x) + "\" cy=\"" + px(column.y[n]) +
                 "\" r=\"" + px(column.radius) +
                 "\" fill=\"#ffffff\" stroke=\"#333333\" stroke-width=\"1\"/>\n";
    const std::string label = name + " " + fixed(value, 3);
    // SVG places text by its baseline; a shift of about a third of the font size centres the label
    // on the circle.
    const double baseline = column.y[n] + column.font * 0.35;
    if (layer == 'i')
      text(column.x - column.radius - 4, baseline, column.font, "end", label);
    else if (layer == 'o')
      text(column.x + column.radius + 4, baseline, column.font, "start", label);
    else
      text(column.x, column.y[n] + column.radius + column.font + 2, column.font, "middle", label,
           " stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\"");
  }

  void neurons() {
    out_text_ += "<g class=\"neurons\">\n";
    for (int i = 0; i < inputs_; ++i) neuron(in_, i, 'i', m_.input_out[i]);
    for (int h = 0; h < hidden_; ++h) neuron(mid_, h, 'h', m_.hidden_out[h]);
    for (int o = 0; o < outputs_; ++o) neuron(out_, o, 'o', m_.output_out[o]);
    out_text_ += "</g>\n";
  }

  int panels_per_row(const panel_shape& shape) const {
    // A row of n panels has only n - 1 gaps, so one gap is added to the space before dividing. On
    // a page 820 wide, panels of 216 give 788 / 232, which is 3 a row.
    const int fit =
        static_cast<int>((width_ - 2 * margin + panel_gap) / (shape.width() + panel_gap));
    return std::max(fit, 1);
  }

  double panels_height(const panel_shape& shape, int count) const {
    // Rounds up so that a part-filled last row counts: 10 panels at 3 a row need 4 rows. The gap
    // under the last row is included, and document() relies on the same row count that panels()
    // uses.
    const int rows = (count + panels_per_row(shape) - 1) / panels_per_row(shape);
    return rows * (shape.height() + panel_gap);
  }

  // One square a weight, centred in its cell, its area in proportion to the
  // weight's strength.
  void square(const panel_shape& shape, double left, double top, int column, int row,
              const std::string& from, const std::string& to, double w, double largest) {
    // The square root makes the area, not the side, follow the strength. In a cell of 18 the full
    // side is 16.2, and strength 0.25 gives 8.1, a quarter of the area. The factor 0.9 keeps full
    // squares in neighbouring cells apart.
    const double side = shape.cell * 0.9 * std::sqrt(strength(w, largest));
    const double x = left + column * shape.cell + (shape.cell - side) / 2;
    const double y = top + row * shape.cell + (shape.cell - side) / 2;
    out_text_ += "<rect class=\"square\"" + weight_attributes(from, to, w) + " x=\"" + px(x) +
                 "\" y=\"" + px(y) + "\" width=\"" + px(side) + "\" height=\"" + px(side) +
                 "\" fill=\"" + sign_colour(w) + "\"/>\n";
  }

  // Panels in rows across the page; `weight(n, k)` is the k-th incoming
  // weight of neuron n, drawn at `cell(k)`.
  template <typename Weight, typename Cell>
  void panels(double top, const panel_shape& shape, int count, char layer, int sources,
              char source_layer, double largest, Weight weight, Cell cell) {
    const int per_row = panels_per_row(shape);
    for (int n = 0; n < count; ++n) {
      // Panels fill each row from the left before starting the next. At 3 a row, panel 4 stands in
      // column 1 of row 1, both counted from 0. The grid starts below the space kept for the name.
      const double left = margin + (n % per_row) * (shape.width() + panel_gap);
      const double grid_top = top + (n / per_row) * (shape.height() + panel_gap) + panel_label;
      const std::string name = neuron_name(layer, n);
      out_text_ += "<g class=\"panel\" data-neuron=\"" + name + "\">\n";
      text(left, grid_top - 4, 11, "start", name);
      // The grey ground spans the grid alone, not the panel's minimum width, and is written first
      // so the squares lie on it.
      out_text_ += "<rect x=\"" + px(left) + "\" y=\"" + px(grid_top) + "\" width=\"" +
                   px(shape.columns * shape.cell) + "\" height=\"" + px(shape.rows * shape.cell) +
                   "\" fill=\"#eeeeee\"/>\n";
      for (int k = 0; k < sources; ++k) {
        const auto [column, row] = cell(k);
        square(shape, left, grid_top, column, row, neuron_name(source_layer, k), name, weight(n, k),
               largest);
      }
      out_text_ += "</g>\n";
    }
  }

  void hidden_panels(double top) {
    const std::string where =
        on_grid_ ? "on the " + std::to_string(m_.grid_columns) + " x " +
                       std::to_string(m_.grid_rows) + " input grid"
                 : "in one row (no input grid matches the " + std::to_string(inputs_) + " inputs)";
    text(margin, top + 16, 14, "start", "Hidden neurons: weights from the inputs, " + where);
    const int columns = hidden_panel_.columns;
    panels(
        top + 24, hidden_panel_, hidden_, 'h', inputs_, 'i', largest_in_,
        [&](int h, int i) { return m_.input_to_hidden[i][h]; },
        [&](int i) {
          // Inputs run along the rows: on a grid 5 columns wide, input 7 falls in column 2 of row
          // 1. Without a grid the column count equals the inputs, which keeps them all in row 0.
          return std::pair{i % columns, i / columns};
        });
  }

  void output_panels(double top) {
    text(margin, top + 16, 14, "start", "Output neurons: weights from the hidden neurons");
    panels(
        top + 24, output_panel_, outputs_, 'o', hidden_, 'h', largest_out_,
        [&](int o, int h) { return m_.hidden_to_output[h][o]; },
        [&](int h) {
          return std::pair{h, 0};
        });
  }

  const weight_model& m_;
  int inputs_, hidden_, outputs_;
  bool on_grid_;
  panel_shape hidden_panel_, output_panel_;
  double largest_in_, largest_out_;
  double width_, network_height_;
  neuron_column in_, mid_, out_;
  std::string out_text_;
};

}  // namespace

std::string weight_picture_svg(const weight_model& model) { return svg_writer(model).document(); }

std::string with_svg_extension(const std::string& name) {
  const std::size_t last_part = name.find_last_of('/');
  const std::size_t dot = name.find('.', last_part == std::string::npos ? 0 : last_part + 1);
  return dot == std::string::npos ? name + ".svg" : name;
}

bool is_svg_name(const char* name) {
  // A null name counts as empty and is refused, while a bare ".svg" is accepted. Setting bit 0x20
  // turns capital letters into small ones, so ".SVG" matches as well.
  const std::size_t length = name ? std::strlen(name) : 0;
  if (length < 4) return false;
  const char* end = name + length - 4;
  return end[0] == '.' && (end[1] | 0x20) == 's' && (end[2] | 0x20) == 'v' &&
         (end[3] | 0x20) == 'g';
}

}  // namespace zelk
