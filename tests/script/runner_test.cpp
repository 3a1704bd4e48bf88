// Running a script file: the line rules, the start-of-run resets, the simple
// commands and the refusals of values the model cannot hold.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/failures.h"
#include "platform/page.h"
#include "script/script_file.h"
#include "script_fixture.h"
#include "ui/nnmaind.h"

namespace zelk::test {
namespace {

class RunnerTest : public ScriptTest {};

TEST_F(RunnerTest, EmptyFileRunsNothing) {
  EXPECT_EQ(run(""), 0);
  EXPECT_EQ(out, "");
}

// A missing file, a folder, a FIFO (refused at once: no waiting for a
// writer), a device that never ends and a file over the size bound: each is
// refused with the reason, on the screen and in the report.
TEST_F(RunnerTest, FileThatCannotBeReadIsReportedWithTheReasonAndPaused) {
  const std::string fifo = dir + "/fifo.zlk";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = dir + "/big.zlk";
  write_file(big, std::string(script_file::max_bytes + 1, '\n'));
  struct {
    std::string name, reason;
  } cases[] = {
      {dir + "/nothing.zlk", "No such file or directory"},
      {dir, "Is a directory"},
      {fifo, "Not a regular file"},
      {"/dev/zero", "Not a regular file"},
      {big, "Larger than 16 MiB"},
  };
  alarm(10);  // a regression would block in open() or read for ever; end the test instead
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    out.clear();
    reset_failures();
    keys->push(' ');
    escapes(1);
    set_failure_reports(failure_reports_to::nowhere);
    EXPECT_EQ(execute_cmd_file(c.name.c_str()), 1);
    EXPECT_TRUE(printed("\r\n Error opening file: " + c.name + "\r\n " + c.reason)) << out;
    ASSERT_EQ(failure_reports().size(), 1u);
    EXPECT_EQ(failure_reports()[0],
              "zelk: " + c.name + ": Error opening file: " + c.name + " (" + c.reason + ")");
    EXPECT_EQ(keys->remaining(), 0u);
  }
  alarm(0);
}

// A byte-order mark is no part of the first line.
TEST_F(RunnerTest, ByteOrderMarkIsSkipped) {
  EXPECT_EQ(run("\xEF\xBB\xBFWRITE(a)\nWRITE(b)\n"), 0);
  EXPECT_EQ(out, "ab");
}

TEST_F(RunnerTest, LineRules) {
  // Blank, comment and label lines are skipped silently; the last line is
  // carried out also without a line end, and is a label when it ends in ':'.
  EXPECT_EQ(run("\n\nWRITE(a)\n   ; a comment\n;WRITE(no)\nSTART:\nany thing:\n\n"
                "WRITE(b)\nWRITE(last)"),
            0);
  EXPECT_EQ(out, "ablast");
  out.clear();
  EXPECT_EQ(run("WRITE(a)\nEND:"), 0);
  EXPECT_EQ(out, "a");
}

TEST_F(RunnerTest, UnknownAndUnbalancedLinesPauseAndTheScriptGoesOn) {
  struct {
    const char* bad_line;
    const char* message;
  } cases[] = {
      {"   \n", "\n\r Unrecognized command:\r\n\n"},  // spaces only: a bare line end
      {"\tWRITE(x)\n", "\n\r Unrecognized command:\r\n\tWRITE(x)\n"},
      {"FOO(1)\n", "\n\r Unrecognized command:\r\nFOO(1)\n"},
      {"WRITE(\"(\")\n", "\n\r Parenthesis or double quotes unbalanced in line:\n\rWRITE(\"(\")\n"},
      {"WRITE(\"x)\n", "\n\r Parenthesis or double quotes unbalanced in line:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bad_line);
    out.clear();
    keys->push(key_code::enter);  // the pause takes only Esc
    escapes(1);
    EXPECT_EQ(run(std::string("WRITE(before)\n") + c.bad_line + "WRITE(after)\n"),
              status_commands_failed);
    EXPECT_TRUE(printed(c.message)) << out;
    EXPECT_TRUE(printed("after"));
    EXPECT_EQ(keys->remaining(), 0u);
  }
  keys->push(key_code::esc);
  run("WRITE(\"()\")\n");  // an empty pair inside quotes is balanced
  EXPECT_EQ(out.substr(out.size() - 2), "()");
  EXPECT_EQ(keys->remaining(), 1u);
}

// A comment padded past the line limit must not end in a command that runs:
// the line is refused whole, reported with its number, and the script goes on.
TEST_F(RunnerTest, LinesLongerThan199CharactersAreRefusedWhole) {
  std::vector<std::string> ran;
  set_command_runner([&](const std::string& text) {
    ran.push_back(text);
    return 0;
  });
  const std::string comment = "; This script trains the XOR network.";
  const std::string hidden =
      comment + std::string(199 - comment.size(), ' ') + "SYSTEM(\"echo ran > proof\")\n";
  const std::string longest = "WRITE(y)" + std::string(191, ' ');  // 199 characters
  ASSERT_EQ(longest.size(), 199u);
  escapes(2);
  EXPECT_EQ(run("WRITE(a)\n" + hidden + longest + "\nWRITE(b)" + std::string(200, ' ') +
                "\nWRITE(c)\n" + longest),
            status_commands_failed);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(failure_count(), 2);
  EXPECT_TRUE(printed("\r\n Line 2 is longer than 199 characters; none of it was run."));
  EXPECT_TRUE(printed("\r\n Line 4 is longer than 199 characters; none of it was run."));
  EXPECT_FALSE(printed("b"));
  // A line of exactly 199 characters runs, with its line end and as the last line.
  EXPECT_EQ(out.substr(0, 1), "a");
  EXPECT_EQ(out.substr(out.size() - 2), "cy");
  EXPECT_EQ(std::count(out.begin(), out.end(), 'y'), 2);
  EXPECT_EQ(keys->remaining(), 0u);
}

// GOTO finds its label past a line too long to read, and a label line of the
// longest length is a label.
TEST_F(RunnerTest, GotoReadsPastLongLinesAndLongestLabelsAreLabels) {
  const std::string long_label = std::string(198, 'L') + ":";
  EXPECT_EQ(run("GOTO(THERE)\nWRITE(no)\n" + std::string(300, ';') + "\nTHERE:\nWRITE(yes)\n" +
                long_label + "\nWRITE(end)\n"),
            0);
  EXPECT_EQ(out, "yesend");
}

TEST_F(RunnerTest, CarriageReturnsAndCtrlZ) {
  EXPECT_EQ(run("WRITE(a)\r\nWRITE(b)\r\n\x1aWRITE(c)\r\n"), 0);
  EXPECT_EQ(out, "ab");
}

TEST_F(RunnerTest, WriteAndWriteln) {
  struct {
    const char* script;
    const char* written;
  } cases[] = {
      {"WRITELN\n", "\r\n"},
      {"WRITELN()\n", "\r\n"},
      {"WRITELN(Hi There)\n", "HiThere\r\n"},
      {"writeln(\"Hi There\")\n", "Hi There\r\n"},
      {"WRITE\n", ""},
      {"WRITE(one,two)\n", "one"},
      {"WRITE(\"one,two\")\n", "one,two"},
      {"WRITEL(x)\n", "x"},
      {"WRITE(\"\\\\\")\n", "\\"},
      {"WRITE(\\\"quoted\\\")\n", "uoted"},  // \q writes nothing, nor a last backslash
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    out.clear();
    EXPECT_EQ(run(c.script), 0);
    EXPECT_EQ(out, c.written);
  }
}

TEST_F(RunnerTest, SettingCommands) {
  EXPECT_EQ(run("INPUTNEURON(150)\nOUTPUTNEURON(20)\nINMIDLAYER(10)\nNUMBEROFPAIRS(100)\n"
                "INMATRIXSIZE(5,7)\nOUTMATRIXSIZE(2,1)\nLEARNRATE(0.5)\nMOMENTUM(.9)\n"
                "ALLOWERROR(0.)\n"),
            0);
  EXPECT_EQ(network.input, 149);
  EXPECT_EQ(network.output, 19);
  EXPECT_EQ(network.in_mid_layer, 9);
  EXPECT_EQ(target_num, 99);
  EXPECT_EQ(in_hsize, 5);
  EXPECT_EQ(in_vsize, 7);
  EXPECT_EQ(out_hsize, 2);
  EXPECT_EQ(out_vsize, 1);
  EXPECT_DOUBLE_EQ(train_rate, 0.5);
  EXPECT_DOUBLE_EQ(momentum, 0.9);
  EXPECT_DOUBLE_EQ(margin, 0.0);
  EXPECT_EQ(out, "");

  run("INPUTNEURON(1)\nINMATRIXSIZE(99999999999,-99999999999)\n");
  EXPECT_EQ(network.input, 0);
  EXPECT_EQ(in_hsize, 32767);  // grid sizes are held in 16 bits
  EXPECT_EQ(in_vsize, -32768);
}

TEST_F(RunnerTest, CountsOutsideTheModelAreRefused) {
  struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"INPUTNEURON(0)\n", "\r\n INPUTNEURON(0): the count must be 1..150."},
      {"INPUTNEURON(151)\n", "\r\n INPUTNEURON(151): the count must be 1..150."},
      {"INPUTNEURON\n", "\r\n INPUTNEURON(): not a number."},
      {"INPUTNEURON(abc)\n", "\r\n INPUTNEURON(abc): not a number."},
      {"INPUTNEURON(-3)\n", "\r\n INPUTNEURON(-3): the count must be 1..150."},
      {"OUTPUTNEURON(21)\n", "\r\n OUTPUTNEURON(21): the count must be 1..20."},
      {"INMIDLAYER(11)\n", "\r\n INMIDLAYER(11): the count must be 1..10."},
      {"NUMBEROFPAIRS(101)\n", "\r\n NUMBEROFPAIRS(101): the count must be 1..100."},
      {"NUMBEROFPAIRS(0)\n", "\r\n NUMBEROFPAIRS(0): the count must be 1..100."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    out.clear();
    network = {3, 3, 3};
    target_num = 3;
    escapes(1);
    EXPECT_EQ(run(c.line), status_commands_failed);
    EXPECT_TRUE(printed(c.message)) << out;
    EXPECT_EQ(keys->remaining(), 0u);
    EXPECT_EQ(network.input, 3);
    EXPECT_EQ(network.output, 3);
    EXPECT_EQ(network.in_mid_layer, 3);
    EXPECT_EQ(target_num, 3);
  }
}

TEST_F(RunnerTest, LinesBeyondTheParameterTableAreRefusedWhole) {
  std::string x100(100, 'x');
  struct {
    std::string line;
    std::string message;
  } cases[] = {
      {"WRITE(1,2,3,4,5,6,7,8,9,10,11)\n",
       "\r\n More than 10 parameters in line:\r\nWRITE(1,2,3,4,5,6,7,8,9,10,11)\n"},
      {"WRITE(" + x100 + ")\n",
       "\r\n A parameter is longer than 99 characters in line:\r\nWRITE(" + x100 + ")\n"},
      {"INPUTNEURON(" + std::string(98, '0') + "12)\n", "longer than 99 characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    out.clear();
    escapes(1);
    network.input = 5;
    EXPECT_EQ(run(c.line), status_commands_failed);
    EXPECT_TRUE(printed(c.message)) << out;
    EXPECT_EQ(out.find("\r\n "), 0u);  // nothing of the line was carried out first
    EXPECT_EQ(network.input, 5);
    EXPECT_EQ(keys->remaining(), 0u);
  }
}

TEST_F(RunnerTest, EachRunStartsItsCountsAfresh) {
  msg_index = 4;
  cur_pair_num = 7;
  in_hsize = in_vsize = out_hsize = out_vsize = 3;
  network = {9, 4, 2};
  target_num = 5;
  EXPECT_EQ(run("WRITE(x)\n"), 0);
  EXPECT_EQ(msg_index, 0);
  EXPECT_EQ(cur_pair_num, 0);
  EXPECT_EQ(in_hsize + in_vsize + out_hsize + out_vsize, 0);
  EXPECT_EQ(network.input, 9);  // layer sizes and the pair count stay
  EXPECT_EQ(target_num, 5);
}

TEST_F(RunnerTest, ColoursAndClearing) {
  run("TEXTCOLOR(14)\nTEXTBACKGROUND(1)\nWRITE(x)\n");
  EXPECT_EQ(page_char(0, 0), 'x');
  EXPECT_EQ(page_attr(0, 0), 0x1E);
  run("TEXTBACKGROUND(4)\nCLEARSCREEN\nWRITE(y)\n");
  EXPECT_EQ(page_char(0, 0), 'y');
  EXPECT_TRUE(attr_rect(1, 0, 79, 24, {colour::yellow, colour::red}));
  EXPECT_EQ(row_text(1), std::string(80, ' '));
}

TEST_F(RunnerTest, MessageAreaIsRecordedAfterCommandsInTheInterface) {
  window(2, 3, 79, 24);
  in_ui = 1;
  run("WRITE(hi)\n");
  EXPECT_EQ(message_buffer[0], 'h');
  EXPECT_EQ(message_buffer[2], 'i');
  EXPECT_EQ(mess_oldx, 3);
  EXPECT_EQ(mess_oldy, 1);
}

}  // namespace
}  // namespace zelk::test
