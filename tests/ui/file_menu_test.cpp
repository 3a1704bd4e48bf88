// The File menu: its window, running a command file into the console area,
// and the shell with the page put back exactly.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/command.h"
#include "platform/console.h"
#include "script/cmdlang.h"
#include "ui_fixture.h"

namespace zelk::test {
namespace {

class FileMenuTest : public UiTest {};

TEST_F(FileMenuTest, WindowAndEntriesBelowTheBarEntry) {
  main_screen();
  run_until_waiting(do_file);
  expect_window({0, 1, 19, 7, view_colours});
  EXPECT_TRUE(menu_entry_at(1, 2, " ^Load ", menu_colours, hot_letter_colours));
  EXPECT_TRUE(menu_entry_at(1, 3, " ^Save ", menu_colours, hot_letter_colours));
  EXPECT_TRUE(menu_entry_at(1, 4, " ^Run Command File ", menu_colours, hot_letter_colours));
  EXPECT_TRUE(menu_entry_at(1, 5, " ^Dos Shell ", menu_colours, hot_letter_colours));
  EXPECT_TRUE(menu_entry_at(1, 6, " ^Export C ", menu_colours, hot_letter_colours));
}

// Export C asks the name, writes the C file and its header, and confirms as
// Save does, beside the menu; a name it cannot take is refused in the red
// window.
TEST_F(FileMenuTest, ExportCWritesBothFilesAndConfirmsBesideTheMenu) {
  const temp_folder folder;
  const std::string base = folder.path() + "/n";
  auto file_menu_after = [&](const std::vector<std::string>& typed) {
    keys = &fresh_start();
    main_screen();
    save_message();
    network = {1, 1, 1};
    target_num = 1;
    for (const std::string& k : typed) {
      if (k == "ENTER")
        keys->push(key_code::enter);
      else
        keys->push_text(k.c_str());
    }
    run_until_waiting(do_file);
  };
  file_menu_after({"e"});
  EXPECT_EQ(text_at(3, 39, 3), " Enter the EXPORT C file name:");

  file_menu_after({"e", base, "ENTER"});
  const std::string source = read_file(base + ".c"), header = read_file(base + ".h");
  ASSERT_FALSE(source.empty());
  EXPECT_NE(header.find("void n_recognize(const char *pattern, double outputs[n_OUTPUTS]);"),
            std::string::npos);
  const std::string exported = "Exported " + base + ".c and " + base + ".h, " +
                               std::to_string(source.size() + header.size()) + " bytes.";
  EXPECT_EQ(text_at(22, 78, 3), (" " + exported).substr(0, 57));
  EXPECT_TRUE(menu_entry_at(1, 6, " ^Export C ", menu_colours, hot_letter_colours));

  file_menu_after({"e", folder.path() + "/x.h", "ENTER"});
  EXPECT_NE(page_dump().find("Error in exporting:"), std::string::npos) << page_dump();
  EXPECT_NE(page_dump().find("its own header"), std::string::npos) << page_dump();
}

TEST_F(FileMenuTest, RunCommandFileClosesTheMenuAndPrompts) {
  main_screen();
  keys->push('r');
  run_until_waiting(do_file);
  EXPECT_EQ(page_char(19, 1), 0xCD);  // the main frame again, not the menu's corner
  expect_window({5, 3, 70, 6, prompt_colours, prompt_colours});
  EXPECT_EQ(text_at(6, 69, 4), " Enter command file to run:");
  EXPECT_EQ(text_at(6, 69, 5), " >");
}

TEST_F(FileMenuTest, ScriptOutputStaysInTheConsoleAreaAfterTheMenu) {
  const temp_folder folder;
  const std::string path = folder.path() + "/hello.cmd";
  write_file(path, "WRITELN(\"Hello from the script\")\nWRITE(\"Second line\")\n");
  main_screen();
  keys->push_scan(scan::alt_f);
  keys->push('R');
  keys->push_text(path.c_str());
  keys->push(key_code::enter);
  run_until_waiting(main_key_loop);
  EXPECT_EQ(text_at(1, 78, 2), "Hello from the script");
  EXPECT_EQ(text_at(1, 78, 3), "Second line");
  EXPECT_EQ(wherex(), 12);
  EXPECT_EQ(wherey(), 2);
  // The File menu has not come back.
  EXPECT_EQ(page_char(19, 1), 0xCD);
  EXPECT_EQ(text_at(1, 78, 4), "");
  EXPECT_TRUE(attr_rect(1, 2, 78, 23, view_colours));
}

// A script's training outcome in the Session window wraps between words: an
// epoch-limit line is longer than the window is wide.
TEST_F(FileMenuTest, AScriptsTrainingOutcomeWrapsAtASpace) {
  const temp_folder folder;
  const std::string path = folder.path() + "/t.cmd";
  write_file(path,
             "INPUTNEURON(2)\nOUTPUTNEURON(1)\nNUMBEROFPAIRS(4)\nIOPAIR(00,0)\nIOPAIR(01,1)\n"
             "IOPAIR(10,1)\nIOPAIR(11,0)\nRANDOMSEED(1)\nTRAINME(100)\n");
  main_screen();
  keys->hold_polls(1 << 30);  // no key stops the training
  keys->push_scan(scan::alt_f);
  keys->push('R');
  keys->push_text(path.c_str());
  keys->push(key_code::enter);
  keys->push('Y');  // the reset question
  run_until_waiting(main_key_loop);
  int row = 2;
  while (row < 23 && text_at(1, 78, row).rfind("Epoch limit reached", 0) != 0) ++row;
  ASSERT_LT(row, 23) << "no outcome line";
  const std::string first = text_at(1, 78, row), second = text_at(1, 78, row + 1);
  EXPECT_LT(first.size(), 78u);
  EXPECT_TRUE(
      std::regex_match(first + " " + second,
                       std::regex("Epoch limit reached after 100 epochs \\(400 passes\\) "
                                  "without learning: worst error [0-9.]+ in [0-9.]+ (s|ms|µs)\\.")))
      << first << "|" << second;
  EXPECT_EQ(text_at(1, 78, row + 2).rfind("Trained network: ", 0), 0u) << "no empty row between";
}

// A test set measured from a script of the File menu says so in the Session window.
TEST_F(FileMenuTest, ATestLineOfAScriptIsInTheSessionWindow) {
  const temp_folder folder;
  const std::string set = folder.path() + "/s.test", path = folder.path() + "/t.cmd";
  write_file(set, "01 1\n10 0\n11\t1\n");
  write_file(path, "INPUTNEURON(2)\nOUTPUTNEURON(1)\nTESTFILE(" + set + ")\n");
  main_screen();
  keys->push_scan(scan::alt_f);
  keys->push('R');
  keys->push_text(path.c_str());
  keys->push(key_code::enter);
  run_until_waiting(main_key_loop);
  // Every weight 0: every output is 0.5, 0.4 from either target.
  const std::string line =
      "Test " + set + ": 0 of 3 within 0.1, 2 of 3 right when rounded, worst error 0.4 (line 1).";
  EXPECT_EQ(text_at(1, 78, 2) + text_at(1, 78, 3), line);
  EXPECT_TRUE(attr_rect(1, 2, 78, 23, view_colours));
}

TEST_F(FileMenuTest, EmptyScriptNameGivesTheOpenErrorThenTheMainScreen) {
  main_screen();
  keys->push('r');
  keys->push(key_code::esc);  // ESC in the line editor: the empty name
  run_until_waiting(do_file);
  EXPECT_EQ(text_at(1, 78, 3), " Error opening file:");

  keys->push(key_code::esc);  // ends the error pause
  keys->push('l');            // would be Load if the menu were still open
  run_until_waiting(main_key_loop);
  EXPECT_EQ(page_char(19, 1), 0xCD);
}

TEST_F(FileMenuTest, ShellRunsWithoutTheMenuInterfaceAndThePageComesBack) {
  main_screen();
  cputs("console text");
  run_until_waiting(do_file);
  const text_page with_menu = video;

  keys = &fresh_start();
  main_screen();
  cputs("console text");
  int in_ui_during = -1;
  unsigned char attr_during = 0;
  int calls = 0;
  set_command_runner([&](const std::string& text) {
    ++calls;
    EXPECT_EQ(text, "");  // the interactive shell
    in_ui_during = in_ui;
    attr_during = page_attr(40, 12);
    return 0;
  });
  keys->push('d');
  run_until_waiting(do_file);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(in_ui_during, 0);
  EXPECT_EQ(attr_during, 0x17);  // cleared light grey on blue meanwhile
  EXPECT_EQ(in_ui, 1);
  EXPECT_TRUE(video == with_menu);  // the menu is still open, page as before
  EXPECT_EQ(test::console_window_now(), (test::console_window{1, 1, 80, 25, 0x17}));

  keys->push(key_code::esc);
  do_file();  // a second File menu over the first, closed by ESC
}

// --no-system: a notice instead of the shell, and the menu as it was after Esc.
TEST_F(FileMenuTest, RefusedShellIsANoticeAndNoShell) {
  main_screen();
  run_until_waiting(do_file);
  const text_page with_menu = video;

  keys = &fresh_start();
  set_commands_refused(true);
  main_screen();
  int calls = 0;
  set_command_runner([&](const std::string&) { return ++calls; });
  keys->push('d');
  run_until_waiting(do_file);
  EXPECT_EQ(calls, 0);
  expect_window({3, 3, 60, 7, notice_colours, notice_colours});
  EXPECT_EQ(text_at(4, 59, 4), " The shell is refused: this run does not run programs");
  EXPECT_EQ(text_at(4, 59, 5), " (--no-system).");

  keys = &fresh_start();
  set_commands_refused(true);
  main_screen();
  keys->push('d');
  keys->push(key_code::esc);  // ends the notice: the menu waits again
  run_until_waiting(do_file);
  EXPECT_TRUE(video == with_menu);
  EXPECT_EQ(calls, 0);
  set_command_runner(nullptr);
}

TEST_F(FileMenuTest, EscRestoresPageAndConsoleState) {
  main_screen();
  cputs("abc");
  const text_page before = video;
  keys->push('x');
  keys->push(key_code::esc);
  do_file();
  EXPECT_TRUE(video == before);
  EXPECT_EQ(wherex(), 4);
  EXPECT_EQ(keys->remaining(), 0u);
}

TEST_F(FileMenuTest, SaveAndLoadKeepTheMenuOpen) {
  main_screen();
  network = {1, 1, 1};
  target_num = 1;
  const temp_folder folder;
  const std::string path = folder.path() + "/net.nnw";
  keys->push('s');
  keys->push_text(path.c_str());
  keys->push(key_code::enter);
  run_until_waiting(do_file);
  EXPECT_TRUE(menu_entry_at(1, 2, " ^Load ", menu_colours, hot_letter_colours));
  // 2 inputs, 2 outputs, 2 hidden, 2 pairs of 2 pattern bytes and 2 targets.
  EXPECT_EQ(read_file(path).size(), 16u + 96 * 2 + 16 * 2 + 104 * 2 + 2 * (2 + 16));
}

// The confirmation is read whole beside the open menu, which hides the start
// of its line in the Session window; the next key takes it away, and Esc
// then gives the page with the lines in the Session window.
TEST_F(FileMenuTest, SaveAndLoadConfirmationsAreWholeBesideTheMenuUntilTheNextKey) {
  const temp_folder folder;
  const std::string path = folder.path() + "/n.nnw";
  const std::string saved = "Saved " + path + ", 484 bytes.";
  const std::string loaded = "Loaded " + path + ", 484 bytes.";
  const std::string missing = folder.path() + "/no.nnw";
  // Each run starts afresh and types keys into the File menu.
  auto file_menu_after = [&](const std::vector<std::string>& typed, bool to_the_end = false) {
    keys = &fresh_start();
    main_screen();
    save_message();  // as the main key loop does before its first key
    network = {1, 1, 1};
    target_num = 1;
    for (const std::string& k : typed) {
      if (k == "ENTER")
        keys->push(key_code::enter);
      else if (k == "ESC")
        keys->push(key_code::esc);
      else
        keys->push_text(k.c_str());
    }
    if (to_the_end) {
      do_file();
      load_message();  // as the main key loop does before its next key
    } else
      run_until_waiting(do_file);
  };
  const window_look confirmation{21,
                                 2,
                                 21 + static_cast<int>(saved.size()) + 3,
                                 4,
                                 {colour::white, colour::green},
                                 colours{colour::white, colour::green}};

  file_menu_after({"s", path, "ENTER"});
  expect_window(confirmation);
  EXPECT_EQ(text_at(22, confirmation.x2 - 1, 3), " " + saved);
  EXPECT_TRUE(menu_entry_at(1, 2, " ^Load ", menu_colours, hot_letter_colours));

  // The next key takes the Save line away; Load's own line follows.
  file_menu_after({"s", path, "ENTER", "l", path, "ENTER"});
  EXPECT_EQ(text_at(22, confirmation.x2, 3), " " + loaded);

  // A refused load confirms nothing: only the tail of the Session window's
  // line shows beside the menu.
  file_menu_after({"s", path, "ENTER", "l", missing, "ENTER", "ESC"});
  EXPECT_EQ(page_char(21, 2), ' ') << "no confirmation window";
  EXPECT_EQ(text_at(22, 78, 2), saved.substr(21));  // past the menu and its shadow

  file_menu_after({"s", path, "ENTER", "l", path, "ENTER", "ESC"}, true);
  EXPECT_EQ(text_at(1, 78, 2), saved);
  EXPECT_EQ(text_at(1, 78, 3), loaded);
}

}  // namespace
}  // namespace zelk::test
