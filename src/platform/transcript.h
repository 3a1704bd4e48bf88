// The transcript presenter, for a stdout that is not a terminal: what goes
// through console printing (and the line editor's echo) is written as plain
// UTF-8 lines, never an escape sequence, so scripts can run in pipelines; so
// is the text of the windows drawn on the page, before each key wait.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/graphics.h"
#include "platform/presenter.h"

namespace zelk {

// The current line is kept as cells with a column, as on the screen: a
// character overwrites the cell at the column, '\r' goes to column 0, 8 one
// column left, '\n' writes the line and a line end (the column stays, so text
// after a bare '\n' is indented as on the screen). The bell is ignored; a tab
// is kept as one cell. Lines are not wrapped at 80 columns.
//
// Before a blocking key read the part of the current line not yet written is
// written and flushed, so a prompt shows before its answer is read; a later
// change to a cell already written cannot be taken back and is dropped. A
// line longer than held_cells_max is written out in pieces as it grows, so
// a script that writes without line ends does not fill the memory.
//
// When a write fails (a full disk, a closed pipe with SIGPIPE ignored) the
// reason is reported once through report_output_error and the rest of the
// transcript is dropped.
//
// Window text: then, too, the text drawn directly on the page since the last
// key wait (see drawn_cells in page.h: the question, notice or facts window
// the wait is about) is written as lines, top row first. Frame characters
// and blank cells are left out: a row runs from its first to its last
// character of window text, and the indent common to the rows is dropped. A
// word of which only some cells were drawn again (a cell of the grid editor
// toggled) is written whole.
// The last of these lines stays open, so that a one-key answer can follow
// its question ("... [y/n] Y").
//
// An answer typed into the line editor ends its line when Enter or Esc is
// read; the line feed the program prints next is then the same line end and
// is dropped, so no empty line follows an answer. A failure report on stderr
// ends the line in the same way first, so that a log holding both streams
// shows the report after the message.
//
// The diagram is printed, when it waits for its key, as 50 rows of 160
// Braille cells (2x4 dots each): that keeps every row of the 640x200 surface
// and pairs of its columns, which suits pixels twice as tall as they are wide.
class transcript_presenter : public presenter {
 public:
  static constexpr int graphics_cols = 160;
  static constexpr int graphics_rows = 50;
  static constexpr std::size_t held_cells_max = 4096;

  explicit transcript_presenter(std::ostream& out) : out_(out) {}

  void console_output(unsigned char ch) override;
  void before_key_wait() override;
  void answer_ended() override;
  void key_answer(unsigned char ch) override;
  // " (skipped by --batch)" after the prompt, on its line.
  void skipped_wait() override;
  void before_report() override;
  // Written at once on a line of its own and flushed.
  void progress_line(const char* text) override;
  void suspend() override;
  void resume() override;
  void enter_graphics() override;
  void leave_graphics() override;
  void finish() override;

 private:
  void put(const std::string& text);
  void write_unwritten();
  void write_held();
  void end_line();
  void write_window_text();
  void print_graphics();
  void emit(std::string_view text);
  void flush();
  void check_output();

  std::ostream& out_;
  std::string cells_;        // CP437 codes of the current line from column base_ on
  std::string utf8_;         // the piece being written, as UTF-8
  std::size_t base_ = 0;     // the columns before it are written and let go
  std::size_t column_ = 0;   // where the next character goes
  std::size_t written_ = 0;  // cells of cells_ already written
  bool output_failed_ = false;
  bool line_open_ = false;         // out_ does not stand at the start of a line
  bool window_line_open_ = false;  // the last window line awaits its line end
  bool answered_ = false;          // an answer ended the line: drop the next line feed
  bool graphics_ = false;
  bool printed_any_ = false;
  graphics::surface printed_;  // the surface as last printed
};

// A transcript presenter on standard output.
std::unique_ptr<presenter> make_transcript_presenter();

}  // namespace zelk
