# Included by tests/CMakeLists.txt: the built program itself, run as a process to its exit
# (tests/smoke/run-program judges status and output). Offscreen, a small Qt plugin loaded into
# the unchanged program (tests/smoke/CloserPlugin.cpp) closes its boxes and then its main window
# as a window system would; each run once in the "C" locale and once in de_DE.UTF-8 ("," decimals),
# which must be installed (scripts/install-deps), and the closer reports the decimal point the
# program runs with.
add_library(brenlow-closer MODULE ${CMAKE_CURRENT_SOURCE_DIR}/smoke/CloserPlugin.cpp)
target_link_libraries(brenlow-closer PRIVATE Qt6::Widgets)
set_target_properties(brenlow-closer PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/smoke-plugins/generic)
add_dependencies(brenlow-closer brenlow)

set(BRENLOW_SMOKE_RUN ${CMAKE_CURRENT_SOURCE_DIR}/smoke/run-program)
set(BRENLOW_SMOKE_ENV ${BRENLOW_TEST_ENV}
  "QT_PLUGIN_PATH=${CMAKE_CURRENT_BINARY_DIR}/smoke-plugins"
  "QT_QPA_GENERIC_PLUGINS=brenlowcloser")
# The shipped chart as the program folder holds it (9 nodes); one cut off in its fifth record,
# of which the four whole records are shown and a box tells that it was opened in part; one that
# does not exist, which a box reports.
set(chart_args /o $<TARGET_FILE_DIR:brenlow>/PerceptionMap.flc)
set(chart_expect --expect "closer: nodes shown: 9" --reject "closer: closing a modal box")
# The example program shipped beside it (7 nodes).
set(example-chart_args /o $<TARGET_FILE_DIR:brenlow>/ProgramExample.flc)
set(example-chart_expect --expect "closer: nodes shown: 7" --reject "closer: closing a modal box")
set(damaged-chart_args /o ${CMAKE_CURRENT_SOURCE_DIR}/smoke/damaged.flc)
set(damaged-chart_expect
  --expect "closer: closing a modal box: The flowchart was opened in part.  The file ${CMAKE_CURRENT_SOURCE_DIR}/smoke/damaged.flc ends inside node 5: nodes 1 to 4 were read, the rest could not be."
  --expect "closer: nodes shown: 4")
# The shipped chart copied under a folder and a name in Latin-1, which are not UTF-8.
set(latin1-chart_args)
set(latin1-chart_expect --open-as-latin1 $<TARGET_FILE_DIR:brenlow>/PerceptionMap.flc
  --expect "closer: nodes shown: 9" --reject "closer: closing a modal box")
set(missing-chart_args /o ${CMAKE_CURRENT_BINARY_DIR}/no-such-chart.flc)
set(missing-chart_expect
  --expect "closer: closing a modal box: The flowchart could not be opened."
  --expect "closer: nodes shown: 0")
# 5,000 bytes of a seeded generator (Python's random.seed(5000), getrandbits(8) each), which hold
# no chart: a box says so, naming the file, and the empty start-up chart stays.
set(random-bytes-chart_args /o ${CMAKE_CURRENT_SOURCE_DIR}/smoke/random-bytes.flc)
set(random-bytes-chart_expect
  --expect "closer: closing a modal box: The flowchart could not be opened.  The file ${CMAKE_CURRENT_SOURCE_DIR}/smoke/random-bytes.flc holds no flowchart."
  --expect "closer: nodes shown: 0")

foreach(locale IN ITEMS C de_DE.UTF-8)
  if(locale STREQUAL "C")
    set(suffix c)
    set(locale_args --expect "closer: decimal point: .")
  else()
    set(suffix de)
    # The program's own C library must answer ",": a locale that is listed but does not load
    # (LOCPATH elsewhere, a broken archive) leaves the program in "C".
    set(locale_args --locale ${locale} --expect "closer: decimal point: ,")
  endif()
  foreach(case IN ITEMS chart example-chart damaged-chart latin1-chart missing-chart random-bytes-chart)
    add_test(NAME smoke-${case}-${suffix}
      COMMAND ${BRENLOW_SMOKE_RUN} ${locale_args} ${${case}_expect}
              --expect "closer: closing the main window"
              -- $<TARGET_FILE:brenlow> ${${case}_args})
    set_tests_properties(smoke-${case}-${suffix} PROPERTIES
      ENVIRONMENT "${BRENLOW_SMOKE_ENV}" TIMEOUT 300)
  endforeach()
endforeach()

# A case-study download in flight when the main window closes (a server that sends one byte a
# second and never ends the body): the program ends at once, the partial download abandoned and
# no file left in the per-user data folder. The closer starts the download from the case-study
# bar and closes the main window once the first bytes have arrived and the progress box is up;
# the bound after the close only catches a program that runs on (it would until killed).
add_executable(trickle-server ${CMAKE_CURRENT_SOURCE_DIR}/smoke/TrickleServer.cpp)
target_link_libraries(trickle-server PRIVATE Qt6::Network)
add_dependencies(brenlow-closer trickle-server)
add_test(NAME smoke-download-close
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke/run-download-close $<TARGET_FILE:trickle-server>
          --exit-within 20 --no-data-files
          --expect "closer: download received" --expect "closer: progress box shown"
          --expect "closer: closing the main window"
          -- $<TARGET_FILE:brenlow>)
set_tests_properties(smoke-download-close PROPERTIES ENVIRONMENT "${BRENLOW_SMOKE_ENV}" TIMEOUT 300)
# A lock file beside the settings file that cannot be taken: the close, which stores the node
# colours, waits a moment for it at most, tells once that they could not be stored (the closer
# closes that box) and the program ends. Without a bound the close would wait for ever (a link
# to nothing) or half a minute (a lock file just made); the low limit catches a hang.
set(link-to-nothing_told "is a symbolic link to a file that does not exist, not a plain file.")
set(empty_told "is held by another program or cannot be used: it was not given up within a second.")
set(garbage_told ${empty_told})
foreach(kind IN ITEMS link-to-nothing empty garbage)
  add_test(NAME smoke-settings-lock-${kind}
    COMMAND ${BRENLOW_SMOKE_RUN} --timeout 60 --settings-lock ${kind}
            --expect "closer: closing the main window"
            --expect "closer: closing a modal box: The setting backcolor (Colours) could not be stored in"
            --expect "Brenlow.ini.lock ${${kind}_told}"
            -- $<TARGET_FILE:brenlow>)
  set_tests_properties(smoke-settings-lock-${kind} PROPERTIES
    ENVIRONMENT "${BRENLOW_SMOKE_ENV}" TIMEOUT 90)
endforeach()

# A settings folder that is a plain file: start-up tells once, naming it in a sentence, that the
# defaults are used and that no setting changed in the run is kept (the closer closes the real
# box); the close, which stores the node colours, fails without a word and the program ends.
add_test(NAME smoke-settings-folder-a-file
  COMMAND ${BRENLOW_SMOKE_RUN} --timeout 60 --settings-folder-a-file
          --expect "closer: closing the main window"
          --expect "closer: closing a modal box: The settings file "
          --expect "/Brenlow/Brenlow.ini cannot be read: The folder "
          --expect "/config/Brenlow is a plain file, not a folder.  The program uses its default settings, and no setting changed in this run is kept."
          --reject "could not be stored"
          -- $<TARGET_FILE:brenlow>)
set_tests_properties(smoke-settings-folder-a-file PROPERTIES
  ENVIRONMENT "${BRENLOW_SMOKE_ENV}" TIMEOUT 90)

# Charts at the node bound in the layouts that put every node in the first screen, one over the
# other (a grid of 20-pixel steps, and stairs where every node shows a corner of its own): the
# program opens and closes them and ends cleanly. A crash check, not a timed test: the bound is
# there only to catch a hang.
add_executable(write-big-chart ${CMAKE_CURRENT_SOURCE_DIR}/smoke/WriteBigChart.cpp)
target_include_directories(write-big-chart PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(write-big-chart PRIVATE chart)
foreach(layout IN ITEMS grid stairs)
  add_test(NAME smoke-big-chart-${layout}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke/run-big-chart $<TARGET_FILE:write-big-chart> ${layout} 100000
            --timeout 600 --expect "closer: nodes shown: 100000" --reject "closer: closing a modal box"
            --expect "closer: closing the main window"
            -- $<TARGET_FILE:brenlow>)
  set_tests_properties(smoke-big-chart-${layout} PROPERTIES
    ENVIRONMENT "${BRENLOW_SMOKE_ENV}" TIMEOUT 900)
endforeach()
