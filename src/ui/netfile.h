// Loading and saving the network file; its bytes are the engine's
// (engine/network_image.h).
#pragma once

namespace zelk {

// An empty name asks the user for one.
void load_network(const char* fname);
void save_network(const char* fname);

}  // namespace zelk
