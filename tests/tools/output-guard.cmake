# Runs TOOL with ARGS in a fresh folder of inputs and older outputs (two data files, a settings
# file, links to the data files, older PDF, PNG and Word outputs) and checks the exit status
# (STATUS), that a refusal (2) says why on the error stream without the usage text, and that
# every file made beforehand keeps its bytes but CHANGED, which must differ. With LIMIT the tool
# runs with files limited to LIMIT blocks, as on a disk that fills.
set(work ${CMAKE_CURRENT_BINARY_DIR}/output-guard/${NAME})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
file(COPY_FILE ${FIXTURE} ${work}/a.vrt)
file(COPY_FILE ${FIXTURE} ${work}/b.vrt)
file(COPY_FILE ${SETTINGS_FILE} ${work}/settings.dat)
file(WRITE ${work}/old.pdf "an older report\n")
file(WRITE ${work}/old.png "an older picture\n")
file(WRITE ${work}/old.docx "an older document\n")
file(CREATE_LINK a.vrt ${work}/link.pdf SYMBOLIC)
file(CREATE_LINK ${work}/b.vrt ${work}/hard.xlsx)
set(made a.vrt b.vrt settings.dat old.pdf old.png old.docx)
foreach(f ${made})
  file(SHA256 ${work}/${f} before_${f})
endforeach()

set(command ${TOOL} ${ARGS})
if(LIMIT)
  # The signal a write past the limit raises stays ignored in the tool, which then sees EFBIG.
  set(command sh -c "trap '' XFSZ && ulimit -f ${LIMIT} && exec \"$0\" \"$@\"" ${TOOL} ${ARGS})
endif()
execute_process(COMMAND ${command} WORKING_DIRECTORY ${work}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "${ARGS} exited with '${status}', expected ${STATUS}\n${out}${err}")
endif()
string(FIND "${err}" "usage: vrtdump" usage)
if(STATUS EQUAL 2 AND (err STREQUAL "" OR NOT usage EQUAL -1))
  message(FATAL_ERROR "a refusal without its reason, or as a usage error: ${err}")
endif()
foreach(f ${made})
  file(SHA256 ${work}/${f} after)
  if(f STREQUAL CHANGED AND after STREQUAL before_${f})
    message(FATAL_ERROR "${f} was not replaced\n${err}")
  elseif(NOT f STREQUAL CHANGED AND NOT after STREQUAL before_${f})
    message(FATAL_ERROR "${f} was changed\n${err}")
  endif()
endforeach()
