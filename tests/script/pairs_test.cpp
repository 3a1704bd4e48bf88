// IOPAIR: literal halves and the target rule, drawn halves, the maximum
// window, and the refusals that must leave the training set untouched.
#include <cstring>

#include "platform/page.h"
#include "script_fixture.h"
#include "ui/nnmaind.h"

namespace zelk::test {
namespace {

class PairsTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    network = {3, 1, 1};  // 4 inputs, 2 hidden, 2 outputs
    target_num = 2;       // 3 pairs
    in_hsize = 2, in_vsize = 2;
    out_hsize = 2, out_vsize = 1;
    std::memset(the_inputs, 'z', sizeof the_inputs);
  }
  std::string row(int pair) const { return std::string(the_inputs[pair], network.input + 1); }
};

TEST_F(PairsTest, LiteralHalves) {
  struct {
    const char* line;
    std::string input;
    double t0, t1;
  } cases[] = {
      {"IOPAIR(0110,10)", "0110", 0.9, 0.1},
      {"IOPAIR(0110,27)", "0110", 0.9, 0.9},
      {"IOPAIR(0110,x0)", "0110", 0.1, 0.1},
      {"IOPAIR(01a0,10)", "01a0", 0.9, 0.1},                 // any character is stored as it is
      {"IOPAIR(01,1)", std::string("01\0\0", 4), 0.9, 0.1},  // past the text: NUL
      {"IOPAIR(0110)", "0110", 0.1, 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    cur_pair_num = 1;
    text_page before = video;
    action(c.line);
    EXPECT_EQ(row(1), c.input);
    EXPECT_EQ(target[1][0], c.t0);
    EXPECT_EQ(target[1][1], c.t1);
    EXPECT_EQ(cur_pair_num, 2);
    EXPECT_EQ(video, before);  // no window, no message
    EXPECT_EQ(keys->remaining(), 0u);
  }
  EXPECT_EQ(input_value(the_inputs[1][2]), 0.9);  // the stored 'a' presents ON
}

TEST_F(PairsTest, MatrixInBothHalvesEntersEveryRemainingPairThenTheMaximumWindow) {
  // Six editors: input, output for pairs 0, 1 and 2; each ends with Enter.
  keys->push(' '), keys->push(key_code::enter);                                // input 1000
  keys->push(key_code::enter);                                                 // output 00
  keys->push_scan(scan::right), keys->push(' '), keys->push(key_code::enter);  // input 0100
  keys->push(' '), keys->push(key_code::enter);                                // output 10
  keys->push(key_code::enter);                                                 // input 0000
  keys->push_scan(scan::right), keys->push(' '), keys->push(key_code::enter);  // output 01
  keys->push('x');  // the maximum window takes only Enter: it is still open
  EXPECT_THROW(action("IOPAIR(matrix,MATRIX)"), keys_exhausted);
  EXPECT_EQ(cells_text(11, 50, 13), " Maximum number of i/o patterns entered.");
  EXPECT_EQ(cur_pair_num, 3);
  EXPECT_EQ(row(0), "1000");
  EXPECT_EQ(row(1), "0100");
  EXPECT_EQ(row(2), "0000");
  EXPECT_EQ(target[0][0], 0.1);
  EXPECT_EQ(target[0][1], 0.1);
  EXPECT_EQ(target[1][0], 0.9);
  EXPECT_EQ(target[1][1], 0.1);
  EXPECT_EQ(target[2][0], 0.1);
  EXPECT_EQ(target[2][1], 0.9);
}

TEST_F(PairsTest, MaximumWindowWaitsForEnter) {
  cur_pair_num = 2;
  keys->push(key_code::enter),
      keys->push(key_code::enter);  // the last pair, both halves left blank
  try {
    action("IOPAIR(MATRIX,MATRIX)");
    FAIL() << "the maximum window did not wait";
  } catch (const keys_exhausted&) {
  }
  EXPECT_EQ(cells_text(11, 50, 13), " Maximum number of i/o patterns entered.");
  EXPECT_EQ(cells_text(11, 36, 14), " Hit [Enter] to continue. ");
  EXPECT_TRUE(attr_rect(10, 12, 55, 15, notice_colours));
  EXPECT_EQ(cur_pair_num, 3);

  // With the Enter there the window closes and the page is as before.
  fresh_start();
  SetUp();
  cur_pair_num = 2;
  text_page before = video;
  keys->push(key_code::enter), keys->push(key_code::enter), keys->push(key_code::enter);
  action("IOPAIR(MATRIX,MATRIX)");
  EXPECT_EQ(video, before);
  EXPECT_EQ(keys->remaining(), 0u);
}

TEST_F(PairsTest, OneDrawnHalfEntersOnePairWithoutTheMaximumWindow) {
  target_num = 0;  // this pair fills the training set
  cur_pair_num = 0;
  keys->push_scan(scan::down), keys->push(' '), keys->push(key_code::enter);  // input 0010
  action("IOPAIR(MATRIX,10)");
  EXPECT_EQ(row(0), "0010");
  EXPECT_EQ(target[0][0], 0.9);
  EXPECT_EQ(cur_pair_num, 1);
  EXPECT_EQ(keys->remaining(), 0u);  // no window waited for Enter

  keys->push(' '), keys->push(key_code::enter);  // output 10
  action("IOPAIR(0101,Matrix)");
  EXPECT_EQ(row(1), "0101");
  EXPECT_EQ(target[1][0], 0.9);
  EXPECT_EQ(target[1][1], 0.1);
  EXPECT_EQ(cur_pair_num, 2);
}

TEST_F(PairsTest, GridNotMatchingItsLayerStoresNothing) {
  struct {
    const char* line;
    int in_h, out_h;
    const char* message;
  } cases[] = {
      {"IOPAIR(MATRIX,10)", 3, 2,
       "\r\n\n Input matrix size is incorrect.\r\n (HSize * VSize) of input matrix "
       "\r\n should equal 4, which is the \r\n number of input neurons."
       "\r\n Use InMatrixSize function to set it."},
      {"IOPAIR(0110,MATRIX)", 2, 3,
       "\r\n\n Output matrix size is incorrect.\r\n (HSize * VSize) of output matrix "
       "\r\n should equal to 2, which is the \r\n number of output neurons."
       "\r\n Use OutMatrixSize function to set it."},
      // The input is drawn, then the output half fails: the drawing is not stored.
      {"IOPAIR(MATRIX,MATRIX)", 2, 3, "\r\n should equal to 2, which is the "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    out.clear();
    cur_pair_num = 1;
    in_hsize = c.in_h, out_hsize = c.out_h;
    target[1][0] = target[1][1] = 0.5;
    if (c.in_h == 2 && std::strstr(c.line, "MATRIX,")) keys->push(' '), keys->push(key_code::enter);
    keys->push(key_code::enter);  // the error pause takes only Esc
    escapes(1);
    action(c.line);
    EXPECT_TRUE(printed(c.message)) << out;
    EXPECT_EQ(row(1), "zzzz");
    EXPECT_EQ(target[1][0], 0.5);
    EXPECT_EQ(cur_pair_num, 1);
    EXPECT_EQ(keys->remaining(), 0u);  // one pause, no second pair asked for
  }
}

TEST_F(PairsTest, GridTheEditorRefusesStoresNothing) {
  network.input = 99;
  in_hsize = 100, in_vsize = 1;  // matches the layer, but is wider than the screen
  cur_pair_num = 0;
  keys->push(key_code::enter);  // closes the editor's notice
  action("IOPAIR(MATRIX,10)");
  EXPECT_EQ(the_inputs[0][0], 'z');
  EXPECT_EQ(cur_pair_num, 0);
  EXPECT_EQ(keys->remaining(), 0u);
}

TEST_F(PairsTest, FullTrainingSetRefusesThePair) {
  target_num = 99;
  cur_pair_num = max_pairs;
  const std::string last = row(99);
  try {
    action("IOPAIR(0110,10)");
    FAIL() << "no maximum window";
  } catch (const keys_exhausted&) {
  }
  EXPECT_EQ(cells_text(11, 50, 13), " Maximum number of i/o patterns entered.");
  EXPECT_EQ(cur_pair_num, max_pairs);
  EXPECT_EQ(row(99), last);

  keys->push(key_code::enter);
  close_window(sc_buff);
  action("IOPAIR(MATRIX,MATRIX)");  // no editor: straight to the window
  EXPECT_EQ(keys->remaining(), 0u);
  EXPECT_EQ(cur_pair_num, max_pairs);
}

}  // namespace
}  // namespace zelk::test
