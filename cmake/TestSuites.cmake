# Run after a test program is built: lists its test suites and writes one CTest entry per
# suite (Suite.*), so CTest runs the suites of one program side by side while each suite's
# shared fixture (a stand-in server, a window) is still made once.
# Takes BIN, OUT, LABEL, HOME (the user-data folder, one below it per suite) and TIMEOUT.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND "${BIN}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE failed ERROR_VARIABLE errors)
if(failed)
  message(FATAL_ERROR "${BIN} could not list its tests: ${errors}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # Suite lines stand at the left and end with a dot, before any "# TypeParam" note.
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(REPLACE "/" "_" folder "${suite}")
    string(APPEND script
      "add_test([=[${LABEL}.${suite}]=] \"${BIN}\" [=[--gtest_filter=${suite}.*]=] --gtest_color=no)\n"
      "set_tests_properties([=[${LABEL}.${suite}]=] PROPERTIES LABELS ${LABEL} TIMEOUT ${TIMEOUT} "
      "ENVIRONMENT [=[SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${HOME}/${folder}]=])\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${script}")
