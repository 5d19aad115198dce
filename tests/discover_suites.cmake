# Run after a test executable is linked: lists its GoogleTest cases and writes CTest tests into
# CTEST_FILE. One process per suite (named "<Suite>.*", run with that filter) rather than per case:
# start-up (the archive, an OpenGL context, SDL) then counts once per suite, and every case still
# runs, in the order GoogleTest gives.
#
# Walk-throughs on X (suites whose name ends in "OnXvfb") are the exception when XVFB_RUNNER is
# given: each of their cases is a CTest test of its own ("<Suite>.<Case>") on an X server of its
# own, so that the long ones spread over the cores and none holds a whole suite's time.
#
# -D TEST_EXECUTABLE=... -D CTEST_FILE=... -D LABEL=... -D WORKING_DIRECTORY=... -D TIMEOUT=...
# [-D XVFB_RUNNER=<run_on_xvfb.sh> -D XVFB_SCREEN=<WxHxD> -D XVFB_ENV=<NAME=value,...>]
execute_process(COMMAND ${TEST_EXECUTABLE} --gtest_list_tests
  WORKING_DIRECTORY ${WORKING_DIRECTORY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT ${TIMEOUT})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${listing}")
endif()

set(xvfb_command "")
if(XVFB_RUNNER)
  string(REPLACE "," ";" xvfb_env "${XVFB_ENV}")
  set(xvfb_command "[=[${XVFB_RUNNER}]=] ${XVFB_SCREEN} env")
  foreach(assignment IN LISTS xvfb_env)
    string(APPEND xvfb_command " [=[${assignment}]=]")
  endforeach()
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(suite "")
set(on_xvfb FALSE)
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end with "." (a comment may follow); case lines are
  # indented by two spaces (a parameter comment may follow).
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(xvfb_command AND suite MATCHES "OnXvfb$")
      set(on_xvfb TRUE)
    else()
      set(on_xvfb FALSE)
      string(APPEND script
        "add_test([=[${suite}.*]=] [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${suite}.*]=])\n"
        "set_tests_properties([=[${suite}.*]=] PROPERTIES LABELS ${LABEL} WORKING_DIRECTORY [=[${WORKING_DIRECTORY}]=])\n")
    endif()
  elseif(on_xvfb AND line MATCHES "^  ([^ ]+)( .*)?$")
    set(name "${suite}.${CMAKE_MATCH_1}")
    string(APPEND script
      "add_test([=[${name}]=] ${xvfb_command} [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${name}]=])\n"
      "set_tests_properties([=[${name}]=] PROPERTIES LABELS gl WORKING_DIRECTORY [=[${WORKING_DIRECTORY}]=])\n")
  endif()
endforeach()
file(WRITE ${CTEST_FILE} "${script}")
