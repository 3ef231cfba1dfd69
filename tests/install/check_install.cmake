# cmake -DBUILD=<build dir> -DPREFIX=<fresh prefix> -DVERSION=<x.y.z> -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} --strip
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

foreach(f bin/crestline
          share/applications/crestline.desktop
          share/icons/hicolor/scalable/apps/crestline.svg
          share/crestline/content/config/QBConfig.json
          share/crestline/content/framework/QBFramework.json
          share/crestline/content/DBModel/LanguageDBModel.bytes
          share/crestline/content/DBModel/tmpl_carDBModel.bytes)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "the install tree lacks ${f}")
  endif()
endforeach()
file(GLOB sounds ${PREFIX}/share/crestline/content/sounds/*)
if(NOT sounds)
  message(FATAL_ERROR "the install tree has no sounds")
endif()
file(GLOB_RECURSE sources ${PREFIX}/share/crestline/*.py ${PREFIX}/share/crestline/*.csv)
if(sources)
  message(FATAL_ERROR "the install tree holds content sources: ${sources}")
endif()

file(READ ${PREFIX}/share/applications/crestline.desktop desktop)
foreach(line "Exec=crestline" "Icon=crestline" "Type=Application")
  string(FIND "${desktop}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "crestline.desktop lacks ${line}")
  endif()
endforeach()

# Started from somewhere else, with a home of its own: nothing may come from the build tree.
set(elsewhere ${PREFIX}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere}/home)
set(env ${CMAKE_COMMAND} -E env HOME=${elsewhere}/home XDG_DATA_HOME=${elsewhere}/home/.local/share)

execute_process(COMMAND ${env} ${PREFIX}/bin/crestline --version WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "crestline ${VERSION}\n")
  message(FATAL_ERROR "--version printed '${out}' (exit ${rc})")
endif()

execute_process(COMMAND ${env} ${PREFIX}/bin/crestline --check-content WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed --check-content failed (${rc}):\n${out}\n${err}")
endif()

# A short headless run writes its profile into the per-user folder, not beside the binary.
execute_process(COMMAND ${env} ${PREFIX}/bin/crestline --headless --seconds 1 WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game did not run (${rc}):\n${out}\n${err}")
endif()
file(GLOB_RECURSE saved ${elsewhere}/home/.local/share/Crestline/*)
if(NOT saved)
  message(FATAL_ERROR "the installed game wrote nothing into the per-user folder")
endif()
file(REMOVE_RECURSE ${PREFIX})  # a few hundred MB of checked build
message(STATUS "install tree ok")
