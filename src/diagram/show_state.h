// The diagram's process-wide state: the page kept while it is shown and the
// rows of its neurons.
#pragma once

#include "platform/page.h"

namespace zelk {

extern window_save buffer;  // the text page kept while the diagram is shown
extern int inputy[150];
extern int layery[10];
extern int outputy[20];

void reset_show_state();

}  // namespace zelk
