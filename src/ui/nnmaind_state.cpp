// The interface's process-wide state.
#include "ui/nnmaind_state.h"

#include <cstring>
#include <initializer_list>

namespace zelk {

int in_ui;
int cur_pair_num;
int out_format;
unsigned vid_seg = 0xB800;

window_save buffera, bufferb, bufferx, buffery, bufferz;
unsigned char message_buffer[4000];
int mess_oldx = 1, mess_oldy = 1;

void reset_nnmaind_state() {
  in_ui = 0;
  cur_pair_num = 0;
  out_format = out_round;
  vid_seg = 0xB800;
  for (unsigned char* area : {buffera, bufferb, bufferx, buffery, bufferz})
    std::memset(area, 0, window_save_size);
  std::memset(message_buffer, 0, sizeof message_buffer);
  mess_oldx = mess_oldy = 1;
}

}  // namespace zelk
