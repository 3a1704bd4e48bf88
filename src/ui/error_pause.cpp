// The error pause: "Hit [ESC]." after a failure, skipped where no key can
// answer it.
#include "platform/console.h"
#include "platform/failures.h"
#include "platform/keys.h"
#include "ui/nnmaind.h"

namespace zelk {

void tap_esc(const std::string& failure) {
  note_failure(failure);
  if (acknowledgement_skipped()) {
    cputs("\n");
    return;
  }
  cputs("\nHit [ESC].");
  while (getch() != key_code::esc) {
  }
}

}  // namespace zelk
