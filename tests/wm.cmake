# Included by tests/CMakeLists.txt: what needs a window manager or a real X screen runs under
# Xvfb + openbox with Qt's xcb platform (tests/run-under-window-manager), where a missing display
# or window manager is a failure. Suites named *UnderWindowManager run here as they are, suites
# named *OnScaledScreen on a screen scaled by 2; the offscreen entries leave both out. A test
# program whose filter, or one pattern of it, selects no test fails (tests/support/TestMain.cpp),
# so a renamed suite turns its entry red instead of leaving it green and empty.
set(BRENLOW_WM_RUN ${CMAKE_CURRENT_SOURCE_DIR}/run-under-window-manager)

# The program closed by the window manager (its main window activated, Alt+F4) once start-up has
# shown its four windows (the main window, the launcher, the case-study bar and the notebook):
# a window shown later would take the focus, and the key, from the main window.
add_test(NAME smoke-window-manager
  COMMAND ${BRENLOW_WM_RUN} ${CMAKE_CURRENT_SOURCE_DIR}/smoke/run-program --wm-close --windows 4
          --expect "wm-close: activating window"
          -- $<TARGET_FILE:brenlow> /o $<TARGET_FILE_DIR:brenlow>/PerceptionMap.flc)
set_tests_properties(smoke-window-manager PROPERTIES ENVIRONMENT "${BRENLOW_TEST_ENV}" TIMEOUT 300)

# Activation, stacking, placement and restoring of windows; window buffers as the X server
# shares them; the workspace as the X screen shows it after a scroll, a drag, a connector picked,
# a rubber band and an open; the keyboard back in the spreadsheet window after its box; the
# capture tools on a scaled screen.
foreach(entry IN ITEMS "workspace|window-manager|*UnderWindowManager*|QT_SCALE_FACTOR=1"
                       "platform|window-manager|*UnderWindowManager*|QT_SCALE_FACTOR=1"
                       "tools|window-manager|*UnderWindowManager*-*WithScreenReader*|QT_SCALE_FACTOR=1"
                       "tools|scaled-screen|*OnScaledScreen*|QT_SCALE_FACTOR=2")
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 dir)
  list(GET parts 1 suffix)
  list(GET parts 2 filter)
  list(GET parts 3 extra_env)
  if(NOT TARGET test-${dir})
    continue()
  endif()
  add_test(NAME ${dir}-${suffix}
    COMMAND ${BRENLOW_WM_RUN} $<TARGET_FILE:test-${dir}> --gtest_color=no --gtest_filter=${filter})
  set_tests_properties(${dir}-${suffix} PROPERTIES
    ENVIRONMENT "${BRENLOW_TEST_ENV};${extra_env}" TIMEOUT 600)
endforeach()

# Suites named *WithScreenReader (also *UnderWindowManager, so the offscreen entries leave them
# out) run beside a screen reader: with the accessibility bus running and Qt's accessibility on
# (tests/run-with-accessibility-bus), as the sheet's selection is checked there.
if(TARGET test-tools)
  add_test(NAME tools-window-manager-accessibility
    COMMAND ${BRENLOW_WM_RUN} ${CMAKE_CURRENT_SOURCE_DIR}/run-with-accessibility-bus
            $<TARGET_FILE:test-tools> --gtest_color=no --gtest_filter=*WithScreenReader*)
  set_tests_properties(tools-window-manager-accessibility PROPERTIES
    ENVIRONMENT "${BRENLOW_TEST_ENV};QT_SCALE_FACTOR=1" TIMEOUT 600)
endif()
