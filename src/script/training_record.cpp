#include "script/training_record.h"

namespace zelk {

training_outcome last_training;
error_series last_error_series;

void reset_training_record() {
  last_training = {};
  last_error_series.clear();
}

}  // namespace zelk
