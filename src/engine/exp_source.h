// The engine's single-value exponential as source text: exp_scalar.h and
// exp_scalar.c word for word, made into these constants by the build
// (tools/embed-exp-source.cmake), so that an exported C file carries exactly
// the exponential the program computes with.
#pragma once

namespace zelk {

extern const char exp_scalar_header_source[];
extern const char exp_scalar_c_source[];

}  // namespace zelk
