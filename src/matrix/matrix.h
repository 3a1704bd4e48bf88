// The pattern matrix editor: an ON/OFF grid drawn with the cursor keys and Space.
#pragma once

#include <cstddef>

#include "platform/status.h"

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
// untouched. The grid starts all OFF, or, when start is given, with the
// cells of that pattern ('1' ON, any other character OFF; hsize x vsize
// characters are read).
bool do_matrix(int hsize, int vsize, char* dest, int type, std::size_t dest_size,
               const char* start = nullptr);

// Pair entry's editor: the same without a start pattern, with a caption on
// the row above the subtitle (which pair this is), and ESC ending the drawing:
// then false with *escaped set and dest untouched. A refused grid gives false
// with *escaped clear.
bool do_matrix_entry(int hsize, int vsize, char* dest, int type, std::size_t dest_size,
                     const char* caption, bool* escaped);

// Whether the editor takes the grid; when not, the reason is its notice.
// Dialogs that ask for grid sizes check with it before they accept them.
status matrix_fit(int hsize, int vsize, std::size_t dest_size);

}  // namespace zelk
