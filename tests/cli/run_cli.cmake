# Runs one quillon-cli command and checks its exit status and both streams.
#   cmake -DPROGRAM=<exe> -DARGS=<arguments separated by |> -DSTATUS=<n>
#         [-DSTDOUT=<regex>] [-DSTDERR=<regex>] -P run_cli.cmake
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND "${PROGRAM}" ${arguments}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(failed "")
if(NOT status STREQUAL "${STATUS}")
  string(APPEND failed "exit status ${status}, expected ${STATUS}\n")
endif()
if(DEFINED STDOUT AND NOT out MATCHES "${STDOUT}")
  string(APPEND failed "stdout does not match: ${STDOUT}\n")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
  string(APPEND failed "stderr does not match: ${STDERR}\n")
endif()
if(failed)
  message(FATAL_ERROR "${failed}--- stdout:\n${out}--- stderr:\n${err}")
endif()
