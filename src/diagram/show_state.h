// The diagram's process-wide state: the page kept while it is shown and the
// rows of its neurons.
#pragma once

#include "platform/page.h"

namespace zelk {

extern window_save buffer;  // the text page kept while the diagram is shown
extern int inputy[150];
extern int layery[10];
extern int outputy[20];
// Whether a pattern has been recognised (a forward pass of the free pattern):
// the weight picture then shows the values for it, else for a stored pair.
extern bool free_pattern_recognised;

void reset_show_state();

}  // namespace zelk
