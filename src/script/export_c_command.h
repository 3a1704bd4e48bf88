// zelk --export-c NETWORK.net [OUT.c]: a network file exported as C from the
// command line, for build systems (engine/c_export.h).
#pragma once

namespace zelk {

// Reads the network file and writes OUT.c and its header (by default the
// network's name with ".c" for its extension, beside it), with the final
// check's figures at the default allowable error. Returns the exit status:
// 0, or 1 with the reason on standard error when the network cannot be read
// or the files cannot be written (then neither changed).
int export_c_command(const char* network_file, const char* out_file);

}  // namespace zelk
