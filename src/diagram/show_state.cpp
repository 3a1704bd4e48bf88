#include "diagram/show_state.h"

#include <cstring>

namespace zelk {

window_save buffer;
int inputy[150];
int layery[10];
int outputy[20];
bool free_pattern_recognised = false;

void reset_show_state() {
  std::memset(buffer, 0, sizeof buffer);
  std::memset(inputy, 0, sizeof inputy);
  std::memset(layery, 0, sizeof layery);
  std::memset(outputy, 0, sizeof outputy);
  free_pattern_recognised = false;
}

}  // namespace zelk
