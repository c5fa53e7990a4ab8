# Included by tests/CMakeLists.txt: the fuzz targets' seed corpora (and every crash input ever
# kept there) run through the same readers as an ordinary test program.
add_executable(test-fuzz-replay ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/ReplayTest.cpp)
target_include_directories(test-fuzz-replay PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
target_link_libraries(test-fuzz-replay PRIVATE test-support)
target_compile_definitions(test-fuzz-replay PRIVATE
  BRENLOW_FUZZ_CORPUS="${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus")
add_test(NAME fuzz-replay COMMAND test-fuzz-replay --gtest_color=no)
set_tests_properties(fuzz-replay PROPERTIES ENVIRONMENT "${BRENLOW_TEST_ENV}" TIMEOUT 600)
