// The interface's process-wide state: the window save areas. The mode flag
// and the message area are the screen's (screen/screen_state.h), the
// entered-pair count the model's, the output format the command language's
// (script/cmdlang_state.h).
#pragma once

#include "platform/page.h"
#include "screen/screen_state.h"

namespace zelk {

extern window_save buffera, bufferb, bufferx, buffery, bufferz;

void reset_nnmaind_state();

}  // namespace zelk
