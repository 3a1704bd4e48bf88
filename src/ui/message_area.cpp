// The message area: a snapshot of the main screen's console area and cursor,
// put back each time the main key loop waits, so console output survives the
// pop-up windows.
#include "platform/console.h"
#include "platform/failures.h"
#include "platform/keys.h"
#include "ui/nnmaind.h"

namespace zelk {

void save_message() {
  if (in_ui != 1) return;
  gettext(2, 3, 79, 24, message_buffer);
  mess_oldx = wherex();
  mess_oldy = wherey();
}

void load_message() {
  if (in_ui != 1) return;
  gotoxy(mess_oldx, mess_oldy);
  puttext(2, 3, 79, 24, message_buffer);
}

void tap_esc() {
  note_failure();
  if (acknowledgement_skipped()) {
    cputs("\n");
    return;
  }
  cputs("\nHit [ESC].");
  while (getch() != key_code::esc) {
  }
}

}  // namespace zelk
