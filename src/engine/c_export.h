// The network as C: one C99 file and its header that recognise a pattern with
// the bits of the program's own forward pass (reference.h, recognition's):
// the weights written exactly, the engine's exponential carried as its source
// (exp_source.h), and the forward pass's operations in the same order.
#pragma once

#include <string>

#include "platform/status.h"

namespace zelk {

// The names of an export from the name given (bytes as they are): the C file
// is the name itself, or the name with ".c" added when its last part has no
// extension (a dot past its first character); the header is the C file's name
// with the extension replaced by ".h"; the prefix is the last part without its
// extension made a C identifier: every byte other than a letter, a digit or '_'
// becomes '_', and a leading digit gets an 'n' before it.
struct c_export_names {
  std::string c_file;
  std::string h_file;
  std::string prefix;
};
// Fails, saying why, for a name with no file part ("", "dir/"), one whose
// last part holds a character the C file's #include of its header cannot
// name (a quote, a backslash, a control character), or one whose C file
// would be its own header (an ".h" name).
status name_c_export(const std::string& name, c_export_names& names);

// The prefix alone ("3-bit xor" -> "n3_bit_xor").
std::string c_identifier(const std::string& base_name);

// The two files' text for the network as it stands, with the final check's
// figures at the allowable error in force (margin) in the header's comment.
// The same network, sizes, pairs and settings always give the same bytes.
struct c_export_text {
  std::string source;
  std::string header;
};
c_export_text c_export(const c_export_names& names);

// Writes both files, or neither: fails when the weights are not all finite
// numbers (a diverged network has no C constants), or with the file layer's
// reason, and leaves the two files as they were.
status write_c_export(const c_export_names& names, const c_export_text& text);

}  // namespace zelk
