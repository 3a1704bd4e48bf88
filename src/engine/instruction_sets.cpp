// Which build of the fast learning steps runs: the best the processor has.
#include <algorithm>

#include "engine/backprop.h"
#include "engine/kernels.h"

namespace zelk {

// Asks the processor for the highest instruction set it supports, once at static initialisation,
// and points running_kernels at that build's table; later requests are capped at that set.
bool instruction_set_available(instruction_set set) {
#if defined(__x86_64__)
  __builtin_cpu_init();  // also called from static initialisation
  const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  switch (set) {
    case instruction_set::baseline:
      return true;
    case instruction_set::avx2:
      return avx2;
    case instruction_set::avx512:
      // The AVX-512 build's entry points are compiled for AVX2 and FMA as well, so avx512f alone
      // is not enough.
      return avx2 && __builtin_cpu_supports("avx512f");
  }
  return false;
#else
  return set == instruction_set::baseline;
#endif
}

namespace {

instruction_set best_available() {
  for (const instruction_set set : {instruction_set::avx512, instruction_set::avx2})
    if (instruction_set_available(set)) return set;
  return instruction_set::baseline;
}
// Must stay above running_kernels: dynamic initialisation within a file runs top to bottom.
const instruction_set best_instruction_set = best_available();

const kernel_set* kernels_of(instruction_set set) {
  static constexpr const kernel_set* by_set[] = {&baseline_kernels, &avx2_kernels, &avx512_kernels};
  return by_set[static_cast<int>(set)];
}

}  // namespace

const kernel_set* running_kernels = kernels_of(best_instruction_set);

void use_instruction_set(instruction_set set) {
  // Asking for avx512 where the best is avx2 gives the avx2 kernels.
  running_kernels = kernels_of(std::min(set, best_instruction_set));
}

}  // namespace zelk
