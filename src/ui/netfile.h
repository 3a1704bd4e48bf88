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

// Writes the network as a C file and its header (engine/c_export.h), both or
// neither; the names as for Save, a failure reported as Save reports one.
void export_c_network(const char* fname, const std::string* fname_bytes = nullptr);

// What the last Load, Save or Export C confirmed ("Saved lines.net, 2256 bytes."), or
// "" when it did not succeed: the File menu shows it beside itself, where
// the Session window's copy is hidden under the menu.
const std::string& last_file_confirmation();

}  // namespace zelk
