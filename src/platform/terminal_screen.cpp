// The full-screen presenter: applies page changes and cell looks
// (page_cells.h) through curses. Frames are pushed only before a blocking key
// read, at most every 1/30 s while the keyboard is polled, and when the
// program ends: drawing routines never reach the terminal directly, which is
// what keeps training fast.
#include "platform/terminal_screen.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/braille.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/diagnostics.h"
#include "platform/fullscreen.h"
#include "platform/graphics.h"
#include "platform/interval_gate.h"
#include "platform/page.h"
#include "platform/page_cells.h"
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
  // The page is drawn cell by cell at its places: a terminal that cannot put
  // the cursor at a cell (TERM=dumb, a printing terminal) cannot show it.
  char* move_cursor = tigetstr("cup");
  probe.usable = move_cursor != nullptr && move_cursor != reinterpret_cast<char*>(-1);
  probe.colours = tigetnum("colors") >= 8;
  del_curterm(cur_term);
}

struct screen_state {
  bool started = false;
  bool ended = false;      // finish() ran: nothing is shown any more
  bool suspended = false;  // a command or shell has the terminal
  colour_depth depth = colour_depth::monochrome;
  bool monochrome = false;
  bool too_small = false;
  bool graphics = false;
  int shown_cols = 0, shown_lines = 0;
  text_page shown{};  // the page as last drawn
  bool shown_valid = false;
  graphics::surface shown_surface;
  std::string shown_caption;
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
    scr.depth = colour_depth::sixteen;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 16; ++fg)
        init_pair(colour_pair(fg, bg, scr.depth), static_cast<short>(ansi_colour(fg) + (fg & 8)),
                  static_cast<short>(ansi_colour(bg)));
  } else if (COLOR_PAIRS >= 65) {
    scr.depth = colour_depth::eight;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 8; ++fg)
        init_pair(colour_pair(fg, bg, scr.depth), static_cast<short>(ansi_colour(fg)),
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

cchar_t curses_cell(const cell_look& look) {
  // The terminal's locale decides how wide a glyph is; the page has one
  // column per cell.
  wchar_t text[2] = {static_cast<wchar_t>(look.glyph), 0};
  if (wcwidth(text[0]) != 1) text[0] = L'?';
  attr_t style = A_NORMAL;
  if (look.bold) style |= A_BOLD;
  if (look.reverse) style |= A_REVERSE;
  if (look.underline) style |= A_UNDERLINE;
  cchar_t cell;
  setcchar(&cell, text, style, look.pair, nullptr);
  return cell;
}

void draw_page() {
  for (cell_position at :
       cells_to_redraw(scr.shown_valid ? &scr.shown : nullptr, video, scr.depth)) {
    cchar_t cell = curses_cell(look_of_page_cell(video, at.x, at.y, scr.depth));
    mvadd_wch(at.y, at.x, &cell);
  }
  scr.shown = video;
  scr.shown_valid = true;
  curs_set(1);
  move(cursor_row(), cursor_column());
}

void draw_graphics() {
  const std::string& caption = graphics::caption();
  if (!scr.surface_valid || !(scr.shown_surface == graphics::screen) ||
      scr.shown_caption != caption) {
    erase();
    // A caption takes the bottom row; the picture fills the rows above it.
    const int picture_lines = caption.empty() ? LINES : LINES - 1;
    std::vector<std::string> rows = braille_rows(graphics::screen, COLS, picture_lines);
    for (std::size_t y = 0; y < rows.size() && static_cast<int>(y) < picture_lines; ++y)
      mvaddstr(static_cast<int>(y), 0, rows[y].c_str());
    if (!caption.empty()) {
      std::string text;
      for (std::size_t i = 0; i < caption.size() && static_cast<int>(i) < COLS; ++i)
        append_utf8(text, cp437_to_unicode(static_cast<unsigned char>(caption[i])));
      attron(A_REVERSE);
      mvaddstr(LINES - 1, 0, text.c_str());
      attroff(A_REVERSE);
    }
    scr.shown_surface = graphics::screen;
    scr.shown_caption = caption;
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

  bool is_full_screen() const override { return true; }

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
    if (normal_colours_set_) {
      std::fputs("\x1b[0m", stdout);
      std::fflush(stdout);
      normal_colours_set_ = false;
    }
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

  void clear_normal_screen(unsigned char attribute) override {
    if (!isatty(STDOUT_FILENO)) return;
    if (scr.started && !scr.suspended && !scr.ended) return;  // the page is showing
    const bool monochrome = scr.started ? scr.monochrome : display_is_monochrome();
    std::fputs(cleared_screen_text(attribute, monochrome).c_str(), stdout);
    std::fflush(stdout);
    normal_colours_set_ = (attribute & 0x7F) != 0x07;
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
  bool normal_colours_set_ = false;  // clear_normal_screen left colours set
  interval_gate frame_gate_{frame_interval_ns};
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
  // From now on the terminal is the page's: stderr lines wait until finish,
  // even those written before the screen first shows.
  hold_diagnostics();
  return std::make_unique<fullscreen_presenter>(print_page_at_end);
}

bool fullscreen_start() { return start_screen(); }

void fullscreen_redraw() { draw_frame(); }

bool fullscreen_too_small() { return scr.too_small; }

}  // namespace zelk
