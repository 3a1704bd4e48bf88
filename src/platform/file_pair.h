// Two files that belong together, written as one: both get their new bytes,
// or neither changes.
#pragma once

#include <string_view>

#include "platform/status.h"

namespace zelk {

// Replaces `first`, then `second` (each as replace_file does). When the
// second cannot be written, the first is given back its old bytes, or removed
// when it did not exist before, and the second's failure is returned.
status replace_file_pair(const char* first, std::string_view first_bytes, const char* second,
                         std::string_view second_bytes);

}  // namespace zelk
