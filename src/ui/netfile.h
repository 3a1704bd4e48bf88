// Loading and saving the network file; its bytes are the engine's
// (engine/network_image.h).
#pragma once

#include <string>

namespace zelk {

// An empty name asks the user for one.
void load_network(const char* fname);
void save_network(const char* fname);

// What the last Load or Save confirmed ("Saved lines.net, 2256 bytes."), or
// "" when it did not succeed: the File menu shows it beside itself, where
// the Session window's copy is hidden under the menu.
const std::string& last_file_confirmation();

}  // namespace zelk
