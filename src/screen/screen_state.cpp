// The screen's process-wide state.
#include "screen/screen_state.h"

#include <cstring>

namespace zelk {

int in_ui;
unsigned vid_seg = 0xB800;
unsigned char message_buffer[4000];
int mess_oldx = 1, mess_oldy = 1;

// Assigns the same values as the definitions above, so a reset leaves the state of a fresh start.
void reset_screen_state() {
  in_ui = 0;
  vid_seg = 0xB800;
  std::memset(message_buffer, 0, sizeof message_buffer);
  mess_oldx = mess_oldy = 1;
}

}  // namespace zelk
