// What F1 shows in each place: the keys there and what the entries do.
#include "ui/help_pages.h"

namespace zelk {
namespace {

// A nullptr ends this list and the ones below, so new lines go before it; an empty string is a
// blank row, not the end. The letters must match choice_for_letter and choice_for_scan, which map
// a plain letter and its Alt form to the same menu. X goes through yes_to, where N or Esc returns
// to the main screen.
const char* const main_lines[] = {
    "A menu opens with its letter, or Alt and the letter;",
    "F10 opens the File menu.",
    "",
    "  F  File       load or save a network, run a script",
    "  C  Create     numbers of neurons and pairs, the grids",
    "  N  Network    learning rate, momentum, allowable error",
    "  S  Show       the diagram; S there saves a weight picture",
    "  T  Train      draw the training pairs, train on them",
    "  R  Recognize  draw a pattern and see the outputs",
    "  X  eXit       leave the program (answer Y)",
    "",
    "In a menu its highlighted letter chooses an entry, F1",
    "explains the entries and Esc closes the menu.",
    "",
    "A first session: C to set the sizes, T then E to draw the",
    "pairs and T to train, R then R to recognise, F then S to",
    "save, X to leave.",
    nullptr,
};

const char* const file_lines[] = {
    "  L  Load              read a network file (asks its name)",
    "  S  Save              write the network and its pairs",
    "  R  Run Command File  run a script; its output stays in",
    "                       the Session window",
    "  D  Dos Shell         a shell; type exit to come back",
    "  E  Export C          write the network as a C file and",
    "                       its header (asks the name)",
    "",
    "Esc closes the menu.",
    nullptr,
};

// The ranges are plain text, while ask_count checks against max_inputs, max_outputs, max_hidden
// and max_pairs; change a limit and its line here together. For the grids, ask_matrix compares the
// product with the neuron count: with 12 inputs, 4 x 3 passes, but 5 x 3 gives 15 and is asked
// again.
const char* const create_lines[] = {
    "  I  Input Neurons    how many input neurons (1..150)",
    "  O  Output Neurons   how many output neurons (1..20)",
    "  H  Hidden Layer     how many hidden neurons (1..10)",
    "  P  Pair Number      how many training pairs (1..100)",
    "  N  iNput Matrix     the grid of an input pattern:",
    "                      columns x rows = input neurons",
    "  U  oUtput Matrix    the grid of an output pattern:",
    "                      columns x rows = output neurons",
    "",
    "Type a number and Enter; Esc keeps the old value.",
    "A grid has at most 76 columns and 18 rows.",
    "Esc closes the menu.",
    nullptr,
};

const char* const network_lines[] = {
    "  L  Learning Rate  how large each weight change is",
    "                    (.1 slow and steady .. .9 fast)",
    "  M  Momentum       the share of the last change added",
    "                    to the next one (0 .. 1)",
    "  E  Error range    how close each output must come to",
    "                    its target for a pair to be learned",
    "",
    "Each entry explains its value and asks for it: type the",
    "number and Enter; an empty line or Esc keeps the old",
    "value. Rate and error are 0 or more, momentum 0 to 1.",
    "Esc closes the menu.",
    nullptr,
};

// Esc has a different effect in training, in pair entry and in the menu itself, so each is
// described at its own place.
const char* const train_lines[] = {
    "  E  Enter I/O Pair(s)  draw the pairs not yet entered:",
    "                        an INPUT and an OUTPUT pattern each",
    "  V  View I/O Pair(s)   browse the pairs with + and -",
    "  T  Train I/O Pair(s)  train until every pair is learned;",
    "                        Esc stops the training",
    "  C  Clear All I/O Pair(s)  start entering again at pair 1",
    "",
    "On the grid the arrow keys move, Space turns a cell ON or",
    "OFF and Enter ends the drawing; Esc ends pair entry,",
    "keeping the pairs completed. After training the menu",
    "closes; the outcome stays in the Session window.",
    "Esc closes the menu.",
    nullptr,
};

const char* const recognize_lines[] = {
    "  R  Recognize a pattern  draw a pattern on the grid;",
    "                          Enter shows the output neurons",
    "  O  Output format        how the outputs are shown",
    "",
    "The grid starts with the pattern drawn last; F1 there",
    "lists its keys. Enter or Esc closes the outputs.",
    "Esc closes the menu.",
    nullptr,
};

// An output of 0.73 reads 1 under R and 0.7300 under D; 0.4999 reads 0 under R.
const char* const format_lines[] = {
    "  R  Round          each output as 1 (0.5 or more) or 0",
    "  D  Don't round    each output as a value, four decimals",
    "  B  Block and Dot  ON outputs as blocks, OFF as dots",
    "",
    "The current format is marked; choose one of the three.",
    nullptr,
};

}  // namespace

// The extern declarations in help_pages.h give these constants external linkage. Without that
// include, a const at namespace scope would stay local to this file and the menus would not link.
const help_page main_help{" Help: the main screen ", main_lines};
const help_page file_help{" Help: File ", file_lines};
const help_page create_help{" Help: Create ", create_lines};
const help_page network_help{" Help: Network ", network_lines};
const help_page train_help{" Help: Train ", train_lines};
const help_page recognize_help{" Help: Recognize ", recognize_lines};
const help_page format_help{" Help: Output format ", format_lines};

}  // namespace zelk
