# What `cmake --install` (and `make install PREFIX=...`) puts where, in the XDG layout:
#   bin/crestline
#   share/crestline/content/   the authored content and the build's generated content in one tree
#   share/applications/crestline.desktop, share/icons/hicolor/scalable/apps/crestline.svg
# The installed binary finds its content relative to itself (CRESTLINE_INSTALLED_CONTENT), so a
# tree moved to another prefix still runs; its writable folder is the per-user one.
include(GNUInstallDirs)

set(CRESTLINE_INSTALL_CONTENT_DIR ${CMAKE_INSTALL_DATADIR}/crestline/content)
file(RELATIVE_PATH CRESTLINE_INSTALLED_CONTENT ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${CRESTLINE_INSTALL_CONTENT_DIR})

function(crestline_install_rules)
  install(TARGETS crestline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Generators, their notes and the CSV sources of the compiled tables stay in the source tree.
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CRESTLINE_INSTALL_CONTENT_DIR}
          PATTERN "*.py" EXCLUDE PATTERN "README.md" EXCLUDE PATTERN "__pycache__" EXCLUDE
          PATTERN "tables" EXCLUDE)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION ${CRESTLINE_INSTALL_CONTENT_DIR})
  install(FILES ${CMAKE_SOURCE_DIR}/dist/crestline.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/dist/crestline.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endfunction()
