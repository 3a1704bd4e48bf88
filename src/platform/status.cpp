#include "platform/status.h"

#include <cstring>
#include <utility>

namespace zelk {

status status::from_errno(int error) { return failure(std::strerror(error)); }

status status::failure(std::string reason, int line) {
  status failed;
  failed.failed_ = true;
  failed.reason_ = std::move(reason);
  failed.line_ = line;
  return failed;
}

status status::on_line(int line) const {
  if (!failed_) return {};
  return failure(reason_, line);
}

}  // namespace zelk
