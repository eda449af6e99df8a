# Runs EXE with ARGS ('|' between arguments) and checks its exit code against CODE and that its
# output (stdout and stderr together) holds TEXT.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${EXE} ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL CODE)
  message(FATAL_ERROR "exit code ${code}, wanted ${CODE}\n${out}${err}")
endif()
string(FIND "${out}${err}" "${TEXT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the output lacks '${TEXT}':\n${out}${err}")
endif()
