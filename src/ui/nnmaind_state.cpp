// The interface's process-wide state.
#include "ui/nnmaind_state.h"

#include <cstring>
#include <initializer_list>

namespace zelk {

int out_format;

window_save buffera, bufferb, bufferx, buffery, bufferz;

void reset_nnmaind_state() {
  out_format = out_round;
  // Each area decays to a pointer in this list, so its length must come from window_save_size, not
  // sizeof.
  for (unsigned char* area : {buffera, bufferb, bufferx, buffery, bufferz})
    std::memset(area, 0, window_save_size);
}

}  // namespace zelk
