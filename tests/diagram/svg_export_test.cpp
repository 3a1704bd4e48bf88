// The weight picture: every weight once as a line and once as a square, read
// back exactly; the layout on the input grid; colours and strengths; a
// well-formed document that a real renderer draws with the expected colours.
#include "diagram/svg_export.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "diagram/show.h"
#include "diagram/show_state.h"
#include "engine/backprop.h"
#include "script/cmdlang.h"
#include "test_support.h"

namespace zelk {
namespace {

// The label of neuron index (0-based) of a layer: neuron('h', 2) is "h3".
std::string neuron(char layer, int index) {
  std::string label(1, layer);
  label += std::to_string(index + 1);
  return label;
}

// A temporary folder that is removed with everything in it.
struct scratch_dir {
  test::temp_folder folder;
  const std::string& path = folder.path();
};

// One weight element of the document: a connection line or a square.
struct weight_element {
  std::string kind, from, to, text;
  double weight;
};

std::string attribute(const std::string& element, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(element, m, std::regex(" " + name + "=\"([^\"]*)\""))) return "";
  return m[1];
}

double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

std::vector<weight_element> weight_elements(const std::string& svg) {
  std::vector<weight_element> found;
  const std::regex element(R"re(<(line|rect) class="(connection|square)"[^>]*/>)re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
       it != std::sregex_iterator(); ++it) {
    const std::string text = it->str();
    found.push_back({(*it)[2], attribute(text, "data-from"), attribute(text, "data-to"), text,
                     number(attribute(text, "data-weight"))});
  }
  return found;
}

const weight_element& find(const std::vector<weight_element>& all, const std::string& kind,
                           const std::string& from, const std::string& to) {
  for (const weight_element& e : all)
    if (e.kind == kind && e.from == from && e.to == to) return e;
  throw std::runtime_error("no " + kind + " from " + from + " to " + to);
}

// The letters L, T, X and O on a 5 x 7 grid, trained until learned.
void train_letters() {
  test::fresh_start();
  const char* letters[] = {
      "10000100001000010000100001000011111", "11111001000010000100001000010000100",
      "10001100010101000100010101000110001", "01110100011000110001100011000101110"};
  network = {34, 3, 5};
  in_hsize = 5;
  in_vsize = 7;
  target_num = 3;
  for (int p = 0; p < 4; ++p) {
    std::memcpy(the_inputs[p], letters[p], 35);
    for (int o = 0; o < 4; ++o) target[p][o] = o == p ? 0.9 : 0.1;
  }
  train_rate = 0.5;
  momentum = 0.5;
  assign_weights(35);
  for (int epoch = 0; epoch < 2000; ++epoch) {
    for (int p = 0; p <= target_num; ++p) {
      pass_one(p);
      pass_two();
      pass_three();
    }
    if (see_if_learned()) break;
  }
  ASSERT_TRUE(see_if_learned());
}

TEST(WeightPicture, TrainedNetworkHoldsEveryWeightOnceAsALineAndAsASquareReadBackExactly) {
  train_letters();
  const std::string svg = weight_picture_svg(current_weight_model());
  const auto elements = weight_elements(svg);

  std::map<std::string, double> expected;  // "from>to" -> weight
  for (int i = 0; i < 35; ++i)
    for (int h = 0; h < 6; ++h)
      expected[neuron('i', i) + ">" + neuron('h', h)] = input_neuron[i].weight[h];
  for (int h = 0; h < 6; ++h)
    for (int o = 0; o < 4; ++o)
      expected[neuron('h', h) + ">" + neuron('o', o)] = inner_neuron[h].weight[o];
  ASSERT_EQ(expected.size(), 35u * 6 + 6 * 4);

  for (const char* kind : {"connection", "square"}) {
    SCOPED_TRACE(kind);
    std::set<std::string> seen;
    for (const weight_element& e : elements) {
      if (e.kind != kind) continue;
      const std::string key = e.from + ">" + e.to;
      ASSERT_TRUE(expected.count(key)) << key;
      EXPECT_TRUE(seen.insert(key).second) << key << " twice";
      EXPECT_EQ(e.weight, expected[key]) << key;  // 17 digits give the same double back
    }
    EXPECT_EQ(seen.size(), expected.size());
  }
  // Nothing else carries a weight: the legend's samples have none.
  std::size_t weights = 0;
  for (std::size_t at = 0; (at = svg.find("data-weight=", at)) != std::string::npos; ++at)
    ++weights;
  EXPECT_EQ(weights, 2 * expected.size());

  EXPECT_NE(svg.find("35-6-4 network: 35 inputs, 6 hidden, 4 outputs"), std::string::npos);
}

// The neurons' values all come from one forward pass of the network as it
// is, named in the title: the pattern recognised last, else the first
// stored pair, else the free pattern. The records mix passes (a recognition
// leaves the inputs of the last training pair), so the picture makes its own
// pass; it leaves the records alone.
TEST(WeightPicture, ValuesAreOneForwardPassNamedInTheTitle) {
  const char* const o_letter = "01110100011000110001100011000101110";
  const char* const x_letter = "10001100010101000100010101000110001";
  struct example {
    const char* name;
    int pairs_entered;
    bool recognised;
    int pass;  // the pass the values must equal: a stored pair or -1
    std::string title;
  };
  const example cases[] = {
      {"recognised", 4, true, -1,
       "one forward pass of the pattern recognised last (inputs " + std::string(x_letter) + ")"},
      {"pairs only", 4, false, 0,
       "one forward pass of training pair 1 (inputs 10000100001000010000100001000011111)"},
      {"neither", 0, false, -1,
       "one forward pass of the free pattern (no pair entered, nothing recognised) (inputs " +
           std::string(35, '0') + ")"},
  };
  for (const example& c : cases) {
    SCOPED_TRACE(c.name);
    train_letters();
    cur_pair_num = c.pairs_entered;
    std::memcpy(run_input, c.pairs_entered ? x_letter : "", c.pairs_entered ? 35 : 1);
    free_pattern_recognised = c.recognised;
    pass_one(3);  // the records now hold the O's pass, which none of these shows
    ASSERT_EQ(std::string(o_letter), std::string(the_inputs[3], 35));

    const weight_model m = current_weight_model();
    EXPECT_EQ(input_neuron[0].out, 0.1) << "the records are left as they were";
    pass_one(c.pass);
    const char* row = pattern_row(c.pass);
    for (int i = 0; i < 35; ++i) EXPECT_EQ(m.input_out[i], input_value(row[i])) << i;
    for (int h = 0; h < 6; ++h) EXPECT_EQ(m.hidden_out[h], inner_neuron[h].out) << h;
    for (int o = 0; o < 4; ++o) EXPECT_EQ(m.output_out[o], output_neuron[o].out) << o;

    const std::string svg = weight_picture_svg(m);
    EXPECT_NE(svg.find(">Neuron values: " + c.title + "</text>"), std::string::npos)
        << svg.substr(0, 900);
    EXPECT_NE(svg.find("<title>Weights of the 35-6-4 network: 35 inputs, 6 hidden, 4 outputs. "
                       "Neuron values: " +
                       c.title + ".</title>"),
              std::string::npos);
    for (const auto& [name, value] :
         std::vector<std::pair<std::string, double>>{{"i1", m.input_out[0]},
                                                     {"i35", m.input_out[34]},
                                                     {"h6", m.hidden_out[5]},
                                                     {"o4", m.output_out[3]}}) {
      char label[32];
      std::snprintf(label, sizeof label, ">%s %.3f<", name.c_str(), value);
      EXPECT_NE(svg.find(label), std::string::npos) << label;
    }
  }
}

// Hand-set weights: every one small, a few strong, one exactly zero.
weight_model small_model(int inputs, int hidden, int outputs, int columns, int rows) {
  weight_model m;
  m.inputs = inputs;
  m.hidden = hidden;
  m.outputs = outputs;
  m.grid_columns = columns;
  m.grid_rows = rows;
  for (int i = 0; i < inputs; ++i)
    for (int h = 0; h < hidden; ++h) m.input_to_hidden[i][h] = 0.01 * (1 + (i + h) % 3);
  for (int h = 0; h < hidden; ++h)
    for (int o = 0; o < outputs; ++o) m.hidden_to_output[h][o] = -0.02;
  return m;
}

std::pair<double, double> square_centre(const weight_element& e) {
  return {number(attribute(e.text, "x")) + number(attribute(e.text, "width")) / 2,
          number(attribute(e.text, "y")) + number(attribute(e.text, "height")) / 2};
}

TEST(WeightPicture, HiddenPanelsFollowTheInputGridOrOneRowWhenItDoesNotMatch) {
  struct grid_case {
    int inputs, columns, rows;
    int want_columns, want_rows;
  };
  for (const grid_case& c : {grid_case{35, 5, 7, 5, 7}, grid_case{12, 4, 3, 4, 3},
                             grid_case{15, 4, 4, 15, 1}, grid_case{10, 0, 0, 10, 1}}) {
    SCOPED_TRACE(testing::Message() << c.inputs << " inputs on " << c.columns << "x" << c.rows);
    const auto elements =
        weight_elements(weight_picture_svg(small_model(c.inputs, 2, 3, c.columns, c.rows)));
    std::vector<std::pair<double, double>> centres;
    for (int i = 0; i < c.inputs; ++i)
      centres.push_back(square_centre(find(elements, "square", neuron('i', i), "h2")));
    // Input i sits in column i % columns of row i / columns.
    for (int i = 0; i < c.inputs; ++i) {
      const auto [x, y] = centres[i];
      const auto [x0, y0] = centres[0];
      // Coordinates carry two decimals, so they are compared to a tenth of a
      // pixel; a square in the wrong cell is off by six pixels or more.
      const double cell = (centres[c.want_columns - 1].first - x0) / (c.want_columns - 1);
      EXPECT_GT(cell, 5);
      EXPECT_NEAR(x, x0 + (i % c.want_columns) * cell, 0.1) << "input " << i + 1;
      if (c.want_rows > 1) {
        const double row_step =
            (centres[(c.want_rows - 1) * c.want_columns].second - y0) / (c.want_rows - 1);
        EXPECT_GT(row_step, 0);
        EXPECT_NEAR(y, y0 + (i / c.want_columns) * row_step, 0.1) << "input " << i + 1;
      } else {
        EXPECT_NEAR(y, y0, 0.02) << "input " << i + 1;
      }
    }
    // Output panels: one row of the hidden neurons.
    const auto o1 = square_centre(find(elements, "square", "h1", "o3"));
    const auto o2 = square_centre(find(elements, "square", "h2", "o3"));
    EXPECT_NEAR(o1.second, o2.second, 0.02);
    EXPECT_GT(o2.first, o1.first);
  }
}

TEST(WeightPicture, ColourBySignAndStrengthAgainstTheLargestWeightOfItsLayer) {
  weight_model m = small_model(4, 2, 2, 2, 2);
  m.input_to_hidden[0][0] = 5.0;    // the largest of its layer
  m.input_to_hidden[1][0] = -2.5;   // half of it, negative
  m.input_to_hidden[2][1] = 0.0;    // no sign
  m.hidden_to_output[1][1] = -0.5;  // the largest of the other layer, though small
  m.input_to_hidden[3][1] = std::nan("");
  const auto elements = weight_elements(weight_picture_svg(m));

  struct expectation {
    const char *from, *to, *colour, *width, *opacity;
    double square_side;  // 0.9 of a cell at full strength, area in proportion
  };
  const double full = 18 * 0.9;
  for (const expectation& e : {
           expectation{"i1", "h1", svg_positive_colour, "4.00", "1.000", full},
           expectation{"i2", "h1", svg_negative_colour, "2.20", "0.560", full * std::sqrt(0.5)},
           expectation{"i3", "h2", svg_zero_colour, "0.40", "0.120", 0},
           expectation{"h2", "o2", svg_negative_colour, "4.00", "1.000", full},
           expectation{"i4", "h2", svg_zero_colour, "4.00", "1.000", full},
       }) {
    SCOPED_TRACE(testing::Message() << e.from << " to " << e.to);
    const weight_element& line = find(elements, "connection", e.from, e.to);
    EXPECT_EQ(attribute(line.text, "stroke"), e.colour);
    EXPECT_EQ(attribute(line.text, "stroke-width"), e.width);
    EXPECT_EQ(attribute(line.text, "stroke-opacity"), e.opacity);
    const weight_element& square = find(elements, "square", e.from, e.to);
    EXPECT_EQ(attribute(square.text, "fill"), e.colour);
    EXPECT_NEAR(number(attribute(square.text, "width")), e.square_side, 0.01);
    EXPECT_EQ(attribute(square.text, "width"), attribute(square.text, "height"));
  }
  EXPECT_EQ(attribute(find(elements, "square", "i4", "h2").text, "data-weight"), "nan");
  // A weak weight of the hidden-to-output layer is weak against -0.5 there,
  // not against the 5.0 of the other layer.
  EXPECT_EQ(attribute(find(elements, "connection", "h1", "o1").text, "stroke-width"), "0.54");
}

TEST(WeightPicture, SvgNamesAreTheOnesEndingInSvgInAnyCase) {
  for (const char* name : {"w.svg", "W.SVG", "dir/x.Svg", ".svg"}) EXPECT_TRUE(is_svg_name(name));
  for (const char* name : {"w.png", "svg", "w.svgz", "w_svg", "", "w.sv"})
    EXPECT_FALSE(is_svg_name(name)) << name;
  EXPECT_FALSE(is_svg_name(nullptr));

  // The Show view's name gets .svg when its last part has no extension.
  for (const auto& [typed, written] :
       std::vector<std::pair<std::string, std::string>>{{"bars", "bars.svg"},
                                                        {"dir.d/bars", "dir.d/bars.svg"},
                                                        {"w.svg", "w.svg"},
                                                        {"w.png", "w.png"},
                                                        {".hidden", ".hidden"},
                                                        {"w.", "w."}})
    EXPECT_EQ(with_svg_extension(typed), written) << typed;
}

// --- The document in real tools: an XML parser and an SVG renderer ---------

int run(const std::string& command) { return std::system((command + " 2>&1").c_str()); }

struct rgb {
  int r, g, b;
};

std::vector<unsigned char> read_rgb_png(const std::string& path, png_uint_32* w, png_uint_32* h) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  const png_color white = {255, 255, 255};
  if (!png_image_finish_read(&image, &white, pixels.data(), 0, nullptr)) return {};
  *w = image.width;
  *h = image.height;
  return pixels;
}

rgb hex_colour(const char* hex) {
  const unsigned long v = std::strtoul(hex + 1, nullptr, 16);
  return {static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
}

TEST(WeightPicture, IsWellFormedXmlAndRendersWithTheSignColoursWhereTheWeightsAre) {
  scratch_dir dir;
  weight_model m = small_model(4, 2, 2, 2, 2);
  m.input_to_hidden[0][0] = 5.0;   // strongly positive
  m.input_to_hidden[3][1] = -5.0;  // strongly negative
  m.input_to_hidden[1][1] = 0.0;   // an empty cell in panel h2
  const std::string svg = weight_picture_svg(m);
  const std::string svg_path = dir.path + "/w.svg", png_path = dir.path + "/w.png";
  test::write_file(svg_path, svg);

  ASSERT_EQ(run("python3 -c 'import sys, xml.dom.minidom as x; x.parse(sys.argv[1])' " + svg_path),
            0)
      << "the document is not well-formed XML";
  ASSERT_EQ(run("rsvg-convert -o " + png_path + " " + svg_path), 0) << "rsvg-convert failed";
  png_uint_32 w = 0, h = 0;
  const auto pixels = read_rgb_png(png_path, &w, &h);
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(std::to_string(w), attribute(svg, "width").substr(0, std::to_string(w).size()));

  auto pixel_at = [&](double x, double y) {
    const auto px = static_cast<png_uint_32>(std::lround(x)),
               py = static_cast<png_uint_32>(std::lround(y));
    EXPECT_LT(px, w);
    EXPECT_LT(py, h);
    const std::size_t at = 3 * (static_cast<std::size_t>(py) * w + px);
    return rgb{pixels[at], pixels[at + 1], pixels[at + 2]};
  };
  auto expect_colour = [](rgb got, rgb want, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, 24) << where;
    EXPECT_NEAR(got.g, want.g, 24) << where;
    EXPECT_NEAR(got.b, want.b, 24) << where;
  };
  const auto elements = weight_elements(svg);
  // Two fifths along each strong line: clear of the circles and the labels.
  for (const auto& [from, to, colour] :
       {std::tuple{"i1", "h1", svg_positive_colour}, std::tuple{"i4", "h2", svg_negative_colour}}) {
    const std::string& line = find(elements, "connection", from, to).text;
    const double x1 = number(attribute(line, "x1")), y1 = number(attribute(line, "y1"));
    const double x2 = number(attribute(line, "x2")), y2 = number(attribute(line, "y2"));
    expect_colour(pixel_at(x1 + 0.4 * (x2 - x1), y1 + 0.4 * (y2 - y1)), hex_colour(colour),
                  std::string("line ") + from + " to " + to);
  }
  for (const auto& [from, to, colour] :
       {std::tuple{"i1", "h1", svg_positive_colour}, std::tuple{"i4", "h2", svg_negative_colour},
        std::tuple{"i2", "h2", "#eeeeee"}}) {
    const auto [x, y] = square_centre(find(elements, "square", from, to));
    expect_colour(pixel_at(x, y), hex_colour(colour),
                  std::string("square ") + from + " in panel " + to);
  }
}

}  // namespace
}  // namespace zelk
