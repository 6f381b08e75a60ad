# Runs TOOL with ARGS and checks its exit status (STATUS) and where its usage text went (USAGE_ON:
# stdout, stderr or none): asked-for help is output, a usage error goes to the error stream.
execute_process(COMMAND ${TOOL} ${ARGS} OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE status)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "${TOOL} ${ARGS} exited with '${status}', expected ${STATUS}\n${out}${err}")
endif()
string(FIND "${out}" "usage: vrtdump" out_usage)
string(FIND "${err}" "usage: vrtdump" err_usage)
if(USAGE_ON STREQUAL "stdout" AND (out_usage EQUAL -1 OR NOT err STREQUAL ""))
  message(FATAL_ERROR "the usage text is not on standard output alone\nstdout: ${out}\nstderr: ${err}")
endif()
if(USAGE_ON STREQUAL "stderr" AND (err_usage EQUAL -1 OR NOT out STREQUAL ""))
  message(FATAL_ERROR "the usage text is not on the error stream alone\nstdout: ${out}\nstderr: ${err}")
endif()
if(USAGE_ON STREQUAL "none" AND NOT (out_usage EQUAL -1 AND err_usage EQUAL -1))
  message(FATAL_ERROR "a usage text was printed\nstdout: ${out}\nstderr: ${err}")
endif()
