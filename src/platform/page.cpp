#include "platform/page.h"

namespace zelk {

text_page video;

void clear_page() {
  for (int i = 0; i < page_size; i += 2) {
    video[i] = ' ';
    video[i + 1] = 7;
  }
}

}  // namespace zelk
