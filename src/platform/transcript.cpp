#include "platform/transcript.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iostream>
#include <vector>

#include "platform/braille.h"
#include "platform/cp437.h"
#include "platform/page.h"
#include "platform/shutdown.h"

namespace zelk {
namespace {

// Into text, which keeps its memory from one piece to the next.
void cells_as_utf8(const std::string& cells, std::size_t from, std::string& text) {
  text.clear();
  for (std::size_t i = from; i < cells.size(); ++i) {
    auto code = static_cast<unsigned char>(cells[i]);
    if (code == '\t')
      text += '\t';
    else
      append_utf8(text, cp437_to_unicode(code));
  }
}

// A Braille row without its blank cells at the end.
std::string trimmed(std::string row) {
  static const std::string blank_braille = "\u2800";
  for (;;) {
    if (!row.empty() && row.back() == ' ') {
      row.pop_back();
    } else if (row.size() >= blank_braille.size() &&
               row.compare(row.size() - blank_braille.size(), blank_braille.size(),
                           blank_braille) == 0) {
      row.resize(row.size() - blank_braille.size());
    } else {
      return row;
    }
  }
}

// Cells that are no text of their own: blanks and the box-drawing characters
// of frames (CP437 0xB3..0xDA).
bool is_window_text(unsigned char code) {
  return code != ' ' && code != 0 && code != 0xFF && !(code >= 0xB3 && code <= 0xDA);
}

// The window text on the page, row by row from the top: each run of text
// cells (no blank, no frame between them) that holds a cell drawn since the
// marks were cleared. A run is taken whole, so a changed cell of the grid
// editor comes with its row of the grid.
std::vector<std::string> window_text_lines() {
  struct row_text {
    int y, first, last;
    std::array<bool, page_cols> shown;
  };
  std::vector<row_text> rows;
  int indent = page_cols;
  for (int y = 0; y < page_rows; ++y) {
    row_text row{y, -1, -1, {}};
    for (int x = 0; x < page_cols;) {
      if (!is_window_text(page_char(x, y))) {
        ++x;
        continue;
      }
      int end = x;
      bool drawn = false;
      for (; end < page_cols && is_window_text(page_char(end, y)); ++end) drawn |= is_drawn(end, y);
      if (drawn) {
        for (int i = x; i < end; ++i) row.shown[i] = true;
        if (row.first < 0) row.first = x;
        row.last = end - 1;
      }
      x = end;
    }
    if (row.first < 0) continue;
    if (row.first < indent) indent = row.first;
    rows.push_back(row);
  }
  std::vector<std::string> lines;
  for (const row_text& r : rows) {
    std::string text;
    for (int x = indent; x <= r.last; ++x) {
      if (r.shown[x])
        append_utf8(text, cell_glyph(page_char(x, r.y), page_attr(x, r.y)));
      else
        text += ' ';
    }
    lines.push_back(std::move(text));
  }
  return lines;
}

}  // namespace

void transcript_presenter::console_output(unsigned char ch) {
  switch (ch) {
    case '\n':
      end_line();
      return;
    case '\r':
      column_ = 0;
      return;
    case '\b':
      if (column_ > 0) --column_;
      return;
    case '\a':
      return;
    default:
      break;
  }
  answered_ = false;
  if (column_ < base_) {  // written and no longer held: too late to change
    ++column_;
    return;
  }
  // A line that grows past the buffer is written out in pieces, blanks up to
  // the column included, so memory stays the same however long it gets.
  while (column_ - base_ >= held_cells_max) write_held();
  if (column_ - base_ >= cells_.size()) cells_.resize(column_ - base_ + 1, ' ');
  cells_[column_++ - base_] = static_cast<char>(ch);
  if (cells_.size() >= held_cells_max) write_held();
}

void transcript_presenter::write_held() {
  const std::size_t wanted = std::min(column_ - base_, held_cells_max);
  if (cells_.size() < wanted) cells_.resize(wanted, ' ');
  write_unwritten();
  base_ += cells_.size();
  cells_.clear();
  written_ = 0;
}

void transcript_presenter::emit(std::string_view text) {
  if (output_failed_) return;
  out_ << text;
  check_output();
}

void transcript_presenter::flush() {
  if (output_failed_) return;
  out_.flush();
  check_output();
}

void transcript_presenter::check_output() {
  if (!out_.fail()) return;
  // Said once; later output has nowhere to go and is dropped.
  output_failed_ = true;
  report_output_error(errno);
}

// Writes text after the open window line, if any, has been ended.
void transcript_presenter::put(const std::string& text) {
  if (text.empty()) return;
  if (window_line_open_) emit("\n");
  window_line_open_ = false;
  emit(text);
  line_open_ = text.back() != '\n';
}

void transcript_presenter::write_unwritten() {
  if (written_ < cells_.size()) {
    cells_as_utf8(cells_, written_, utf8_);
    put(utf8_);
  }
  written_ = cells_.size();
}

void transcript_presenter::end_line() {
  if (answered_ && cells_.empty()) {
    answered_ = false;  // the answer has ended this line already
    return;
  }
  write_unwritten();
  emit("\n");
  line_open_ = window_line_open_ = false;
  cells_.clear();
  written_ = 0;
  base_ = 0;
}

void transcript_presenter::write_window_text() {
  const std::vector<std::string> lines = window_text_lines();
  clear_drawn_marks();
  if (lines.empty()) return;
  if (line_open_) emit("\n");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) emit("\n");
    emit(lines[i]);
  }
  line_open_ = window_line_open_ = true;
}

void transcript_presenter::before_key_wait() {
  if (graphics_) {
    print_graphics();
    clear_drawn_marks();
  } else {
    write_unwritten();
    write_window_text();
  }
  flush();
}

void transcript_presenter::answer_ended() {
  answered_ = false;
  end_line();
  answered_ = true;
  column_ = 0;
}

void transcript_presenter::before_report() {
  write_unwritten();
  if (line_open_) answer_ended();
  flush();
}

void transcript_presenter::key_answer(unsigned char ch) {
  std::string key;
  append_utf8(key, cp437_to_unicode(ch));
  if (!window_line_open_) write_unwritten();
  if (line_open_) emit(" ");
  emit(key + '\n');
  line_open_ = window_line_open_ = false;
  flush();
}

void transcript_presenter::skipped_wait() {
  write_unwritten();
  if (line_open_) emit(" (skipped by --batch)");
  flush();
}

void transcript_presenter::progress_line(const char* text) {
  if (!cells_.empty()) end_line();
  put(std::string(text) + '\n');  // after an open window line, with the output checks
  flush();
}

void transcript_presenter::print_graphics() {
  if (printed_any_ && printed_ == graphics::screen) return;
  printed_any_ = true;
  printed_ = graphics::screen;
  // A picture named by its title is not drawn in text: a log would get
  // dozens of long lines of dots for it.
  if (!graphics::title().empty()) {
    cells_as_utf8(graphics::title(), 0, utf8_);
    emit(utf8_ + '\n');
  } else {
    for (const std::string& row : braille_rows(graphics::screen, graphics_cols, graphics_rows))
      emit(trimmed(row) + '\n');
  }
  if (!graphics::caption().empty()) {
    cells_as_utf8(graphics::caption(), 0, utf8_);
    emit(utf8_ + '\n');
  }
}

void transcript_presenter::suspend() {
  write_unwritten();
  flush();
  restore_terminal_modes();  // a command gets the terminal as the user had it
}

void transcript_presenter::resume() { reapply_raw_key_mode(); }

void transcript_presenter::enter_graphics() {
  // The picture starts on a line of its own.
  write_unwritten();
  if (line_open_) emit("\n");
  line_open_ = window_line_open_ = false;
  cells_.clear();
  written_ = 0;
  base_ = 0;
  column_ = 0;
  graphics_ = true;
  printed_any_ = false;
}

void transcript_presenter::leave_graphics() { graphics_ = false; }

void transcript_presenter::finish() {
  write_unwritten();
  if (!graphics_) write_window_text();
  if (line_open_) emit("\n");
  line_open_ = window_line_open_ = false;
  cells_.clear();
  written_ = 0;
  base_ = 0;
  flush();
}

std::unique_ptr<presenter> make_transcript_presenter() {
  return std::make_unique<transcript_presenter>(std::cout);
}

}  // namespace zelk
