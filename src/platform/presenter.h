// Drawing never talks to the terminal: a presenter shows the page (and the
// graphics surface) to the user. Three kinds exist: full-screen terminal,
// transcript (stdout not a terminal) and headless (tests, the default).
#pragma once

#include <memory>

namespace zelk {

class presenter {
 public:
  virtual ~presenter() = default;
  // A character that went through console printing or the line editor's echo.
  virtual void console_output(unsigned char /*ch*/) {}
  virtual void bell() {}
  // A blocking key read is about to start: show the current frame now.
  virtual void before_key_wait() {}
  // The line editor has read Enter or Esc: the typed answer is complete.
  virtual void answer_ended() {}
  // A question shown on the page was answered with one key (Y or N).
  virtual void key_answer(unsigned char /*ch*/) {}
  // A wait for Enter that a batch run skips: the prompt just shown is not
  // waited for.
  virtual void skipped_wait() {}
  // A report goes to stderr next: the text so far is written, its line ended.
  virtual void before_report() {}
  // The keyboard is being polled (training): show a frame at most every 1/30 s.
  virtual void poll() {}
  // A line for the reader of a transcript only (training progress in a pipe);
  // presenters that show the page drop it, since the page shows the same.
  virtual void progress_line(const char* /*text*/) {}
  // The page is on a terminal's full screen, where a user watches it (not a
  // transcript, not headless).
  virtual bool is_full_screen() const { return false; }
  // Leave and re-enter the full screen around a command or shell.
  virtual void suspend() {}
  virtual void resume() {}
  // While the full screen is left (suspended or finished): clears the
  // terminal's normal screen in a page attribute's colours, which stay set
  // for what is written there until the full screen returns.
  virtual void clear_normal_screen(unsigned char /*attribute*/) {}
  // The graphics surface replaces the text page until leave_graphics().
  virtual void enter_graphics() {}
  virtual void leave_graphics() {}
  // The program is ending: restore the terminal (must be safe to call twice).
  virtual void finish() {}
};

presenter& active_presenter();
// Installs a presenter; nullptr goes back to the headless one.
void set_presenter(std::unique_ptr<presenter> p);

}  // namespace zelk
