# Records two ghost codes with this build (the Hopper, car 0, and the Scooter, car 5, on the first
# map), makes a damaged copy of the first, writes them into the paste script and runs it from the
# garage profile; the saved profile must show the pasted ghost's vehicle chosen.
#   -DBIN=crestline -DSCRIPT=paste-ghost.txt -DPROFILE=Data.json -DDATA=folder
function(record_code car out)
  file(REMOVE_RECURSE "${DATA}-record")
  execute_process(COMMAND "${BIN}" --headless --data-dir "${DATA}-record" --scene 1 --car ${car} --autopilot gas
                          --seconds 4 --record "${DATA}-car${car}.code"
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "recording a run with vehicle ${car} exited with ${rc}")
  endif()
  file(READ "${DATA}-car${car}.code" code)
  string(STRIP "${code}" code)
  set(${out} "${code}" PARENT_SCOPE)
endfunction()

record_code(0 good)
record_code(5 not_owned)
# One character in the middle of the packed record changed: still Base64, no longer the record.
string(LENGTH "${good}" n)
math(EXPR mid "${n} / 2")
string(SUBSTRING "${good}" 0 ${mid} head)
math(EXPR rest "${mid} + 1")
string(SUBSTRING "${good}" ${mid} 1 was)
string(SUBSTRING "${good}" ${rest} -1 tail)
if(was STREQUAL "A")
  set(now "B")
else()
  set(now "A")
endif()
set(damaged "${head}${now}${tail}")

file(READ "${SCRIPT}" script)
string(REPLACE "@GOOD_CODE@" "${good}" script "${script}")
string(REPLACE "@NOT_OWNED_CODE@" "${not_owned}" script "${script}")
string(REPLACE "@DAMAGED_CODE@" "${damaged}" script "${script}")
file(WRITE "${DATA}.txt" "${script}")

execute_process(COMMAND "${CMAKE_COMMAND}" -DBIN=${BIN} -DSCRIPT=${DATA}.txt -DPROFILE=${PROFILE} -DDATA=${DATA}
                        "-DEXPECT=cars.2=1;carID=0;mapID=0" -P ${CMAKE_CURRENT_LIST_DIR}/run_with_profile.cmake
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the paste script failed")
endif()
