// The kernels in the baseline instruction set.
#include "engine/kept_check.h"
#include "engine/kernels.h"
#include "engine/lanes_step.h"
#include "engine/small_step.h"

namespace zelk {

namespace {

struct baseline_build {
  template <int Hidden, int Outputs>
  static void small(int first, int last) {
    small_steps<Hidden, Outputs, baseline_isa>(first, last);
  }
  template <int Hidden, int Outputs>
  static void lanes(int first, int last) {
    lanes_steps<Hidden, Outputs, baseline_isa>(first, last);
  }
  template <int Hidden, int Outputs>
  static pair_check_rec small_check() {
    return zelk::small_check<Hidden, Outputs, baseline_isa>();
  }
  template <int Hidden, int Outputs>
  static pair_check_rec lanes_check() {
    return zelk::lanes_check<Hidden, Outputs, baseline_isa>();
  }
};

constinit const small_kernel_table baseline_small_kernels = make_small_kernels<baseline_build>();

}  // namespace

constinit const kernel_set baseline_kernels = {&baseline_small_kernels,
                                               make_lanes_kernels<baseline_build>()};

}  // namespace zelk
