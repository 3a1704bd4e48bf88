// Which build of the hot routines runs: AVX2 (with FMA) where the processor
// has it, and AVX-512F as well for the input layer's weight changes in a run
// of learning steps.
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

bool widest_vectors_available() {
#if defined(__x86_64__)
  return wide_vectors_available() && __builtin_cpu_supports("avx512f");
#else
  return false;
#endif
}

bool wide_vectors = wide_vectors_available();
bool widest_vectors = widest_vectors_available();

void use_vector_build(vector_build build) {
  wide_vectors = build >= vector_build::wide && wide_vectors_available();
  widest_vectors = build >= vector_build::widest && widest_vectors_available();
}

}  // namespace zelk
