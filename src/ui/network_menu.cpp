// The Network menu: the three learning parameters, each changed in a window
// that explains it first.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
  learning_setting which;
};

// Room for any value a user types: "-0.000012345" or "1234567.0001".
constexpr int field_length = 12;

// A refused answer: the white-on-red window inside the help window, until ESC.
void refuse_answer(int top, const char* text) {
  window_save notice;
  make_window(12, top + 6, 68, top + 10, notice_fore, notice_back, notice_fore, notice_back,
              notice);
  cputs(text);
  cputs("\n\r");
  tap_esc(text);
  close_window(notice);
}

// Explains the parameter, reads its new value and stores it. ESC and an empty
// answer keep the old value; an answer that is not a number in the
// setting's range, or longer than the field, is refused, never cut or
// guessed at, and asked again. The settings are not in the network file, so
// a new one leaves the network unchanged.
void change_setting(const setting& s) {
  for (;;) {
    make_window(10, s.top, 70, s.top + 15, prompt_fore, prompt_back, prompt_fore, prompt_back,
                bufferz);
    for (const char* const* piece = s.help; *piece; ++piece) cputs(*piece);
    cputs(s.prompt);
    // One character more than the field, so a longer answer is seen as such.
    char text[field_length + 2];
    const bool answered = input_line(text, field_length + 1);
    if (answered && std::strlen(text) > field_length) {
      char message[80];
      std::snprintf(message, sizeof message, " The value is too long: at most %d characters.",
                    field_length);
      refuse_answer(s.top, message);
      close_window(bufferz);
      continue;
    }
    double value = 0.0;
    const bool given = answered && text[0] != '\0';
    const bool number = given && is_decimal_number(text, value);
    // The model keeps a value within the setting's range only.
    if (given && !(number && set_learning_setting(s.which, value))) {
      char message[80];
      std::snprintf(message, sizeof message, " %s%s must be %s.",
                    number ? "The " : "Not a number: the ", learning_setting_name(s.which),
                    learning_setting_range(s.which));
      refuse_answer(s.top, message);
      close_window(bufferz);
      continue;
    }
    close_window(bufferz);
    return;
  }
}

// The value with two decimals when they say it exactly, otherwise with up to
// six significant digits: 0.30, 0.125, 0.0001, 99999.00, 1.23457e+09.
std::string value_text(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  if (std::strtod(text, nullptr) == value && std::strlen(text) <= field_length) return text;
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

struct settings_line {
  int row;
  std::string text;
};

std::array<settings_line, 3> current_settings() {
  return {{
      {4, " Learning Rate: " + value_text(train_rate)},
      {5, " Weight change momentum: " + value_text(momentum)},
      {6, " Allowable Error: " + value_text(margin)},
  }};
}

}  // namespace

int settings_width() {
  std::size_t width = settings_min_width;
  for (const auto& l : current_settings()) width = std::max(width, l.text.size() + 1);
  return static_cast<int>(width);
}

// Each line fills the interior of the windows that show it, so a shorter value
// leaves nothing of a longer one behind.
void settings_lines(int x) {
  const int width = settings_width();
  for (const auto& l : current_settings()) {
    char line[128];
    std::snprintf(line, sizeof line, "%-*s", width, l.text.c_str());
    write_string(x, l.row, line, notice_fore, notice_back);
  }
}

namespace {

// The settings window beside the menu, as wide as its longest line needs.
void open_settings_window(int width) {
  make_window(36, 3, 37 + width, 7, notice_fore, notice_back, notice_fore, notice_back, buffery);
  write_string(38, 3, " Current Settings ", label_fore, label_back);
}

}  // namespace

void network_info() {
  make_window(15, 1, 33, 5, menu_fore, menu_back, menu_frame, menu_back, bufferx);
  put_on_screen(16, 2, network_menu, 3, menu_fore, menu_back);
  int width = settings_width();
  open_settings_window(width);
  for (;;) {
    // A value that needs more room than the window has widens it.
    if (settings_width() != width) {
      close_window(buffery);
      width = settings_width();
      open_settings_window(width);
    }
    settings_lines(37);
    const int key = read_menu_key_or_help(network_help);
    if (key == key_code::esc) break;
    if (key == 'L')
      change_setting(
          {5, rate_help, " Enter Desired Learning Rate: ", learning_setting::learning_rate});
    else if (key == 'M')
      change_setting(
          {6, momentum_help, " Enter Desired Momentum: ", learning_setting::change_momentum});
    else if (key == 'E')
      change_setting(
          {7, error_help, " Enter desired Allowable Error: ", learning_setting::allowable_error});
  }
  // The settings window goes with the menu's saved page.
  close_window(bufferx);
}

}  // namespace zelk
