/*
 * Both factories meet in failure(), which alone sets failed_, so even an empty reason counts as
 * failure.
 */
#include "platform/status.h"

#include <cstring>
#include <utility>

namespace zelk {

status status::from_errno(int error) { return failure(std::strerror(error)); }

status status::failure(std::string reason) {
  status failed;
  failed.failed_ = true;
  failed.reason_ = std::move(reason);
  return failed;
}

}  // namespace zelk
