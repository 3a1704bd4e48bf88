// Work since the last Load or Save: what marks the network as changed, and
// the questions that name the change before it could be lost.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/backprop.h"
#include "script/cmdlang.h"
#include "ui_fixture.h"

namespace zelk::test {
namespace {

class UnsavedChangesTest : public UiTest {
 protected:
  // The network of four inputs on 2x2 and one output, with one pair.
  static void small_network() {
    network = {3, 0, 1};
    target_num = 0;
    in_hsize = in_vsize = 2;
    out_hsize = out_vsize = 1;
    assign_weights(3);  // hidden neurons that differ: no warning before training
  }
};

TEST_F(UnsavedChangesTest, WhatMarksTheNetworkAsChanged) {
  const struct {
    const char* what;
    const char* keys;  // typed into the routine, which runs until they end
    std::function<void()> routine;
    bool changed;
  } cases[] = {
      {"Create count", "I4\r", do_create, true},
      {"Create count, ESC", "I4\x1b", do_create, false},
      {"Create grid", "N2\r2\r", do_create, true},
      {"Create grid, ESC", "N2\r\x1b", do_create, false},
      // The learning settings and the entry counter are not in the network
      // file: changing them changes nothing a Save would keep.
      {"Network setting", "L.5\r", network_info, false},
      {"Network setting, ESC", "L.5\x1b", network_info, false},
      {"Train, pair entry", "E\r\r\r\r", do_train, true},
      {"Train, ESC at the first prompt", "E\x1b\r", do_train, false},
      {"Train, Clear", "Cy\r", do_train, false},
      {"Train, ESC at the reset question", "T\x1b", do_train, false},
      {"Train, View", "V\x1b", do_train, false},
      {"Train, Train", "TN\r", do_train, true},
      {"Menus opened and closed", "\x1b", do_create, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    keys = &fresh_start();
    small_network();
    margin = 1.0;  // training ends after its first epoch
    main_screen();
    keys->push_text(c.keys);
    keys->hold_polls(1'000'000);
    try {
      c.routine();
    } catch (const keys_exhausted&) {
    }
    EXPECT_EQ(network_changed, c.changed);
  }
}

TEST_F(UnsavedChangesTest, ScriptCommandsThatChangeTheNetworkMarkIt) {
  const struct {
    const char* line;
    bool changed;
  } cases[] = {
      {"INPUTNEURON(4)", true},   {"OUTPUTNEURON(2)", true},   {"INMIDLAYER(3)", true},
      {"NUMBEROFPAIRS(2)", true}, {"INMATRIXSIZE(2,2)", true}, {"OUTMATRIXSIZE(1,2)", true},
      {"LEARNRATE(0.5)", false},  {"MOMENTUM(0.5)", false},    {"ALLOWERROR(0.2)", false},
      {"IOPAIR(1010,1)", true},   {"WRITELN(hello)", false},   {"NETFACTS", false},
      {"OUTPUT(ROUND)", false},   {"RANDOMSEED(3)", false},
  };
  const temp_folder folder;
  const std::string script = folder.path() + "/one.zlk";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    keys = &fresh_start();
    small_network();
    keys->push(key_code::enter);  // for NETFACTS's wait
    write_file(script, std::string(c.line) + "\n");
    EXPECT_NO_THROW(execute_cmd_file(script.c_str()));
    EXPECT_EQ(network_changed, c.changed);
  }
}

TEST_F(UnsavedChangesTest, ExitQuestionNamesTheChange) {
  main_screen();
  network_changed = true;
  run_until_waiting(sure_exit);
  expect_window({14, 10, 70, 13, {colour::yellow, colour::black}});
  EXPECT_EQ(text_at(15, 69, 11), " The network has changed since it was last saved.");
  EXPECT_EQ(text_at(15, 69, 12), " Are you sure you want to exit? [y/n]:");
  EXPECT_TRUE(attr_rect(15, 11, 63, 11, {colour::yellow, colour::black}));
  EXPECT_TRUE(attr_rect(15, 12, 53, 12, {colour::yellow, colour::black}));

  for (const unsigned char key : {'n', 'y'}) {
    keys = &fresh_start();
    main_screen();
    network_changed = true;
    const text_page before = video;
    keys->push(key);
    EXPECT_EQ(sure_exit(), key == 'y' ? 1 : 0);
    EXPECT_TRUE(video == before);
  }
}

// Training in the menus and then X: the question says that the trained
// network has not been saved.
TEST_F(UnsavedChangesTest, ExitAfterTrainingNamesTheChange) {
  small_network();
  margin = 1.0;
  main_screen();
  keys->push_scan(scan::alt_t);
  keys->push_text("TN\r");
  keys->push_scan(scan::alt_x);
  keys->hold_polls(1'000'000);
  run_until_waiting(main_key_loop);
  EXPECT_EQ(text_at(15, 69, 11), " The network has changed since it was last saved.");
}

TEST_F(UnsavedChangesTest, RunCommandFileAsksFirstWhenTheNetworkHasChanged) {
  main_screen();
  network_changed = true;
  keys->push('r');
  run_until_waiting(do_file);
  EXPECT_EQ(text_at(15, 69, 11), " The network has changed since it was last saved.");
  EXPECT_EQ(text_at(15, 69, 12), " Run a command file anyway? [y/n]:");

  // N: the File menu is still open, and no script name is asked for.
  keys = &fresh_start();
  main_screen();
  network_changed = true;
  keys->push_text("rn");
  run_until_waiting(do_file);
  EXPECT_TRUE(menu_entry_at(1, 4, " ^Run Command File ", menu_colours, hot_letter_colours));
  EXPECT_EQ(page_dump().find("Enter command file to run:"), std::string::npos);

  // Y: the name is asked for.
  keys = &fresh_start();
  main_screen();
  network_changed = true;
  keys->push_text("ry");
  run_until_waiting(do_file);
  EXPECT_EQ(text_at(6, 69, 4), " Enter command file to run:");

  // Unchanged: no question.
  keys = &fresh_start();
  main_screen();
  keys->push('r');
  run_until_waiting(do_file);
  EXPECT_EQ(text_at(6, 69, 4), " Enter command file to run:");
}

}  // namespace
}  // namespace zelk::test
