// Which build of the hot routines runs: AVX2 (with FMA) where the processor
// has it.
#include "engine/backprop.h"
#include "engine/lanes.h"

namespace zelk {

bool wide_vectors_available() {
#if defined(__x86_64__)
  __builtin_cpu_init();  // also called from static initialisation
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
  return false;
#endif
}

bool wide_vectors = wide_vectors_available();

void use_wide_vectors(bool on) { wide_vectors = on && wide_vectors_available(); }

}  // namespace zelk
