# add_xvfb_test(NAME <name> COMMAND <program> [<argument>...] [GATED] [WITHOUT_SYNC_VALIDATION] [LABELS <label>...]
#               [TIMEOUT <seconds>] [PROPERTIES <property> <value>...])
# A test that runs its command on a display of its own (tests/harness/in-xvfb.sh), from the repository root,
# with synchronization validation on unless WITHOUT_SYNC_VALIDATION says otherwise.
# GATED puts the validation gate around it: any validation message of the run fails the test.
function(add_xvfb_test)
  cmake_parse_arguments(PARSE_ARGV 0 xvfb "GATED;WITHOUT_SYNC_VALIDATION" "NAME;TIMEOUT" "COMMAND;LABELS;PROPERTIES")
  if(NOT xvfb_NAME OR NOT xvfb_COMMAND OR NOT xvfb_TIMEOUT OR xvfb_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_xvfb_test needs NAME, COMMAND and TIMEOUT; not understood: ${xvfb_UNPARSED_ARGUMENTS}")
  endif()
  set(runner ${CMAKE_SOURCE_DIR}/tests/harness/in-xvfb.sh)
  if(xvfb_GATED)
    list(APPEND runner --validation-gate)
  endif()
  if(xvfb_WITHOUT_SYNC_VALIDATION)
    list(APPEND runner --without-sync-validation)
  endif()
  add_test(NAME ${xvfb_NAME} COMMAND ${runner} ${xvfb_COMMAND} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(${xvfb_NAME} PROPERTIES LABELS "${xvfb_LABELS}" TIMEOUT ${xvfb_TIMEOUT} ${xvfb_PROPERTIES})
endfunction()
