// The recognition view on a network with hand-set weights, in the three
// output forms, and the Recognize menu with its output-format submenu.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/backprop.h"
#include "script/cmdlang.h"
#include "ui_fixture.h"

namespace zelk::test {
namespace {

class RecognitionTest : public UiTest {
 protected:
  // 4 inputs on 2x2, one hidden neuron, 4 outputs on 2x2. Only input 0
  // feeds the hidden neuron, whose weights make outputs 0 and 2 high and
  // 1 and 3 low when input 0 is ON.
  void known_network() {
    network = {3, 3, 0};
    in_hsize = in_vsize = 2;
    out_hsize = out_vsize = 2;
    input_neuron[0].weight[0] = 2.0;
    const double w[4] = {3.0, -3.0, 1.0, -1.0};
    for (int o = 0; o < 4; ++o) inner_neuron[0].weight[o] = w[o];
  }
  // The outputs the forward pass must give for input 0 ON, the rest OFF.
  static double expected_output(int o) {
    const double w[4] = {3.0, -3.0, 1.0, -1.0};
    const double hidden = calc_out(0.9 * 2.0 + 0.1 * 0 + 0.1 * 0 + 0.1 * 0);
    return calc_out(hidden * w[o]);
  }
  // Recognise a pattern with only the top-left cell ON, then stop at the output window.
  void recognise_top_left() {
    keys->push('r');
    keys->push(' ');
    keys->push(key_code::enter);
    run_until_waiting(do_recog);
  }
};

TEST_F(RecognitionTest, MenuAndSubmenuWindows) {
  main_screen();
  run_until_waiting(do_recog);
  expect_window({39, 1, 61, 4, view_colours});
  EXPECT_TRUE(menu_entry_at(41, 2, "^Recognize a pattern", menu_colours, hot_letter_colours));
  EXPECT_TRUE(menu_entry_at(41, 3, "^Output format", menu_colours, hot_letter_colours));

  keys = &fresh_start();
  main_screen();
  keys->push('o');
  run_until_waiting(do_recog);
  expect_window({42, 3, 75, 7, view_colours});
  EXPECT_TRUE(menu_entry_at(44, 4, "^Round the output neurons", menu_colours, hot_letter_colours));
  EXPECT_TRUE(
      menu_entry_at(44, 5, "^Don't round the output neurons", menu_colours, hot_letter_colours));
  EXPECT_TRUE(menu_entry_at(44, 6, "^Block and Dot format", menu_colours, hot_letter_colours));
}

TEST_F(RecognitionTest, SubmenuIgnoresEscAndSetsTheFormat) {
  const struct {
    const char* keys;
    int format;
  } cases[] = {{"r", 0}, {"D", 1}, {"b", 2}, {"\x1bxB", 2}, {"\x1b\x1bR", 0}};
  for (const auto& c : cases) {
    keys = &fresh_start();
    out_format = out_leave;
    main_screen();
    keys->push_text(c.keys);
    output_format();
    EXPECT_EQ(out_format, c.format) << c.keys;
    EXPECT_EQ(keys->remaining(), 0u) << c.keys;
  }
  // After the choice the Recognize menu is visible again and waits.
  keys = &fresh_start();
  main_screen();
  const text_page before = video;
  keys->push_text("ob");
  run_until_waiting(do_recog);
  EXPECT_EQ(page_char(75, 7), ' ');
  EXPECT_TRUE(menu_entry_at(41, 3, "^Output format", menu_colours, hot_letter_colours));
  keys = &fresh_start();
  main_screen();
  keys->push_text("ob\x1b");
  do_recog();
  EXPECT_TRUE(video == before);
}

TEST_F(RecognitionTest, ListFormShowsEveryOutputWithFourDecimals) {
  known_network();
  out_format = out_leave;
  main_screen();
  recognise_top_left();
  EXPECT_EQ(std::string(run_input, 5), std::string("1000\0", 5));
  expect_window({2, 2, 77, 21, view_colours, {}, " Output neurons: ", 4, view_colours});
  EXPECT_TRUE(attr_rect(3, 3, 24, 20, view_colours));
  EXPECT_EQ(cells_text(4, 16, 21), "Press [ENTER]");
  EXPECT_TRUE(attr_rect(4, 21, 16, 21, label_colours));
  for (int o = 0; o < 4; ++o) {
    EXPECT_DOUBLE_EQ(output_neuron[o].out, expected_output(o));
    char line[60];
    std::snprintf(line, sizeof line, "Ouput Neuron [%d] = %6.4f", o + 1, expected_output(o));
    EXPECT_EQ(text_at(25, 76, 5 + o), line);
    EXPECT_TRUE(attr_rect(25, 5 + o, 24 + static_cast<int>(std::strlen(line)), 5 + o,
                          {colour::yellow, colour::blue}));
  }
}

// With 17 to 20 outputs the list runs over the bottom frame line and below
// it, beside the "Press [ENTER]" text.
TEST_F(RecognitionTest, ListOfTwentyOutputsRunsPastTheWindow) {
  network = {0, 19, 0};
  in_hsize = in_vsize = 1;
  inner_neuron[0].weight[19] = 2.0;  // the hidden neuron gives 0.5 whatever the input
  out_format = out_leave;
  main_screen();
  keys->push('r');
  keys->push(key_code::enter);
  run_until_waiting(do_recog);
  EXPECT_EQ(text_at(25, 50, 5), "Ouput Neuron [1] = 0.5000");
  EXPECT_EQ(text_at(25, 50, 21), "Ouput Neuron [17] = 0.5000");
  EXPECT_EQ(text_at(25, 50, 24), "Ouput Neuron [20] = 0.9933");
  EXPECT_TRUE(attr_rect(25, 21, 50, 24, {colour::yellow, colour::blue}));
  EXPECT_EQ(cells_text(4, 16, 21), "Press [ENTER]");
  EXPECT_TRUE(attr_rect(4, 21, 16, 21, label_colours));
}

TEST_F(RecognitionTest, RoundedFormsShowTheOutputMatrix) {
  ASSERT_GT(expected_output(0), 0.5);
  ASSERT_LT(expected_output(1), 0.5);
  ASSERT_GT(expected_output(2), 0.5);
  ASSERT_LT(expected_output(3), 0.5);
  const struct {
    int format;
    const char* top;
    const char* bottom;
  } cases[] = {{0, "10", "10"}, {2, "█∙", "█∙"}};
  for (const auto& c : cases) {
    keys = &fresh_start();
    known_network();
    out_format = c.format;
    main_screen();
    recognise_top_left();
    // Centred on column 40, row 12: columns 39-40, rows 11-12.
    EXPECT_EQ(cells_text(39, 40, 11), c.top) << c.format;
    EXPECT_EQ(cells_text(39, 40, 12), c.bottom) << c.format;
    EXPECT_TRUE(attr_rect(39, 11, 40, 12, view_colours));
    EXPECT_EQ(text_at(25, 76, 5), "") << "no list in the rounded forms";
  }
}

// Enter or Esc closes the output window (other keys do not); a second Esc
// then leaves the menu with the screen as it was.
TEST_F(RecognitionTest, EnterOrEscEndsTheViewAndRestoresTheScreen) {
  for (const int closing : {int{key_code::enter}, int{key_code::esc}}) {
    SCOPED_TRACE(closing);
    keys = &fresh_start();
    known_network();
    out_format = out_block_dot;
    main_screen();
    const text_page before = video;
    keys->push('r');
    keys->push(key_code::enter);  // draws nothing
    keys->push('x');              // ignored in the output window
    keys->push(closing);
    keys->push(key_code::esc);  // leaves the menu
    do_recog();
    EXPECT_TRUE(video == before);
    EXPECT_EQ(keys->remaining(), 0u);
    EXPECT_EQ(std::string(run_input, 4), "0000");
  }
}

TEST_F(RecognitionTest, RoundingTreatsExactlyOneHalfAsOn) {
  network.output = 3;
  out_hsize = out_vsize = 2;
  const double values[4] = {0.5, 0.4999, 0.9, 0.0};
  for (int o = 0; o < 4; ++o) output_neuron[o].out = values[o];
  out_format = out_round;
  prep_for_output();
  EXPECT_EQ(cells_text(39, 40, 11), "10");
  EXPECT_EQ(cells_text(39, 40, 12), "10");
  out_format = out_block_dot;
  prep_for_output();
  EXPECT_EQ(cells_text(39, 40, 11), "█∙");
}

TEST_F(RecognitionTest, ShowDataPaintsAnyOtherCharacterAsADotInFormTwo) {
  out_format = out_block_dot;
  show_data(10, 3, 3, 2,
            "1x0\0"
            "11");
  EXPECT_EQ(cells_text(10, 12, 3), "█∙∙");
  EXPECT_EQ(cells_text(10, 12, 4), "∙██");
  EXPECT_TRUE(attr_rect(10, 3, 12, 4, view_colours));
  out_format = out_leave;
  show_data(10, 3, 3, 1, "1x0");
  EXPECT_EQ(cells_text(10, 12, 3), "1x0");
}

TEST_F(RecognitionTest, RoundedFormsDrawOnlyComputedOutputs) {
  // Two output neurons on a 3x1 grid: the third cell is not an output.
  network.output = 1;
  out_hsize = 3;
  out_vsize = 1;
  output_neuron[0].out = 0.9;
  output_neuron[1].out = 0.1;
  output_neuron[2].out = 0.9;  // stale, from no neuron of this network
  out_format = out_round;
  prep_for_output();
  EXPECT_EQ(cells_text(39, 41, 12), "10 ");
}

TEST_F(RecognitionTest, RefusedGridLeavesPatternAndOutputs) {
  known_network();
  in_hsize = 0;
  std::memcpy(run_input, "0110", 4);
  output_neuron[0].out = 0.25;
  main_screen();
  keys->push('r');
  keys->push(key_code::enter);  // the editor's notice
  run_until_waiting(do_recog);
  EXPECT_EQ(std::string(run_input, 4), "0110");
  EXPECT_DOUBLE_EQ(output_neuron[0].out, 0.25);
  EXPECT_TRUE(menu_entry_at(41, 2, "^Recognize a pattern", menu_colours, hot_letter_colours));
}

}  // namespace
}  // namespace zelk::test
