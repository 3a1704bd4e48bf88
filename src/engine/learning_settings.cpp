// The ranges of the learning settings: where training can work at all. A
// negative rate climbs the error instead of descending it, a negative
// allowable error can never be met, and a momentum past 1 lets the chained
// changes grow without end.
#include "engine/backprop.h"

namespace zelk {

bool learning_setting_fits(learning_setting setting, double value) {
  switch (setting) {
    case learning_setting::change_momentum:
      return value >= 0.0 && value <= 1.0;
    case learning_setting::learning_rate:
    case learning_setting::allowable_error:
      return value >= 0.0;
  }
  return false;
}

const char* learning_setting_name(learning_setting setting) {
  switch (setting) {
    case learning_setting::learning_rate:
      return "learning rate";
    case learning_setting::change_momentum:
      return "momentum";
    case learning_setting::allowable_error:
      return "allowable error";
  }
  return "";
}

bool set_learning_setting(learning_setting setting, double value) {
  if (!learning_setting_fits(setting, value)) return false;
  switch (setting) {
    case learning_setting::learning_rate:
      train_rate = value;
      break;
    case learning_setting::change_momentum:
      momentum = value;
      break;
    case learning_setting::allowable_error:
      margin = value;
      break;
  }
  return true;
}

const char* learning_setting_range(learning_setting setting) {
  return setting == learning_setting::change_momentum ? "from 0 to 1" : "0 or more";
}

}  // namespace zelk
