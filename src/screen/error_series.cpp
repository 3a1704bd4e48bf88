#include "screen/error_series.h"

#include <cmath>

namespace zelk {

double worse_error(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::nan("");
  return a > b ? a : b;
}

void error_series::close_point() {
  if (count == capacity) {
    for (int i = 0; i < capacity / 2; ++i)
      points[i] = worse_error(points[2 * i], points[2 * i + 1]);
    count = capacity / 2;
    span *= 2;
    // The finished point covers only half of the new span: it goes on filling.
    return;
  }
  points[count++] = pending;
  pending_epochs = 0;
}

}  // namespace zelk
