// The one file that talks to curses. Frames are pushed only before a blocking
// key read, at most every 1/30 s while the keyboard is polled, and when the
// program ends: drawing routines never reach the terminal directly, which is
// what keeps training fast.
#include "platform/terminal_screen.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <string>

#include "platform/braille.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/diagnostics.h"
#include "platform/graphics.h"
#include "platform/interval_gate.h"
#include "platform/key_decoder.h"
#include "platform/page.h"
#include "platform/page_text.h"
#include "platform/shutdown.h"
// Terminal capability names from term.h that collide with ours.
#undef bell
#undef lines
#undef columns

namespace zelk {
namespace {

// Box lines and glyphs need a UTF-8 character type; only LC_CTYPE is touched,
// so number formatting and parsing keep the "C" rules everywhere.
void use_utf8_ctype() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

struct terminal_probe {
  bool done = false;
  bool usable = false;
  bool colours = true;
};
terminal_probe probe;

void run_probe() {
  if (probe.done) return;
  probe.done = true;
  if (!isatty(STDOUT_FILENO)) return;  // nothing to show colours on: the colour page
  use_utf8_ctype();
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
    probe.colours = false;
    return;
  }
  probe.usable = true;
  probe.colours = tigetnum("colors") >= 8;
  del_curterm(cur_term);
}

struct screen_state {
  bool started = false;
  bool ended = false;      // finish() ran: nothing is shown any more
  bool suspended = false;  // a command or shell has the terminal
  int colour_mode = 0;     // 16 or 8 colours, 0 for monochrome attributes
  bool monochrome = false;
  bool too_small = false;
  bool graphics = false;
  int shown_cols = 0, shown_lines = 0;
  text_page shown{};  // the page as last drawn
  bool shown_valid = false;
  graphics::surface shown_surface;
  bool surface_valid = false;
};
screen_state scr;

const char* capability(const char* name) {
  char* s = tigetstr(name);
  return s && s != reinterpret_cast<char*>(-1) ? s : "";
}

void set_up_colours() {
  if (scr.monochrome || !has_colors()) return;
  start_color();
  // Pair 1 + bg*16 + fg with 16 colours; 1 + bg*8 + fg and bold for the
  // bright foregrounds with 8. Backgrounds have 8 colours: no blink.
  if (COLORS >= 16 && COLOR_PAIRS >= 129) {
    scr.colour_mode = 16;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 16; ++fg)
        init_pair(static_cast<short>(1 + bg * 16 + fg),
                  static_cast<short>(ansi_colour(fg) + (fg & 8)),
                  static_cast<short>(ansi_colour(bg)));
  } else if (COLOR_PAIRS >= 65) {
    scr.colour_mode = 8;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 8; ++fg)
        init_pair(static_cast<short>(1 + bg * 8 + fg), static_cast<short>(ansi_colour(fg)),
                  static_cast<short>(ansi_colour(bg)));
  }
}

// Starts curses at the first frame; false once the screen has ended.
bool start_screen() {
  if (scr.ended) return false;
  if (scr.started) return true;
  run_probe();
  std::fflush(stdout);
  save_terminal_modes(STDIN_FILENO);
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (!screen) {
    scr.ended = true;
    std::fputs("zelk: cannot start the full screen on this terminal\n", stderr);
    std::exit(2);
  }
  set_term(screen);
  scr.started = true;
  hold_diagnostics();
  cbreak();  // not raw(): Ctrl-C stays a signal
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(escape_wait_ms);
  scr.monochrome = display_is_monochrome();
  set_up_colours();
  std::string restore = std::string(capability("rmcup")) + capability("cnorm") +
                        capability("sgr0") + capability("rmkx");
  set_signal_restore_text(restore.c_str());
  return true;
}

cchar_t cell_glyph(unsigned char ch, unsigned char attr) {
  wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(ch)), 0};
  if (wcwidth(text[0]) != 1) text[0] = L'?';
  attr_t look = A_NORMAL;
  short pair = 0;
  int fg = attr & 15, bg = (attr >> 4) & 7;
  if (scr.colour_mode == 16) {
    pair = static_cast<short>(1 + bg * 16 + fg);
  } else if (scr.colour_mode == 8) {
    pair = static_cast<short>(1 + bg * 8 + (fg & 7));
    if (fg & 8) look |= A_BOLD;
  } else {
    if (mono_bold(attr)) look |= A_BOLD;
    if (mono_reverse(attr)) look |= A_REVERSE;
  }
  cchar_t cell;
  setcchar(&cell, text, look, pair, nullptr);
  return cell;
}

void draw_page() {
  for (int y = 0; y < page_rows; ++y)
    for (int x = 0; x < page_cols; ++x) {
      int i = 2 * x + 160 * y;
      if (scr.shown_valid && video[i] == scr.shown[i] && video[i + 1] == scr.shown[i + 1]) continue;
      cchar_t cell = cell_glyph(video[i], video[i + 1]);
      mvadd_wch(y, x, &cell);
    }
  scr.shown = video;
  scr.shown_valid = true;
  curs_set(1);
  move(cursor_row(), cursor_column());
}

void draw_graphics() {
  if (!scr.surface_valid || !(scr.shown_surface == graphics::screen)) {
    erase();
    std::vector<std::string> rows = braille_rows(graphics::screen, COLS, LINES);
    for (std::size_t y = 0; y < rows.size() && static_cast<int>(y) < LINES; ++y)
      mvaddstr(static_cast<int>(y), 0, rows[y].c_str());
    scr.shown_surface = graphics::screen;
    scr.surface_valid = true;
  }
  curs_set(0);
}

void draw_size_request() {
  erase();
  char text[160];
  std::snprintf(text, sizeof text,
                "Please make this terminal at least 80 columns wide and 25 lines high "
                "(it is %d x %d now).",
                COLS, LINES);
  // Wrapped at spaces, so a narrow terminal does not split words.
  int row = 0, column = 0;
  for (const char* word = text; *word && row < LINES;) {
    const char* end = std::strchr(word, ' ');
    int length = end ? static_cast<int>(end - word) : static_cast<int>(std::strlen(word));
    if (column > 0 && column + 1 + length > COLS) {
      ++row;
      column = 0;
    } else if (column > 0) {
      ++column;
    }
    if (row >= LINES) break;
    mvaddnstr(row, column, word, length < COLS ? length : COLS);
    column += length;
    word = end ? end + 1 : word + length;
  }
  curs_set(0);
}

void draw_frame() {
  if (scr.suspended || !start_screen()) return;
  if (COLS != scr.shown_cols || LINES != scr.shown_lines) {
    scr.shown_cols = COLS;
    scr.shown_lines = LINES;
    scr.shown_valid = scr.surface_valid = false;
    erase();
  }
  scr.too_small = COLS < page_cols || LINES < page_rows;
  if (scr.too_small) {
    draw_size_request();
    scr.shown_valid = scr.surface_valid = false;
  } else if (scr.graphics) {
    draw_graphics();
  } else {
    draw_page();
  }
  refresh();
}

class fullscreen_presenter : public presenter {
 public:
  explicit fullscreen_presenter(bool print_page_at_end) : print_page_(print_page_at_end) {}
  ~fullscreen_presenter() override { finish(); }

  void bell() override {
    if (scr.started && !scr.ended && !scr.suspended) beep();
  }

  void before_key_wait() override { draw_frame(); }

  void poll() override {
    if (frame_gate_.due()) draw_frame();
  }

  void suspend() override {
    if (scr.started && !scr.ended && !scr.suspended) {
      endwin();
      scr.suspended = true;
    }
    std::fflush(stdout);
  }

  void resume() override {
    if (!scr.suspended) return;
    scr.suspended = false;
    scr.shown_valid = scr.surface_valid = false;
    clearok(curscr, TRUE);
    draw_frame();
  }

  void enter_graphics() override {
    scr.graphics = true;
    scr.surface_valid = false;
  }

  void leave_graphics() override {
    scr.graphics = false;
    scr.shown_valid = false;
    if (scr.started && !scr.ended) erase();
  }

  void finish() override {
    if (scr.ended) return;
    bool monochrome = scr.started ? scr.monochrome : display_is_monochrome();
    if (scr.started && !scr.suspended) {
      if (!print_page_) {
        erase();
        refresh();
      }
      endwin();
    }
    scr.ended = true;
    set_signal_restore_text("");
    restore_terminal_modes();
    if (print_page_) std::fputs(page_as_terminal_text(video, monochrome).c_str(), stdout);
    std::fflush(stdout);
    release_diagnostics();
  }

 private:
  bool print_page_;
  interval_gate frame_gate_{frame_interval_ns};
};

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
    start_screen();
    for (;;) {
      if (!pending_.empty()) {
        key_event key = pending_.front();
        pending_.pop_front();
        return key;
      }
      bool unfinished = !decoder_.empty();
      errno = 0;
      int code = read_code(unfinished ? escape_wait_ms : -1);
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
    if (!pending_.empty()) return true;
    if (!gate_.due() || !start_screen()) return false;
    for (int code; (code = read_code(0)) != ERR;) {
      take(code);
      last_byte_ns_ = coarse_now_ns();
    }
    if (!decoder_.empty() && coarse_now_ns() - last_byte_ns_ >= escape_wait_ms * 1'000'000LL)
      settle();
    return !pending_.empty();
  }

 private:
  // One code from curses; a resize is dealt with here and never returned.
  int read_code(int timeout_ms) {
    for (;;) {
      wtimeout(stdscr, timeout_ms);
      int code = wgetch(stdscr);
      if (code != KEY_RESIZE) return code;
      draw_frame();
    }
  }

  void push(key_event key) {
    if (!scr.too_small) pending_.push_back(key);  // keys typed at the size request are dropped
  }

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
  std::deque<key_event> pending_;
  interval_gate gate_{key_check_interval_ns};
  std::int64_t last_byte_ns_ = 0;
};

}  // namespace

bool terminal_is_usable() {
  run_probe();
  return probe.usable;
}

bool terminal_has_colors() {
  run_probe();
  return probe.colours;
}

bool display_is_monochrome() {
  const char* no_color = std::getenv("NO_COLOR");
  return !terminal_has_colors() || (no_color && *no_color);
}

std::unique_ptr<presenter> make_fullscreen_presenter(bool print_page_at_end) {
  return std::make_unique<fullscreen_presenter>(print_page_at_end);
}

std::unique_ptr<key_source> make_terminal_key_source() { return std::make_unique<terminal_keys>(); }

}  // namespace zelk
