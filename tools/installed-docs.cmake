# The documents as installed: README.md and commands.md beside the other
# documents in the doc folder, so their links are rewritten to point where
# the files are there (docs/commands.md -> commands.md, ../examples/ ->
# examples/); the picture the README shows and the copyright file go with
# them. Included by the top CMakeLists.txt.
set(zelk_installed_docs ${CMAKE_BINARY_DIR}/installed-docs)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/commands.md)
file(READ ${CMAKE_SOURCE_DIR}/README.md zelk_readme)
string(REPLACE "](docs/" "](" zelk_readme "${zelk_readme}")
file(WRITE ${zelk_installed_docs}/README.md "${zelk_readme}")
file(READ ${CMAKE_SOURCE_DIR}/docs/commands.md zelk_commands)
string(REPLACE "](../examples/" "](examples/" zelk_commands "${zelk_commands}")
file(WRITE ${zelk_installed_docs}/commands.md "${zelk_commands}")

install(FILES ${zelk_installed_docs}/README.md ${zelk_installed_docs}/commands.md
  docs/network-file.md docs/arithmetic.md docs/coming-from-fann.md docs/export.md
  docs/hacking.md docs/weights-example.png
  packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The doc folder is ours: readable by everyone whatever the umask of the one
# who installs (the package's folders are set in cpack-deb-staging.cmake).
install(CODE "
  set(docs \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}\")
  foreach(folder \"\${docs}\" \"\${docs}/examples\")
    file(CHMOD \"\$ENV{DESTDIR}\${folder}\" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
      GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endforeach()")
