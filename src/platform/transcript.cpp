#include "platform/transcript.h"

#include <iostream>

#include "platform/braille.h"
#include "platform/cp437.h"
#include "platform/shutdown.h"

namespace zelk {
namespace {

std::string cells_as_utf8(const std::string& cells, std::size_t from) {
  std::string text;
  for (std::size_t i = from; i < cells.size(); ++i) {
    auto code = static_cast<unsigned char>(cells[i]);
    if (code == '\t')
      text += '\t';
    else
      append_utf8(text, cp437_to_unicode(code));
  }
  return text;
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
  if (column_ >= cells_.size()) cells_.resize(column_ + 1, ' ');
  cells_[column_++] = static_cast<char>(ch);
}

void transcript_presenter::write_unwritten() {
  if (written_ < cells_.size()) out_ << cells_as_utf8(cells_, written_);
  written_ = cells_.size();
}

void transcript_presenter::end_line() {
  write_unwritten();
  out_ << '\n';
  cells_.clear();
  written_ = 0;
}

void transcript_presenter::before_key_wait() {
  if (graphics_)
    print_graphics();
  else
    write_unwritten();
  out_.flush();
}

void transcript_presenter::progress_line(const char* text) {
  if (!cells_.empty()) end_line();
  out_ << text << '\n';
  out_.flush();
}

void transcript_presenter::print_graphics() {
  if (printed_any_ && printed_ == graphics::screen) return;
  printed_any_ = true;
  printed_ = graphics::screen;
  for (const std::string& row : braille_rows(graphics::screen, graphics_cols, graphics_rows))
    out_ << trimmed(row) << '\n';
  if (!graphics::caption().empty()) out_ << cells_as_utf8(graphics::caption(), 0) << '\n';
}

void transcript_presenter::suspend() {
  write_unwritten();
  out_.flush();
  restore_terminal_modes();  // a command gets the terminal as the user had it
}

void transcript_presenter::resume() { reapply_raw_key_mode(); }

void transcript_presenter::enter_graphics() {
  // The picture starts on a line of its own.
  if (!cells_.empty()) end_line();
  column_ = 0;
  graphics_ = true;
  printed_any_ = false;
}

void transcript_presenter::leave_graphics() { graphics_ = false; }

void transcript_presenter::finish() {
  if (!cells_.empty()) end_line();
  out_.flush();
}

std::unique_ptr<presenter> make_transcript_presenter() {
  return std::make_unique<transcript_presenter>(std::cout);
}

}  // namespace zelk
