// The transcript presenter turns console output into plain UTF-8 lines.
#include "platform/transcript.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <streambuf>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/page.h"
#include "platform/shutdown.h"
#include "screen/screen.h"
#include "test_support.h"

namespace zelk {
namespace {

std::string transcript_of(const std::string& output) {
  std::ostringstream out;
  transcript_presenter t(out);
  for (char c : output) t.console_output(static_cast<unsigned char>(c));
  t.finish();
  return out.str();
}

TEST(Transcript, LinesAreRebuiltAsOnTheScreen) {
  struct {
    const char* output;
    const char* text;
  } cases[] = {
      {"Hello\r\n", "Hello\n"},
      {"\n\r Hit [ESC].", "\n Hit [ESC].\n"},
      {"abcdef\rXY\r\n", "XYcdef\n"},                            // \r returns, text overwrites
      {"abc\b\bZ\r\n", "aZc\n"},                                 // backspace
      {"ab\ncd\r\n", "ab\n  cd\n"},                              // a bare \n keeps the column
      {"a\tb\a\r\n", "a\tb\n"},                                  // tab kept, bell dropped
      {"\x82t\xe9\xdb\r\n", "\xc3\xa9t\xce\x98\xe2\x96\x88\n"},  // CP437 shown as UTF-8
      {"\x1b[31m\r\n", "\xe2\x86\x90[31m\n"},  // an ESC is a glyph, never a sequence
      {"no line end", "no line end\n"},        // finish() ends the line
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(transcript_of(c.output), c.text) << ::testing::PrintToString(std::string(c.output));
}

TEST(Transcript, APromptIsWrittenBeforeTheKeyWaitAndLaterChangesToItAreDropped) {
  std::ostringstream out;
  transcript_presenter t(out);
  for (char c : std::string("Name? ")) t.console_output(static_cast<unsigned char>(c));
  EXPECT_EQ(out.str(), "") << "nothing before a line end or a key wait";
  t.before_key_wait();
  EXPECT_EQ(out.str(), "Name? ");
  t.before_key_wait();
  EXPECT_EQ(out.str(), "Name? ") << "written once";
  for (char c : std::string("Bob\rX")) t.console_output(static_cast<unsigned char>(c));
  t.console_output('\r');
  t.console_output('\n');
  EXPECT_EQ(out.str(), "Name? Bob\n") << "the X over column 0 came too late";
  t.finish();
  t.finish();
  EXPECT_EQ(out.str(), "Name? Bob\n") << "finish twice adds nothing";
}

// Training progress goes out at once, on a line of its own, whatever the
// console has left on the current line.
TEST(Transcript, ProgressLinesStandOnTheirOwnLines) {
  std::ostringstream out;
  transcript_presenter t(out);
  t.progress_line("Training: epoch 1");
  EXPECT_EQ(out.str(), "Training: epoch 1\n");
  for (char c : std::string("Answer? y")) t.console_output(static_cast<unsigned char>(c));
  t.progress_line("Training: epoch 2");
  EXPECT_EQ(out.str(), "Training: epoch 1\nAnswer? y\nTraining: epoch 2\n");
  for (char c : std::string("\r\nDone.\r\n")) t.console_output(static_cast<unsigned char>(c));
  t.finish();
  EXPECT_EQ(out.str(), "Training: epoch 1\nAnswer? y\nTraining: epoch 2\n\nDone.\n");
}

TEST(Transcript, FollowsConsolePrinting) {
  test::fresh_start();
  std::ostringstream out;
  set_presenter(std::make_unique<transcript_presenter>(out));
  textcolor(14);
  cprintf("\r\n Error opening file: %s", "x.zlk");
  gotoxy(5, 5);  // cursor moves and direct page writes are not console output
  active_presenter().finish();
  set_presenter(nullptr);
  EXPECT_EQ(out.str(), "\n Error opening file: x.zlk\n");
}

TEST(Transcript, TheDiagramIsPrintedOnceWhenItWaitsForItsKey) {
  test::fresh_start();
  std::ostringstream out;
  transcript_presenter t(out);
  for (char c : std::string("before")) t.console_output(static_cast<unsigned char>(c));
  graphics::screen.clear();
  graphics::screen.set(0, 0, true);
  t.enter_graphics();
  EXPECT_EQ(out.str(), "before\n") << "the picture starts on its own line";
  t.before_key_wait();
  std::string picture = out.str().substr(7);
  std::size_t rows = 0;
  for (char c : picture) rows += c == '\n';
  EXPECT_EQ(rows, 50u);
  EXPECT_EQ(picture.find('\x1b'), std::string::npos);
  EXPECT_NE(picture.find("\xe2\xa0"), std::string::npos) << "Braille characters";
  t.before_key_wait();
  EXPECT_EQ(out.str().size(), 7 + picture.size()) << "the same picture is not printed again";
  t.leave_graphics();
  t.console_output('z');
  t.finish();
  EXPECT_EQ(out.str().substr(7 + picture.size()), "z\n");
}

// A stream that counts what it is given and keeps only the last bytes, so a
// test can write far more than it wants to hold.
class counting_buffer : public std::streambuf {
 public:
  std::size_t count = 0;
  std::string tail;

 protected:
  int_type overflow(int_type ch) override {
    if (ch != traits_type::eof()) keep(static_cast<char>(ch));
    return ch;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) keep(s[i]);
    return n;
  }

 private:
  void keep(char c) {
    ++count;
    tail.push_back(c);
    if (tail.size() > 64) tail.erase(0, tail.size() - 32);
  }
};

// A line without an end is written out while it grows: a WRITE loop that
// never ends its line keeps memory flat instead of holding all of it.
TEST(Transcript, ALongUnfinishedLineIsWrittenInPieces) {
  counting_buffer buffer;
  std::ostream out(&buffer);
  transcript_presenter t(out);
  const std::size_t total = 50 * transcript_presenter::held_cells_max + 17;
  for (std::size_t i = 0; i < total; ++i)
    t.console_output(static_cast<unsigned char>('a' + i % 26));
  out.flush();
  EXPECT_GT(buffer.count, total - transcript_presenter::held_cells_max) << "written as it grew";
  // Text after the last piece is still held: a return overwrites it as on
  // the screen, while columns already written keep what they showed.
  t.console_output('\r');
  t.console_output('Z');  // column 0, long written: dropped
  t.finish();
  EXPECT_EQ(buffer.count, total + 1) << "every cell once, then the line end";
  EXPECT_EQ(buffer.tail.back(), '\n');

  // Nothing is lost or doubled at the piece boundaries, and overwrites of the
  // held part still land: the cell after a boundary is overwritten here.
  std::ostringstream plain;
  transcript_presenter u(plain);
  std::string expected;
  for (std::size_t i = 0; i < 3 * transcript_presenter::held_cells_max + 5; ++i) {
    const char c = static_cast<char>('a' + i % 26);
    u.console_output(static_cast<unsigned char>(c));
    expected += c;
  }
  u.console_output(8);
  u.console_output('#');
  expected.back() = '#';
  u.console_output('\n');
  u.console_output('x');  // after a bare \n the column stays: blanks up to it
  u.finish();
  const std::size_t column = expected.size();
  expected += '\n';
  expected.append(column, ' ');
  expected += "x\n";
  EXPECT_TRUE(plain.str() == expected) << plain.str().size() << " vs " << expected.size();
}

// A stream whose every write fails, as a full disk does.
class failing_buffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override {
    errno = ENOSPC;
    return traits_type::eof();
  }
  std::streamsize xsputn(const char*, std::streamsize) override {
    errno = ENOSPC;
    return 0;
  }
};

TEST(Transcript, AFailedWriteIsReportedOnceAndTheRunEndsWithItsStatus) {
  // Runs in a child: the report goes to the process's stderr and the
  // status is the process's.
  EXPECT_EXIT(
      {
        failing_buffer buffer;
        std::ostream out(&buffer);
        transcript_presenter t(out);
        for (int line = 0; line < 3; ++line) {
          for (char c : std::string("some text\r\n"))
            t.console_output(static_cast<unsigned char>(c));
          t.before_key_wait();
        }
        t.finish();
        std::exit(exit_status(0));
      },
      ::testing::ExitedWithCode(output_error_status),
      "^zelk: write error: No space left on device\n$");
}

TEST(Transcript, ACaptionFollowsThePictureOnALineOfItsOwn) {
  test::fresh_start();
  std::ostringstream out;
  transcript_presenter t(out);
  graphics::screen.clear();
  graphics::screen.set(0, 0, true);
  graphics::set_caption(" S: save");
  t.enter_graphics();
  t.before_key_wait();
  const std::string text = out.str();
  std::size_t rows = 0;
  for (char c : text) rows += c == '\n';
  EXPECT_EQ(rows, 51u);
  EXPECT_EQ(text.substr(text.size() - 9), " S: save\n");
  graphics::leave_graphics_mode();
  EXPECT_EQ(graphics::caption(), "") << "leaving graphics mode drops the caption";
}

// A picture with a title is printed as its title, before the caption.
TEST(Transcript, APictureWithATitleIsPrintedAsThatLine) {
  test::fresh_start();
  std::ostringstream out;
  transcript_presenter t(out);
  graphics::screen.clear();
  graphics::screen.set(0, 0, true);
  graphics::set_title("Network diagram: 2 inputs.");
  graphics::set_caption(" S: save");
  t.enter_graphics();
  t.before_key_wait();
  t.before_key_wait();
  EXPECT_EQ(out.str(), "Network diagram: 2 inputs.\n S: save\n");
  graphics::leave_graphics_mode();
  EXPECT_EQ(graphics::title(), "") << "leaving graphics mode drops the title";
}

// Window text: what is drawn directly on the page between two key waits.
class TranscriptWindowText : public ::testing::Test {
 protected:
  void SetUp() override { test::fresh_start(); }
  void draw(int x, int y, const std::string& text) {
    for (char c : text) {
      page_char(x, y) = static_cast<unsigned char>(c);
      mark_drawn(x++, y, true);
    }
  }
  void print(const std::string& text) {
    for (char c : text) t.console_output(static_cast<unsigned char>(c));
  }
  std::ostringstream out;
  transcript_presenter t{out};
};

TEST_F(TranscriptWindowText, IsWrittenAtTheKeyWaitWithoutFramesBlanksOrCommonIndent) {
  print("Before\r\n");
  // Two windows side by side, frames in double lines, a shadow-only cell.
  draw(20, 3, "\xc9\xcd Left \xcd\xbb");
  draw(40, 3, "\xc9\xcd Right \xcd\xbb");
  draw(20, 4, "\xba one  two\xba");
  draw(20, 5, "\xba        \xba");  // a blank interior row is left out
  draw(42, 6, "\xdb\xf9 cells");    // blocks and dots are text, not frames
  page_char(60, 7) = 'x';           // not drawn directly: console text of an earlier wait
  EXPECT_EQ(out.str(), "Before\n");
  t.before_key_wait();
  const std::string window =
      " Left                Right\n"
      "one  two\n"
      "                    \xe2\x96\x88\xe2\x88\x99 cells";
  EXPECT_EQ(out.str(), "Before\n" + window) << "the last line stays open for an answer";
  t.before_key_wait();
  print("\r\nAfter\r\n");
  t.finish();
  EXPECT_EQ(out.str(), "Before\n" + window + "\nAfter\n")
      << "marks are cleared at the wait: nothing twice, and one line end after the window";
}

TEST_F(TranscriptWindowText, AOneKeyAnswerFollowsItsQuestionAndATypedAnswerEndsItsLine) {
  draw(21, 10, " Reset the network's weights first? [y/n]");
  t.before_key_wait();
  t.key_answer('Y');
  EXPECT_EQ(out.str(), "Reset the network's weights first? [y/n] Y\n");

  // A typed answer: the echo is console output; Enter ends the line, and the
  // program's next line feed is that same line end.
  out.str("");
  print("Go on? ");
  t.before_key_wait();
  print("yes");
  t.answer_ended();
  print("\r\nanswered\r\n");
  print("Name? ");
  t.answer_ended();  // Enter at once: the prompt line ends all the same
  print("next\r\n");
  t.finish();
  EXPECT_EQ(out.str(), "Go on? yes\nanswered\nName? \nnext\n");
}

TEST_F(TranscriptWindowText, AReportOnStderrEndsTheLineFirstAndLeavesTheTranscriptAsItWas) {
  for (bool report : {false, true}) {
    SCOPED_TRACE(report);
    out.str("");
    print("\r\n Unknown output format: X");
    if (report) {
      t.before_report();
      EXPECT_EQ(out.str(), "\n Unknown output format: X\n") << "the line ends before the report";
    }
    print("\r\n Hit [ESC].");
    t.before_key_wait();
    print("\r\n\n\rnext\r\n");
    EXPECT_EQ(out.str(), "\n Unknown output format: X\n Hit [ESC].\n\nnext\n");
  }
}

TEST_F(TranscriptWindowText, ConsoleOutputAndRestoredPagesAreNotWindowText) {
  // A grid row shown at an earlier wait.
  draw(30, 5, "\xf9\xf9\xf9");
  clear_drawn_marks();
  // A window drawn and closed again before any wait was never seen.
  draw(10, 10, "gone");
  window_save saved;
  save_screen(saved);
  load_screen(saved);
  // Console printing over drawn cells takes them back: they are console text.
  draw(0, 0, "drawn");
  draw(10, 0, "kept");
  cputs("CONSOLE");
  // A word partly drawn again (a toggled cell of the grid) comes whole.
  draw(31, 5, "\xdb");
  set_presenter(nullptr);
  t.before_key_wait();
  EXPECT_EQ(out.str(),
            "kept\n"
            "                    \xe2\x88\x99\xe2\x96\x88\xe2\x88\x99");
}

}  // namespace
}  // namespace zelk
