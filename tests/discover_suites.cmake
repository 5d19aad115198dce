# Run after a test executable is linked: lists its GoogleTest cases and writes one CTest test per
# suite (named "<Suite>.*", run with that filter) into CTEST_FILE. One process per suite rather
# than per case: start-up (the archive, an OpenGL context, SDL) then counts once per suite, and
# every case still runs, in the order GoogleTest gives.
#
# -D TEST_EXECUTABLE=... -D CTEST_FILE=... -D LABEL=... -D WORKING_DIRECTORY=... -D TIMEOUT=...
execute_process(COMMAND ${TEST_EXECUTABLE} --gtest_list_tests
  WORKING_DIRECTORY ${WORKING_DIRECTORY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT ${TIMEOUT})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${listing}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end with "." (a comment may follow).
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script
      "add_test([=[${suite}.*]=] [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${suite}.*]=] PROPERTIES LABELS ${LABEL} WORKING_DIRECTORY [=[${WORKING_DIRECTORY}]=])\n")
  endif()
endforeach()
file(WRITE ${CTEST_FILE} "${script}")
