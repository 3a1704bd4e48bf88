// The kernels built for AVX2 with FMA.
#include "engine/kept_check.h"
#include "engine/kernels.h"
#include "engine/lanes_step.h"
#include "engine/small_step.h"

namespace zelk {

namespace {

struct avx2_build {
  template <int Hidden, int Outputs>
  ZELK_TARGET_AVX2 static void small(int first, int last) {
    small_steps<Hidden, Outputs, avx2_isa>(first, last);
  }
  template <int Hidden, int Outputs>
  ZELK_TARGET_AVX2 static void lanes(int first, int last) {
    lanes_steps<Hidden, Outputs, avx2_isa>(first, last);
  }
  template <int Hidden, int Outputs>
  ZELK_TARGET_AVX2 static pair_check_rec small_check() {
    return zelk::small_check<Hidden, Outputs, avx2_isa>();
  }
  template <int Hidden, int Outputs>
  ZELK_TARGET_AVX2 static pair_check_rec lanes_check() {
    return zelk::lanes_check<Hidden, Outputs, avx2_isa>();
  }
};

}  // namespace

constinit const kernel_set avx2_kernels = make_kernel_set<avx2_build>();

}  // namespace zelk
