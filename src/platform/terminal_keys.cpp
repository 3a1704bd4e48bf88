// The full-screen terminal's key source: curses codes and raw bytes become
// DOS key codes. The screen itself belongs to the presenter (fullscreen.h).
#include <curses.h>
#undef getch  // it would rename the program's getch (keys.h)

#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/fullscreen.h"
#include "platform/interval_gate.h"
#include "platform/key_decoder.h"
#include "platform/key_queue.h"
#include "platform/key_sources.h"
#include "platform/shutdown.h"

namespace zelk {
namespace {

std::optional<key_event> curses_key(int code) {
  switch (code) {
    case KEY_UP:
      return key_event{0, scan::up};
    case KEY_DOWN:
      return key_event{0, scan::down};
    case KEY_LEFT:
      return key_event{0, scan::left};
    case KEY_RIGHT:
      return key_event{0, scan::right};
    case KEY_HOME:
    case KEY_A1:
      return key_event{0, scan::home};
    case KEY_END:
    case KEY_C1:
      return key_event{0, scan::end};
    case KEY_PPAGE:
    case KEY_A3:
      return key_event{0, scan::page_up};
    case KEY_NPAGE:
    case KEY_C3:
      return key_event{0, scan::page_down};
    case KEY_IC:
      return key_event{0, scan::insert};
    case KEY_DC:
      return key_event{0, scan::del};
    case KEY_ENTER:
      return enter_key;
    case KEY_BACKSPACE:
      return backspace_key;
    default:
      break;
  }
  if (code >= KEY_F(1) && code <= KEY_F(10))
    return key_event{0, static_cast<unsigned char>(scan::f1 + code - KEY_F(1))};
  return std::nullopt;
}

class terminal_keys : public key_source {
 public:
  key_event wait_key() override {
    fullscreen_start();
    for (;;) {
      if (auto key = pending_.take(!fullscreen_too_small())) return *key;
      bool unfinished = !decoder_.empty();
      errno = 0;
      // Keys kept at the size request wait for the next resize (or key).
      int code = read_code(unfinished ? escape_wait_ms : -1, pending_.waiting());
      if (code == KEY_RESIZE) continue;
      if (code != ERR) {
        take(code);
      } else if (unfinished) {
        settle();  // the rest of a sequence did not come: the prefix stands alone
      } else if (errno != EINTR) {
        input_ended();  // the terminal is gone
      }
    }
  }

  bool key_waiting() override {
    if (pending_.waiting()) return true;
    if (!gate_.due() || !fullscreen_start()) return false;
    for (int code; (code = read_code(0)) != ERR;) {
      take(code);
      last_byte_ns_ = coarse_now_ns();
    }
    if (!decoder_.empty() && coarse_now_ns() - last_byte_ns_ >= escape_wait_ms * 1'000'000LL)
      settle();
    return pending_.waiting();
  }

 private:
  // One code from curses. A resize is dealt with here, and returned only
  // when asked for (keys are kept until the page can be shown).
  int read_code(int timeout_ms, bool return_resize = false) {
    for (;;) {
      wtimeout(stdscr, timeout_ms);
      int code = wgetch(stdscr);
      if (code != KEY_RESIZE) return code;
      fullscreen_redraw();
      if (return_resize) return code;
    }
  }

  void push(key_event key) { pending_.push(key); }

  void settle() {
    while (auto key = decoder_.next(true)) push(*key);
  }

  void take(int code) {
    if (code >= KEY_MIN) {
      settle();
      if (auto key = curses_key(code)) push(*key);
      return;
    }
    unsigned char byte = static_cast<unsigned char>(code);
    decoder_.feed(&byte, 1);
    while (auto key = decoder_.next(false)) push(*key);
  }

  key_decoder decoder_{key_input::terminal};
  key_queue pending_;
  interval_gate gate_{key_check_interval_ns};
  std::int64_t last_byte_ns_ = 0;
};

}  // namespace

std::unique_ptr<key_source> make_terminal_key_source() { return std::make_unique<terminal_keys>(); }

}  // namespace zelk
