// The network diagram on the graphics surface.
#pragma once

#include "diagram/show_state.h"
#include "platform/files.h"
#include "screen/error_series.h"

namespace zelk {

// Draws the layers and connections, waits for a key, restores the text page.
// With a file name the picture is also written to that file: the weight
// picture for a name ending in .svg, the surface as a PNG for any other; a
// file that cannot be written is reported and followed by the error pause.
// The file opened is png_bytes when given (a script's own bytes of the
// name), else png_file in UTF-8.
void show_network(const char* png_file = nullptr, const char* png_bytes = nullptr);

// The Show entry of the menu bar: the diagram, one key (named at the bottom
// of the view) that saves the weight picture under a name asked for, and
// one that charts the last training run's errors (its caller's record).
void show_network_view(const error_series& last_run);

struct weight_model;
// The weight picture of the network in memory, as SVG, written safely to the
// file: the old file stays whole when anything fails.
weight_model current_weight_model();
status write_weight_picture(const char* path);

// Writes the graphics surface as a 640x200 PNG (white lines on black).
status write_surface_png(const char* path);

}  // namespace zelk
