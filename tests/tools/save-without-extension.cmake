# Saves INPUT through TOOL --save-as to a name without an extension: the file is written under the
# name with the test's own extension (EXT), as the window's Save As names it, and that name is
# not written over without --force.
get_filename_component(source ${INPUT} NAME)
set(work ${CMAKE_CURRENT_BINARY_DIR}/save-without-extension-${source})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
execute_process(COMMAND ${TOOL} --save-as ${work}/saved ${INPUT}
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "save-as without an extension failed: ${err}")
endif()
if(NOT EXISTS ${work}/saved.${EXT} OR EXISTS ${work}/saved)
  message(FATAL_ERROR "save-as without an extension did not write saved.${EXT} alone")
endif()
execute_process(COMMAND ${TOOL} --table record ${INPUT} OUTPUT_VARIABLE original)
execute_process(COMMAND ${TOOL} --table record ${work}/saved.${EXT} OUTPUT_VARIABLE reopened)
if(NOT original STREQUAL reopened)
  message(FATAL_ERROR "the saved test shows other readings than the file it came from")
endif()
file(SHA256 ${work}/saved.${EXT} before)
execute_process(COMMAND ${TOOL} --save-as ${work}/saved ${INPUT}
                RESULT_VARIABLE again ERROR_VARIABLE againErr)
file(SHA256 ${work}/saved.${EXT} after)
if(again EQUAL 0 OR NOT againErr MATCHES "exists; --force replaces it" OR NOT before STREQUAL after)
  message(FATAL_ERROR "a second save-as without --force wrote over saved.${EXT}: ${againErr}")
endif()
