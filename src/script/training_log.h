// The training log: a file named on the command line (--train-log FILE) to
// which training runs write their progress.
#pragma once

namespace zelk {

// Names the log file; nullptr (the start value) writes none. The name is copied.
void set_train_log(const char* path);
// The file named, or nullptr.
const char* train_log_path();

}  // namespace zelk
