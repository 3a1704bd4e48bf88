// Cursor and function keys in the menus: their scan codes share numbers with
// letters (Up is 72, 'H'; Ins 82, 'R'; F9 67, 'C'), and must never act as them.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/backprop.h"
#include "script/cmdlang.h"
#include "ui_fixture.h"

namespace zelk::test {
namespace {

class MenuKeysTest : public UiTest {};

TEST_F(MenuKeysTest, ExtendedKeysAreNotHotLetters) {
  const struct {
    const char* name;
    void (*menu)();
    unsigned char scan_code;  // the letter it would pass for
  } cases[] = {
      {"Create, Up", do_create, scan::up},            // H: hidden layer prompt
      {"Create, PgUp", do_create, scan::page_up},     // I: input neurons prompt
      {"Create, End", do_create, scan::end},          // O: output neurons prompt
      {"Create, Down", do_create, scan::down},        // P: pairs prompt
      {"File, Ins", do_file, scan::insert},           // R: run command file
      {"File, Del", do_file, scan::del},              // S: save
      {"Network, Right", network_info, scan::right},  // M: momentum
      {"Recognize, Ins", do_recog, scan::insert},     // R: recognition view
      {"Recognize, End", do_recog, scan::end},        // O: output format
      {"Train, F9", do_train, scan::f9},              // C: clear the pairs
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    keys = &fresh_start();
    main_screen();
    cur_pair_num = 2;
    const std::string before = page_dump();
    keys->push_scan(c.scan_code);
    keys->push(key_code::esc);
    EXPECT_NO_THROW(c.menu());  // a dialog opened by the key would wait for more keys
    EXPECT_EQ(keys->remaining(), 0u);
    EXPECT_EQ(cur_pair_num, 2);
    EXPECT_EQ(page_dump(), before);
  }
}

TEST_F(MenuKeysTest, ExtendedKeysMakeNoChoiceInTheFormatSubmenu) {
  main_screen();
  out_format = out_leave;
  keys->push_scan(scan::f10);     // F10 shares its code with 'D'
  keys->push_scan(scan::insert);  // and Ins with 'R'
  keys->push('b');
  output_format();
  EXPECT_EQ(out_format, out_block_dot);
  EXPECT_EQ(keys->remaining(), 0u);
}

TEST_F(MenuKeysTest, ExtendedKeysDoNotBrowseThePairs) {
  network = {3, 2, 1};
  target_num = 2;
  in_hsize = in_vsize = 2;
  out_hsize = 3;
  out_vsize = 1;
  main_screen();
  keys->push_scan(scan::alt_x);  // Alt-X shares its code with '-'
  run_until_waiting(train_view);
  EXPECT_EQ(cells_text(20, 34, 2), "  I/O Pair #1  ");
}

}  // namespace
}  // namespace zelk::test
