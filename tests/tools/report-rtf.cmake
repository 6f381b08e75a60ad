# Writes the report of INPUT through TOOL --report rtf under a name without ".rtf" and checks that
# the RTF document was written with ".rtf" added, Chinese code page declared, ASCII only.
set(base ${CMAKE_CURRENT_BINARY_DIR}/report-as-rtf)
file(REMOVE ${base} ${base}.rtf)
execute_process(COMMAND ${TOOL} --report rtf ${base} ${INPUT}
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vrtdump --report rtf failed (${status}): ${err}")
endif()
if(EXISTS ${base} OR NOT EXISTS ${base}.rtf)
  message(FATAL_ERROR "the RTF document is not at ${base}.rtf")
endif()
# "{\rtf1\ansi\ansicpg936", compared byte by byte.
file(READ ${base}.rtf head LIMIT 22 HEX)
if(NOT head STREQUAL "7b5c727466315c616e73695c616e7369637067393336")
  message(FATAL_ERROR "not an RTF document of code page 936: ${head}")
endif()
file(READ ${base}.rtf body)
string(REGEX MATCH "[^\t\n\r -~]" wide "${body}")
if(NOT wide STREQUAL "")
  message(FATAL_ERROR "bytes outside ASCII in the RTF document: ${wide}")
endif()
