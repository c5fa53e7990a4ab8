# Included by tests/CMakeLists.txt: what needs a window manager runs under Xvfb + openbox with
# Qt's xcb platform (tests/smoke/with-window-manager), where a missing display or window manager
# is a failure. Tests of a suite named *UnderWindowManager run here only (the offscreen entries
# leave them out).
set(BRENLOW_WM_RUN ${CMAKE_CURRENT_SOURCE_DIR}/smoke/with-window-manager)

# The program closed by the window manager (its main window activated, Alt+F4).
add_test(NAME smoke-window-manager
  COMMAND ${BRENLOW_WM_RUN} ${CMAKE_CURRENT_SOURCE_DIR}/smoke/run-program --wm-close
          --expect "wm-close: activating window"
          -- $<TARGET_FILE:brenlow> /o $<TARGET_FILE_DIR:brenlow>/PerceptionMap.flc)
set_tests_properties(smoke-window-manager PROPERTIES ENVIRONMENT "${BRENLOW_TEST_ENV}" TIMEOUT 300)

# Window activation, where windows are activated.
foreach(dir IN ITEMS workspace)
  add_test(NAME ${dir}-window-manager
    COMMAND ${BRENLOW_WM_RUN} $<TARGET_FILE:test-${dir}> --gtest_color=no
            --gtest_filter=*UnderWindowManager.*)
  set_tests_properties(${dir}-window-manager PROPERTIES ENVIRONMENT "${BRENLOW_TEST_ENV}" TIMEOUT 600)
endforeach()
