# Turns the engine's single-value exponential (exp_scalar.h and exp_scalar.c)
# into two string constants compiled into the program, so that the C file an
# export writes carries exactly the source the program computes with.
# Run with -DHEADER=... -DSOURCE=... -DOUT=... (see CMakeLists.txt).
file(READ ${HEADER} header_text)
file(READ ${SOURCE} source_text)
set(delimiter "zelk_exp_source")
foreach(text IN ITEMS "${header_text}" "${source_text}")
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "the exponential's source holds the raw string's end )${delimiter}\"")
  endif()
endforeach()
set(out_text "// Generated from src/engine/exp_scalar.h and src/engine/exp_scalar.c: do not edit.
#include \"engine/exp_source.h\"

namespace zelk {

const char exp_scalar_header_source[] = R\"${delimiter}(${header_text})${delimiter}\";
const char exp_scalar_c_source[] = R\"${delimiter}(${source_text})${delimiter}\";

}  // namespace zelk
")
# Written only when it changes, so an unchanged source rebuilds nothing.
if(EXISTS ${OUT})
  file(READ ${OUT} old_text)
  if(old_text STREQUAL out_text)
    return()
  endif()
endif()
file(WRITE ${OUT} "${out_text}")
