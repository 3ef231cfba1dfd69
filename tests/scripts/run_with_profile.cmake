# Runs a script from a starting profile, then checks the saved profile.
#   -DBIN=crestline -DSCRIPT=file -DDATA=folder [-DPROFILE=Data.json] [-DARGS="--opt;value"]
#   [-DEXPECT="path=value;..."]
# Without PROFILE the script starts from a clean profile.
# A path is a JSON member path with dots ("cars.2"); every listed member must hold its value.
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
if(PROFILE)
  file(COPY "${PROFILE}" DESTINATION "${DATA}")
endif()
execute_process(COMMAND "${BIN}" --headless --data-dir "${DATA}" --lang English ${ARGS} --script "${SCRIPT}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the script exited with ${rc}")
endif()
file(READ "${DATA}/Data.json" text)
string(FIND "${text}" "{" start)  # past the byte-order mark
string(SUBSTRING "${text}" ${start} -1 text)
foreach(pair IN LISTS EXPECT)
  string(REPLACE "=" ";" kv "${pair}")
  list(GET kv 0 path)
  list(GET kv 1 want)
  string(REPLACE "." ";" members "${path}")
  string(JSON got ERROR_VARIABLE err GET "${text}" ${members})
  if(err OR NOT got STREQUAL want)
    message(FATAL_ERROR "Data.json ${path} is '${got}' (${err}), expected '${want}'")
  endif()
endforeach()
message(STATUS "profile checks held")
