# Read by cpack for each generator it runs (CPACK_PROJECT_CONFIG_FILE).
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(ZELK_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT ZELK_DPKG_SHLIBDEPS)
    message(FATAL_ERROR "The Debian package needs dpkg-shlibdeps to declare the libraries zelk "
      "uses: install dpkg-dev (tools/install-deps.sh main tests).")
  endif()
endif()
