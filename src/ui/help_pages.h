// The help pages of the main screen and of every menu (F1).
#pragma once

#include "screen/help.h"

namespace zelk {

extern const help_page main_help;
extern const help_page file_help;
extern const help_page create_help;
extern const help_page network_help;
extern const help_page train_help;
extern const help_page recognize_help;
extern const help_page format_help;

}  // namespace zelk
