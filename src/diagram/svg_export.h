// The weight picture: the network drawn from what it learned, as SVG text.
// Connections are coloured by the sign of their weight and drawn by its
// strength; each hidden and output neuron gets a panel of squares (a Hinton
// diagram) with its incoming weights. Every connection and every square
// carries data-from, data-to and data-weight, so programs can read it back.
#pragma once

#include <string>

#include "engine/backprop.h"

namespace zelk {

// What the picture shows. Counts, not highest indices.
struct weight_model {
  int inputs = 1, hidden = 1, outputs = 1;
  int grid_columns = 0, grid_rows = 0;  // the input grid; used when it holds every input
  double input_to_hidden[max_inputs][max_hidden] = {};    // [i][h]
  double hidden_to_output[max_hidden][max_outputs] = {};  // [h][o]
  // The neurons' values in one forward pass of the network as it is.
  double input_out[max_inputs] = {};
  double hidden_out[max_hidden] = {};
  double output_out[max_outputs] = {};
  // The forward pass the values above come from, for the title: "training
  // pair 1", "the pattern recognised last".
  std::string shown = "one forward pass";
};

// The two sign colours stay apart for colour-blind viewers; zero (and a
// weight that is not a number) is grey.
constexpr const char* svg_positive_colour = "#0072b2";  // blue
constexpr const char* svg_negative_colour = "#e69f00";  // orange
constexpr const char* svg_zero_colour = "#999999";

// The whole SVG document. Counts outside the limits are clamped.
std::string weight_picture_svg(const weight_model& model);

// True for a file name that asks for the weight picture: it ends in ".svg"
// (in any case).
bool is_svg_name(const char* name);

// The name with ".svg" added when its last part has no extension ("bars"
// becomes "bars.svg"; "w.png" and "dir.v/w." stay as they are).
std::string with_svg_extension(const std::string& name);

}  // namespace zelk
