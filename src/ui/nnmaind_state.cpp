// The interface's process-wide state.
#include "ui/nnmaind_state.h"

#include <cstring>
#include <initializer_list>

namespace zelk {

window_save buffera, bufferb, bufferx, buffery, bufferz;

void reset_nnmaind_state() {
  for (unsigned char* area : {buffera, bufferb, bufferx, buffery, bufferz})
    std::memset(area, 0, window_save_size);
}

}  // namespace zelk
