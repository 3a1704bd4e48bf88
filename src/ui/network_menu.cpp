// The Network menu: the three learning parameters, each changed in a window
// that explains it first.
#include <cstdio>
#include <cstdlib>

#include "engine/backprop.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "screen/input.h"
#include "screen/screen.h"
#include "script/number_params.h"
#include "ui/help_pages.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

constexpr int settings_width = 30;  // the interior of the settings windows

const char network_menu[3][40] = {" ^Learning Rate ", " ^Momentum", " ^Error range"};

const char* const rate_help[] = {
    " Learning Rate\r\n\n",
    "   This is normally set from .1 to .9,\n\r",
    "   with .1 being the slowest (but most consistent)\n\r",
    "   and .9 being the fastest (but most erratic)\n\r",
    "   way for the network to learn.\n\r\n",
    nullptr,
};

const char* const momentum_help[] = {
    " Weight Change Momentum\n\n\r",
    "   When weights are being adjusted during\n\r",
    "   learning, a momentum term is added to the\n\r",
    "   final change, which is simply a certain\n\r",
    "   percentage of the previous change.\r\n",
    "   This 'smooths' out the changes and helps\n\r",
    "   in avoiding false error minimums.\n\r",
    "   (0 = 0% .. 1 = 100 %)\n\r",
    "   Practically speaking, 0 (zero) momentum works fine.\n\r\n",
    nullptr,
};

const char* const error_help[] = {
    " Allowable Error\n\n\r",
    "   This tells the network how close it must\n\r",
    "   come to a desired given output pattern\n\r",
    "   during the training process before it can\n\r",
    "   be considered to 'know' the pattern.\n\r",
    "   (e.g. if this is set to .1, then for a given\n\r",
    "    output of .9, the network must come to .8 or\n\r",
    "    higher, since .9 - .1 = .8).\r\n\n",
    nullptr,
};

struct setting {
  int top;  // top row of the help window
  const char* const* help;
  const char* prompt;
  double* value;
};

// Explains the parameter, reads its new value and stores the decimal number it
// starts with (0 for anything else, as in a script).
void change_setting(const setting& s) {
  make_window(10, s.top, 70, s.top + 15, prompt_fore, prompt_back, prompt_fore, prompt_back,
              bufferz);
  for (const char* const* piece = s.help; *piece; ++piece) cputs(*piece);
  cputs(s.prompt);
  char text[6];
  input(text, 5);
  *s.value = decimal_number(text);
  close_window(bufferz);
}

}  // namespace

// Each line fills the 30 columns of the windows that show it: a shorter
// value leaves nothing of a longer one behind, and a longer one is cut.
void settings_lines(int x) {
  const struct {
    int row;
    const char* format;
    double value;
  } lines[] = {
      {4, " Learning Rate: %3.2f", train_rate},
      {5, " Weight change momentum: %3.2f", momentum},
      {6, " Allowable Error: %3.2f", margin},
  };
  for (const auto& l : lines) {
    char text[settings_width + 1];
    std::snprintf(text, sizeof text, l.format, l.value);
    char line[settings_width + 1];
    std::snprintf(line, sizeof line, "%-*s", settings_width, text);
    write_string(x, l.row, line, notice_fore, notice_back);
  }
}

void network_info() {
  make_window(15, 1, 33, 5, menu_fore, menu_back, menu_frame, menu_back, bufferx);
  put_on_screen(16, 2, network_menu, 3, menu_fore, menu_back);
  make_window(36, 3, 67, 7, notice_fore, notice_back, notice_fore, notice_back, buffery);
  write_string(38, 3, " Current Settings ", label_fore, label_back);
  for (;;) {
    settings_lines(37);
    const int key = read_menu_key_or_help(network_help);
    if (key == key_code::esc) break;
    if (key == 'L')
      change_setting({5, rate_help, " Enter Desired Learning Rate: ", &train_rate});
    else if (key == 'M')
      change_setting({6, momentum_help, " Enter Desired Momentum: ", &momentum});
    else if (key == 'E')
      change_setting({7, error_help, " Enter desired Allowable Error: ", &margin});
  }
  // The settings window goes with the menu's saved page.
  close_window(bufferx);
}

}  // namespace zelk
