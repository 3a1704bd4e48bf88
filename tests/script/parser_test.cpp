// The line parser: parameter splitting, keyword lookup, the balance check,
// space removal and the text writer's escapes.
#include <cstring>
#include <vector>

#include "platform/page.h"
#include "script_fixture.h"

namespace zelk::test {
namespace {

// The tests call the parser's steps one at a time on single script lines: splitting parameters,
// finding the keyword, checking balance, removing spaces and writing text with escapes. Results
// come back mostly through shared globals: do_params fills the params table, sets actual_params to
// the highest filled index, or -1 for none, and reports overruns in params_fault. The tables of
// cases therefore put known values into those globals, or clear the captured output, before a
// call.
struct params_case {
  const char* line;
  std::vector<std::string> expected;  // actual_params is expected.size() - 1
};

class ParamsTest : public ScriptTest {};

TEST_F(ParamsTest, SplitsParametersAsTheLanguageDefines) {
  // A missing list and an empty one differ: WRITE yields no parameter and an index of -1, while
  // WRITELN() yields one empty parameter and an index of 0.
  const params_case cases[] = {
      {"WRITE(abc)\n", {"abc"}},
      {"WRITE\n", {}},
      {"WRITELN()\n", {""}},
      {"INMATRIXSIZE(5,7)\n", {"5", "7"}},
      {"WRITE(a,)\n", {"a", ""}},
      {"WRITE(a,b\n", {"a"}},                      // no delimiter: the last one is dropped
      {"WRITE(\"a,b (c)\")\n", {"a,b (c)"}},       // quotes hold commas and parentheses
      {"WRITE(a,b)\n", {"a", "b"}},                // without quotes the comma ends it
      {"WRITE(say\"\"hi\"\")\n", {"say\"hi\""}},   // two adjacent quotes: one literal quote
      {"WRITE(\\\"a,b\\\")\n", {"\\a,b\\"}},       // a backslash does not protect a quote
      {"IFINPUT(Y,WRITELN(\"x,y\"),GOTO(END))\n",  // inner quotes and commas stay
       {"Y", "WRITELN(\"x,y\")", "GOTO(END)"}},
      {"WRITE(a)(b)\n", {"a", "(b"}},  // text after the list is parsed on
      {"WRITE(\"(\")\n", {}},          // the quoted '(' keeps the level up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // No case here has more than three parameters, so the leftover in slot 5 must be gone after
    // the call; otherwise an old line's text could pass for a parameter.
    std::strcpy(params[5], "stale");
    actual_params = -1;
    do_params(c.line);
    EXPECT_EQ(params_fault, param_fault::none);
    // The size becomes an int before 1 is taken off, so an empty list gives -1 rather than a
    // wrapped unsigned value.
    ASSERT_EQ(actual_params, static_cast<int>(c.expected.size()) - 1);
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(params[i], c.expected[i]);
    for (std::size_t i = c.expected.size(); i < param_count; ++i) EXPECT_STREQ(params[i], "");
  }
}

// The table takes ten parameters of up to 99 characters. One more of either sets a fault, so the
// caller can refuse the line instead of running it with shortened text.
TEST_F(ParamsTest, TableLimitsAreFaultsNotCuts) {
  std::string ten = "W(1,2,3,4,5,6,7,8,9,10)\n";
  std::string eleven = "W(1,2,3,4,5,6,7,8,9,10,11)\n";
  std::string x99(99, 'x'), x100(100, 'x');
  struct {
    std::string line;
    param_fault fault;
  } cases[] = {
      {ten, param_fault::none},
      {eleven, param_fault::too_many},
      {"W(" + x99 + ")\n", param_fault::none},
      {"W(\"" + x99 + "\")\n", param_fault::none},  // the quotes are not part of it
      {"W(" + x100 + ")\n", param_fault::too_long},
      {"W(a," + x100 + ",b)\n", param_fault::too_long},
      {"W(a)" + x100 + "\n", param_fault::none},  // never delimited, so never stored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    actual_params = -1;
    do_params(c.line.c_str());
    EXPECT_EQ(params_fault, c.fault);
    // This holds after a fault too: each slot must still end inside its own row.
    for (const auto& p : params) EXPECT_LT(std::strlen(p), static_cast<std::size_t>(param_size));
  }
  // actual_params is not reset before this call, so the 9 also shows that do_params starts its own
  // count.
  do_params(ten.c_str());
  EXPECT_EQ(actual_params, 9);
  EXPECT_STREQ(params[9], "10");
  do_params(("W(" + x99 + ")\n").c_str());
  EXPECT_EQ(params[0], x99);
}

// WRITELN has to precede WRITE in the table, or WRITE would match first. WRITEL falls through to
// WRITE, and RANDOM matches nothing because it is shorter than RANDOMSEED.
TEST_F(ParamsTest, KeywordIsTheFirstTablePrefix) {
  struct {
    const char* line;
    int cmd;
  } cases[] = {
      {"WRITELN(x)\n", cmd_writeln},
      {"WRITEL(x)\n", cmd_write},
      {"writeln(x)\n", cmd_writeln},
      {"TRAINMENOW\n", cmd_trainme},
      {"WRITEX(y)\n", cmd_write},
      {"OUTPUTNEURON(2)\n", cmd_outputneuron},
      {"Output(round)\n", cmd_output},
      {"GOTO", cmd_goto},
      {"IfInput(Y,NULL)\n", cmd_ifinput},
      {"RANDOMSEED(3)\n", cmd_randomseed},
      {"RANDOM(3)\n", -1},
      {"WRIT\n", -1},
      {"\n", -1},
      {"", -1},
      {"\tWRITE(x)\n", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(parse(c.line), c.cmd);
  }
  // Matching ignores case, but must not fold the caller's buffer, since parameter text such as
  // MiXed is still needed as typed.
  char lower[] = "writeln(MiXed)\n";
  parse(lower);
  EXPECT_STREQ(lower, "writeln(MiXed)\n");  // the line itself keeps its case
}

// A comparison over zero characters succeeds for any line, so an unfilled length must count as no
// match.
TEST_F(ParamsTest, NoKeywordMatchesBeforeTheLengthsAreFilled) {
  std::memset(cmd_len, 0, sizeof cmd_len);
  EXPECT_EQ(parse("WRITE(x)\n"), -1);
}

// Only totals matter. A quoted parenthesis counts like any other, so WRITE("(") has two opening
// and one closing and is unbalanced, while WRITE)x( passes because order is not checked.
TEST_F(ParamsTest, BalanceCountsParenthesesAndQuotesOnly) {
  struct {
    const char* line;
    int unbalanced;
  } cases[] = {
      {"WRITE(x)\n", 0},   {"WRITE(\"(\")\n", 1}, {"WRITE(\"()\")\n", 0}, {"WRITE)x(\n", 0},
      {"WRITE(\"x)\n", 1}, {"WRITE((x)\n", 1},    {"WRITE\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(balance_check(c.line), c.unbalanced);
  }
}

TEST_F(ParamsTest, SpacesGoOutsideQuotesOnly) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"WRITE ( \"a  b\" ) \n", "WRITE(\"a  b\")\n"},
      {"   ;comment here\n", ";commenthere\n"},
      {"WRITE LN(x)\n", "WRITELN(x)\n"},
      {"\tWRITE (x)\n", "\tWRITE(x)\n"},  // tabs stay
      {"   \n", "\n"},
  };
  for (const auto& c : cases) {
    // remove_spaces edits in place, so each literal is first copied into a writable buffer.
    char buf[line_size];
    std::strcpy(buf, c.in);
    remove_spaces(buf);
    EXPECT_STREQ(buf, c.out);
  }
  char s[] = "abc";
  // The index counts from 0, and removing the last character must move the terminator too.
  delete_char(s, 1);
  EXPECT_STREQ(s, "ac");
  delete_char(s, 1);
  EXPECT_STREQ(s, "a");
}

// The backslashes are doubled for C++, so the writer sees one. An unknown or upper-case escape
// vanishes with its letter, a lone backslash at the end is dropped, and \n becomes CR and LF.
TEST_F(ParamsTest, TextWriterEscapes) {
  struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"plain 100%", "plain 100%"},
      {"a\\\"b", "a\"b"},
      {"a\\\\b", "a\\b"},
      {"\\a", "\a"},
      {"\\b", "\b"},
      {"x\\ny", "x\r\ny"},
      {"\\r", "\r"},
      {"\\t", "\t"},
      {"\\x\\N\\A", ""},
      {"end\\", "end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    out.clear();
    crt_out(c.text);
    EXPECT_EQ(out, c.written);
  }
}

TEST_F(ParamsTest, TextWriterMovesTheCursorOnThePage) {
  // The backspace only moves the cursor back to column 1, where c overwrites b. The tab then fills
  // column 2, tail takes columns 3 to 6, and the newline puts next at the start of row 1.
  crt_out("ab\\bc\\ttail\\nnext");
  EXPECT_EQ(cells_text(0, 1, 0), "ac");
  EXPECT_EQ(page_char(2, 0), '\t');  // a tab is an ordinary cell
  EXPECT_EQ(cells_text(3, 6, 0), "tail");
  EXPECT_EQ(cells_text(0, 3, 1), "next");
}

}  // namespace
}  // namespace zelk::test
