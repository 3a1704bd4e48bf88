// The instruction-set policy of the fast learning steps. Each kernel is a
// template on one of these types and is built once per instruction set, in
// a file of its own whose entry points carry that set's target attribute
// (the AVX-512 set is the AVX2 file's, but for one routine of its own file);
// everything they call is inlined into them, so each build carries its own
// copy (tools/check-kernel-symbols.sh checks that no code symbol is shared).
// Multiplies and adds are never fused in any build, so all of them round
// alike and give the same bits.
#pragma once

#include "engine/backprop.h"

// The target attributes of the entry points of each build.
#if defined(__x86_64__)
#define ZELK_TARGET_AVX2 __attribute__((target("avx2,fma")))
#else
#define ZELK_TARGET_AVX2
#endif

// Helpers of the kernels are inlined so that each build carries its own copy.
#define ZELK_INLINE inline __attribute__((always_inline))

namespace zelk {

template <instruction_set Set>
struct isa {
  static constexpr instruction_set set = Set;
  // AVX2 and up: FMA for the exact error of a product inside the
  // exponential (for nothing else), and blends of 64-bit lanes in one
  // instruction.
  static constexpr bool fused = Set != instruction_set::baseline;
  // AVX-512F: the input layer's weight changes eight inputs to a vector.
  static constexpr bool wide_input_changes = Set == instruction_set::avx512;
};
using baseline_isa = isa<instruction_set::baseline>;
using avx2_isa = isa<instruction_set::avx2>;
using avx512_isa = isa<instruction_set::avx512>;

}  // namespace zelk
