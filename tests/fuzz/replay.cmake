# Included by tests/CMakeLists.txt: each fuzz target's seed corpus (and every crash input ever
# kept there) runs through the target's own entry point, as the fuzzer runs it, in the ordinary
# test suite: one program per target, the target's source linked with the replay driver (and,
# for a corpus whose file names carry expectations, the source that checks them).
foreach(pair IN ITEMS "chartfile;FuzzChartFile.cpp" "datafile;FuzzDataFile.cpp"
                      "formula;FuzzFormula.cpp;FuzzFormulaReplay.cpp" "script;FuzzScript.cpp")
  list(GET pair 0 name)
  list(SUBLIST pair 1 -1 sources)
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/)
  add_executable(test-fuzz-replay-${name} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/ReplayTest.cpp ${sources})
  target_include_directories(test-fuzz-replay-${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
  target_link_libraries(test-fuzz-replay-${name} PRIVATE test-support)
  add_test(NAME fuzz-replay-${name} COMMAND test-fuzz-replay-${name}
    ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
  set_tests_properties(fuzz-replay-${name} PROPERTIES ENVIRONMENT "${BRENLOW_TEST_ENV}" TIMEOUT 600)
endforeach()
