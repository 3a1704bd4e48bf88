#include "platform/page.h"

#include "platform/colours.h"

namespace zelk {

text_page video;

void clear_page() {
  for (int i = 0; i < page_size; i += 2) {
    video[i] = ' ';
    video[i + 1] = normal_attribute;
  }
}

}  // namespace zelk
