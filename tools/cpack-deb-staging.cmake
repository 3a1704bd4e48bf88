# Run by cpack on the staged files before it makes the Debian package
# (CPACK_PRE_BUILD_SCRIPTS): manual pages are installed compressed there, as
# gzip -9n does it (no name or time stamp, so the same page gives the same
# bytes).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/share/man/*.[1-9]")
foreach(page ${pages})
  execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${page}")
  endif()
endforeach()
