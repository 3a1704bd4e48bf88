#include "platform/transcript.h"

#include <algorithm>
#include <cerrno>
#include <iostream>

#include "platform/braille.h"
#include "platform/cp437.h"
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

void transcript_presenter::emit(const std::string& text) {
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

void transcript_presenter::write_unwritten() {
  if (written_ < cells_.size()) {
    cells_as_utf8(cells_, written_, utf8_);
    emit(utf8_);
  }
  written_ = cells_.size();
}

void transcript_presenter::end_line() {
  write_unwritten();
  emit("\n");
  cells_.clear();
  written_ = 0;
  base_ = 0;
}

void transcript_presenter::before_key_wait() {
  if (graphics_)
    print_graphics();
  else
    write_unwritten();
  flush();
}

void transcript_presenter::print_graphics() {
  if (printed_any_ && printed_ == graphics::screen) return;
  printed_any_ = true;
  printed_ = graphics::screen;
  for (const std::string& row : braille_rows(graphics::screen, graphics_cols, graphics_rows))
    emit(trimmed(row) + '\n');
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
  if (!cells_.empty() || base_ > 0) end_line();
  column_ = 0;
  graphics_ = true;
  printed_any_ = false;
}

void transcript_presenter::leave_graphics() { graphics_ = false; }

void transcript_presenter::finish() {
  if (!cells_.empty() || base_ > 0) end_line();
  flush();
}

std::unique_ptr<presenter> make_transcript_presenter() {
  return std::make_unique<transcript_presenter>(std::cout);
}

}  // namespace zelk
