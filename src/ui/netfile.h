// Loading and saving the network file; its bytes are the engine's
// (engine/network_image.h).
#pragma once

#include <string>

namespace zelk {

// An empty name asks the user for one. fname is the name as the page shows
// it (code page 437); the file opened is fname_bytes when given (a script's
// own bytes of the name), else fname in UTF-8 (a name typed or given here).
void load_network(const char* fname, const std::string* fname_bytes = nullptr);
void save_network(const char* fname, const std::string* fname_bytes = nullptr);

}  // namespace zelk
