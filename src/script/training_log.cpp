#include "script/training_log.h"

#include <string>

namespace zelk {
namespace {

bool named = false;
std::string path_name;

}  // namespace

void set_train_log(const char* path) {
  named = path != nullptr;
  path_name = path ? path : "";
}

const char* train_log_path() { return named ? path_name.c_str() : nullptr; }

}  // namespace zelk
