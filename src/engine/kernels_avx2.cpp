// The kernels built for AVX2 with FMA, and the AVX-512 set made of them: its
// small kernels are these, its lanes kernels these with the input layer's
// weight changes eight inputs to a vector (kernels_avx512.cpp, the one
// routine built for AVX-512F).
#include "engine/kept_check.h"
#include "engine/kernels.h"
#include "engine/lanes_step.h"
#include "engine/small_step.h"

namespace zelk {

namespace {

template <class Isa>
struct avx2_build {
  template <int Hidden, int Outputs>
  ZELK_TARGET_AVX2 static void small(int first, int last) {
    small_steps<Hidden, Outputs, Isa>(first, last);
  }
  template <int Hidden, int Outputs>
  ZELK_TARGET_AVX2 static void lanes(int first, int last) {
    lanes_steps<Hidden, Outputs, Isa>(first, last);
  }
  template <int Hidden, int Outputs>
  ZELK_TARGET_AVX2 static pair_check_rec small_check() {
    return zelk::small_check<Hidden, Outputs, Isa>();
  }
  template <int Hidden, int Outputs>
  ZELK_TARGET_AVX2 static pair_check_rec lanes_check() {
    return zelk::lanes_check<Hidden, Outputs, Isa>();
  }
};

}  // namespace

constinit const small_kernel_table avx2_small_kernels = make_small_kernels<avx2_build<avx2_isa>>();
constinit const kernel_set avx2_kernels = {&avx2_small_kernels,
                                           make_lanes_kernels<avx2_build<avx2_isa>>()};
constinit const kernel_set avx512_kernels = {&avx2_small_kernels,
                                             make_lanes_kernels<avx2_build<avx512_isa>>()};

}  // namespace zelk
