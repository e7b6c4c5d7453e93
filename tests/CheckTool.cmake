# Runs a tool with one argument in an empty folder: checks its exit status and that it made no
# file there (a flag taken for an output name used to leave a file called "--help" behind).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${TOOL} ${ARG} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL EXPECT)
  message(FATAL_ERROR "${TOOL} ${ARG}: exit ${status}, expected ${EXPECT}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "usage: ")
  message(FATAL_ERROR "${TOOL} ${ARG} printed no usage:\n${out}${err}")
endif()
file(GLOB left ${WORK}/* ${WORK}/.*)
if(left)
  message(FATAL_ERROR "${TOOL} ${ARG} left ${left}")
endif()
