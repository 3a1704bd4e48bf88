// The network diagram on the graphics surface.
#pragma once

#include "diagram/show_state.h"
#include "platform/files.h"

namespace zelk {

// Draws the layers and connections, waits for a key, restores the text page.
// With a file name the surface is also written to that PNG file; a file that
// cannot be written is reported and followed by the error pause.
void show_network(const char* png_file = nullptr);

// Writes the graphics surface as a 640x200 PNG (white lines on black).
file_status write_surface_png(const char* path);

}  // namespace zelk
