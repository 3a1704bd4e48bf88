// The message queue and its window, the facts window and the output format.
#include <cstring>

#include "platform/page.h"
#include "script_fixture.h"
#include "ui/nnmaind.h"

namespace zelk::test {
namespace {

class MessagesTest : public ScriptTest {};

// Runs a routine that ends by waiting for Enter with no key queued: the wait
// throws, and the window it opened is still on the page to be looked at.
template <typename F>
void stop_at_enter_wait(F routine) {
  // The exception leaves the routine before it closes its window or empties the queue. A test that
  // goes on to another case needs fresh_start() first.
  EXPECT_THROW(routine(), keys_exhausted);
}

TEST_F(MessagesTest, WindowIsPlacedByItsLines) {
  struct {
    int lines, width;
    // The frame leaves a blank column on both sides of the text and a blank row above and below,
    // so right is left + width + 3 and bottom is top + lines + 3. Left is 39 - width / 2. For 15
    // lines of 60 that gives columns 9 to 72 and rows 4 to 22.
    int left, top, right, bottom;
  } cases[] = {
      {0, 0, 39, 11, 42, 14},
      {1, 2, 38, 11, 43, 15},
      {15, 60, 9, 4, 72, 22},
      {2, 10, 34, 11, 47, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    fresh_start();
    for (int i = 0; i < c.lines; ++i) {
      std::string text(c.width, static_cast<char>('a' + i));
      // Fills the queue directly, so msg_index has to be set to match. Each line uses its own
      // letter, which would show lines drawn in the wrong order.
      std::strcpy(message[i], text.c_str());
    }
    msg_index = c.lines;
    stop_at_enter_wait(show_message);
    EXPECT_EQ(cells_text(c.left, c.left, c.top), "╔");
    EXPECT_EQ(cells_text(c.right, c.right, c.top), "╗");  // the prompt may cover ╝
    EXPECT_EQ(cells_text(c.left, c.left, c.bottom), "╚");
    EXPECT_EQ(page_char(c.left - 1, c.top), ' ');
    EXPECT_EQ(page_char(c.right + 1, c.top), ' ');
    // The prompt is 26 characters long whatever the width of the window. With no lines the frame
    // ends at column 42 while the prompt runs from 41 to 66, over the corner and beyond.
    EXPECT_EQ(cells_text(c.left + 2, c.left + 27, c.bottom), "Press [ENTER] to continue.");
    EXPECT_TRUE(attr_rect(c.left + 2, c.bottom, c.left + 27, c.bottom, label_colours));
    EXPECT_TRUE(attr_rect(c.left + 1, c.top + 1, c.right - 1, c.bottom - 1, notice_colours));
    for (int i = 0; i < c.lines; ++i)
      EXPECT_EQ(cells_text(c.left + 2, c.left + 1 + c.width, c.top + 2 + i),
                std::string(c.width, static_cast<char>('a' + i)));
    // Rows y and y + m + 2 stay empty.
    EXPECT_EQ(cells_text(c.left + 1, c.right - 1, c.top + 1),
              std::string(c.right - c.left - 1, ' '));
    EXPECT_EQ(cells_text(c.left + 1, c.right - 1, c.bottom - 1),
              std::string(c.right - c.left - 1, ' '));
  }
}

TEST_F(MessagesTest, ShowingWaitsForEnterRestoresThePageAndEmptiesTheQueue) {
  run("WRITE(under)\nADDMESSAGE(\"Hello there\")\nWRITE(x)\n");
  EXPECT_EQ(msg_index, 1);
  // The page is copied with the message queued but not yet shown, so the comparison below covers
  // just what show_message() draws and removes.
  auto before = video;
  // A letter, a space and Esc must all be read and passed over; the wait ends on Enter alone.
  keys->push_text("a ");
  keys->push(key_code::esc);
  keys->push(key_code::enter);
  show_message();
  EXPECT_EQ(keys->remaining(), 0u);
  EXPECT_EQ(video, before);
  EXPECT_EQ(msg_index, 0);
}

TEST_F(MessagesTest, QueueLimits) {
  std::string x60(60, 'x'), x61(61, 'y');
  escapes(1);
  // 60 characters are accepted and 61 refused. The refusal pauses once for Esc and takes no slot,
  // so the empty line from the third command lands in slot 1.
  run("ADDMESSAGE(" + x60 + ")\nADDMESSAGE(" + x61 + ")\nADDMESSAGE\n");
  EXPECT_TRUE(printed("\r\n Message line is too long.\r\n 60 character maximum please."));
  EXPECT_EQ(msg_index, 2);
  EXPECT_EQ(message[0], x60);
  EXPECT_STREQ(message[1], "");  // ADDMESSAGE without a parameter queues an empty line
  EXPECT_EQ(keys->remaining(), 0u);

  std::string script;
  for (int i = 0; i < 16; ++i) script += "ADDMESSAGE(line" + std::to_string(i) + ")\n";
  out.clear();
  escapes(1);
  // The two messages queued by the first script must be gone by now. line0 to line14 then fill
  // slots 0 to 14 and line15 causes the single error. With two slots still taken, three lines
  // would fail and one Esc would not be enough.
  run(script);
  EXPECT_TRUE(printed("\r\n Too many messages before a ShowMessage.\r\n 15 maximum."));
  EXPECT_EQ(msg_index, 15);
  EXPECT_STREQ(message[14], "line14");
  stop_at_enter_wait(show_message);
  // The lines are six characters wide, so the window's left edge is 39 - 3 = 36 and the text
  // starts at 38. With the top at row 4, the fifteenth line is on row 4 + 2 + 14 = 20.
  EXPECT_EQ(cells_text(38, 43, 20), "line14");  // the fifteen are still shown
}

TEST_F(MessagesTest, OutputFormatNames) {
  struct {
    const char* name;
    int format;
  } cases[] = {{"round", 0}, {"Round", 0},    {"ROUND", 0},   {"leave", 1},
               {"LeAvE", 1}, {"blockdot", 2}, {"BLOCKDOT", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from a format other than the expected one: 0 when 1 is expected, otherwise 1. A
    // command that did nothing would then fail the check.
    out_format = 1 - (c.format == 1);
    run(std::string("OUTPUT(") + c.name + ")\n");
    EXPECT_EQ(out_format, c.format);
  }
  for (const char* bad : {"OUTPUT(\"block dot\")\n", "OUTPUT\n", "OUTPUT(rounded)\n"}) {
    SCOPED_TRACE(bad);
    out.clear();
    // Block dot is set beforehand so that a refused name which fell back to the default format
    // would show.
    out_format = out_block_dot;
    escapes(1);
    run(bad);
    EXPECT_TRUE(printed(" Unknown output format: ")) << out;
    EXPECT_EQ(out_format, out_block_dot);
    EXPECT_EQ(keys->remaining(), 0u);
  }
  // out was cleared for each bad line, so this looks at the last one, whose name is reported in
  // capitals.
  EXPECT_TRUE(printed("ROUNDED"));
}

TEST_F(MessagesTest, FactsWindowShowsTheSettings) {
  train_rate = 0.25;
  // Values are shown with two decimals, so 0.9 has to appear as 0.90.
  momentum = 0.9;
  margin = 0.1;
  stop_at_enter_wait(net_facts_window);
  EXPECT_EQ(cells_text(0, 0, 3), "╔");
  EXPECT_EQ(cells_text(31, 31, 7), "╝");
  EXPECT_EQ(cells_text(2, 19, 3), " Current Settings ");
  EXPECT_TRUE(attr_rect(2, 3, 19, 3, label_colours));
  EXPECT_EQ(cells_text(43, 43, 3), "╔");
  EXPECT_EQ(cells_text(77, 77, 23), "╝");
  EXPECT_EQ(cells_text(45, 62, 3), " Current Settings ");
  EXPECT_TRUE(attr_rect(45, 3, 62, 3, notice_colours));
  EXPECT_EQ(cells_text(45, 70, 23), "Press [ENTER] to continue.");
  EXPECT_TRUE(attr_rect(45, 23, 70, 23, label_colours));
  EXPECT_EQ(cells_text(1, 20, 4), " Learning Rate: 0.25");
  EXPECT_EQ(cells_text(1, 29, 5), " Weight change momentum: 0.90");
  EXPECT_EQ(cells_text(1, 22, 6), " Allowable Error: 0.10");
  EXPECT_TRUE(attr_rect(1, 4, 22, 6, notice_colours));

  // A value of hundreds of digits stays inside the left window.
  keys = &fresh_start();
  // With two decimals this value has 301 digits before the point, while the left window has 30
  // columns inside its frame. The checks cover its right wall, the gap of 11 columns and the wall
  // of the second window.
  train_rate = 1e300;
  stop_at_enter_wait(net_facts_window);
  EXPECT_EQ(cells_text(31, 31, 4), "║");
  EXPECT_EQ(cells_text(43, 43, 4), "║");
  EXPECT_EQ(cells_text(32, 42, 4), std::string(11, ' '));
}

// After a training run, its end and its final check below the facts; none
// before the first run.
TEST_F(MessagesTest, FactsWindowShowsTheLastTrainingRun) {
  stop_at_enter_wait(net_facts_window);
  EXPECT_EQ(cells_text(45, 76, 14), std::string(32, ' '));

  keys = &fresh_start();
  last_training = {training_end::limit_reached, 3000, 12000, 0.2, 0.1, 1.5, {15, 14, 0.1074, 2}};
  stop_at_enter_wait(net_facts_window);
  EXPECT_EQ(cells_text(45, 76, 14), "Last training run:              ");
  EXPECT_EQ(cells_text(45, 76, 15), " 3000 epochs, limit reached     ");
  EXPECT_EQ(cells_text(45, 76, 16), " 14 of 15 pairs within 0.1      ");
  EXPECT_EQ(cells_text(45, 76, 17), " worst error 0.107 (pair 3)     ");
  EXPECT_EQ(cells_text(77, 77, 15), "║");
}

// After a test, its figures below the last run's; a long name is cut at the
// frame, and a test without outputs shows its count only.
TEST_F(MessagesTest, FactsWindowShowsTheLastTest) {
  stop_at_enter_wait(net_facts_window);
  for (int row = 19; row <= 22; ++row) EXPECT_EQ(cells_text(45, 76, row), std::string(32, ' '));

  keys = &fresh_start();
  last_test = {"digits.test", 200, true, 191, 196, 0.1, 0.9312, 17};
  stop_at_enter_wait(net_facts_window);
  EXPECT_EQ(cells_text(45, 76, 19), "Last test: digits.test          ");
  EXPECT_EQ(cells_text(45, 76, 20), " 191 of 200 within 0.1          ");
  EXPECT_EQ(cells_text(45, 76, 21), " 196 of 200 right when rounded  ");
  EXPECT_EQ(cells_text(45, 76, 22), " worst error 0.931 (line 17)    ");
  EXPECT_TRUE(attr_rect(45, 19, 76, 22, notice_colours));

  keys = &fresh_start();
  last_test = {"/a/long/folder/name/for/the/test/set.test", 3000, false, 0, 0, 0.1, 0.0, 0};
  stop_at_enter_wait(net_facts_window);
  EXPECT_EQ(cells_text(45, 76, 19), "Last test: /a/long/folder/name/f");
  EXPECT_EQ(cells_text(77, 77, 19), "║");
  EXPECT_EQ(cells_text(45, 76, 20), " 3000 patterns recognised       ");
  EXPECT_EQ(cells_text(45, 76, 21), std::string(32, ' '));

  // A one-hot test set's class figure: one line more, from the row above.
  keys = &fresh_start();
  last_test = {"digits.test", 200, true, 191, 196, 0.1, 0.9312, 17, true, 198};
  stop_at_enter_wait(net_facts_window);
  EXPECT_EQ(cells_text(45, 76, 18), "Last test: digits.test          ");
  EXPECT_EQ(cells_text(45, 76, 19), " 191 of 200 within 0.1          ");
  EXPECT_EQ(cells_text(45, 76, 20), " 196 of 200 right when rounded  ");
  EXPECT_EQ(cells_text(45, 76, 21), " 198 of 200 by largest output   ");
  EXPECT_EQ(cells_text(45, 76, 22), " worst error 0.931 (line 17)    ");
  EXPECT_EQ(cells_text(45, 76, 23).substr(0, 26), "Press [ENTER] to continue.");
}

TEST_F(MessagesTest, FactsWindowClosesBothOnEnter) {
  train_rate = 1e300;  // hundreds of digits: cut at the page's edge
  auto before = video;
  // The x must be ignored, and the one Enter after it has to close both windows. A second wait
  // would find no key and throw.
  keys->push('x');
  keys->push(key_code::enter);
  net_facts_window();
  EXPECT_EQ(video, before);
  EXPECT_EQ(keys->remaining(), 0u);
}

}  // namespace
}  // namespace zelk::test
