// The pattern matrix editor: an ON/OFF grid drawn with the cursor keys and Space.
#pragma once

#include <cstddef>

namespace zelk {

// What the pattern is for: do_matrix's type, which chooses the subtitle.
enum matrix_type : int {
  matrix_train_input = 0,
  matrix_train_output = 1,
  matrix_recognise_input = 2
};

// Lets the user draw an hsize x vsize pattern and stores it row by row into
// dest as '0'/'1' characters followed by a NUL. type is a matrix_type.
// Grids that do not fit the screen (hsize outside 1..76, vsize outside 1..18)
// or need more than dest_size bytes are refused with a notice: false, dest
// untouched.
bool do_matrix(int hsize, int vsize, char* dest, int type, std::size_t dest_size);

}  // namespace zelk
