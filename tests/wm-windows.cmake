# Tests whose fault lives in a real window manager or a real X screen run on Xvfb with openbox
# (tests/run-under-window-manager), not offscreen, and the offscreen run of their program leaves
# them out: *UnderWindowManager* tests as they are, *OnScaledScreen* tests on a screen scaled by 2.
set(BRENLOW_WM_ENV "${BRENLOW_TEST_ENV}")
list(FILTER BRENLOW_WM_ENV EXCLUDE REGEX "^QT_QPA_PLATFORM=")

function(brenlow_x11_test dir suffix filter extra_env)
  if(NOT TARGET test-${dir})
    return()
  endif()
  add_test(NAME ${dir}-${suffix}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run-under-window-manager $<TARGET_FILE:test-${dir}>
                   --gtest_color=no --gtest_filter=${filter})
  set_tests_properties(${dir}-${suffix} PROPERTIES ENVIRONMENT "${BRENLOW_WM_ENV};${extra_env}"
                       TIMEOUT 300)
endfunction()

foreach(dir IN ITEMS workspace tools)
  if(TARGET test-${dir})
    set_property(TEST ${dir} APPEND PROPERTY ENVIRONMENT
                 "GTEST_FILTER=-*UnderWindowManager*:*OnScaledScreen*")
  endif()
endforeach()
brenlow_x11_test(workspace window-manager "*UnderWindowManager*" "QT_SCALE_FACTOR=1")
brenlow_x11_test(tools scaled-screen "*OnScaledScreen*" "QT_SCALE_FACTOR=2")
