#include "screen/error_series.h"

#include "engine/backprop.h"

namespace zelk {

double worse_error(double a, double b) { return replaces_worst_error(b, a) ? b : a; }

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
