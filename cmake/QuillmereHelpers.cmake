# quillmere_add_test(<name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>])
#
# Builds one QtTest executable and registers it with CTest. Tests run on Qt's
# offscreen platform unless they set QT_QPA_PLATFORM themselves.
function(quillmere_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE Qt6::Test quillmere_test_support ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0"
        TIMEOUT 600)
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
endfunction()

# quillmere_add_display_test(<name> SOURCES <files...> [LIBS <targets...>])
#
# Like quillmere_add_test, but runs the test on a real X server (Xvfb) with a
# window manager, for tests that look at what a person would see.
function(quillmere_add_display_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE Qt6::Test quillmere_test_support ${ARG_LIBS})
    add_test(NAME ${name}
        COMMAND xvfb-run -a -s "-screen 0 1280x1024x24"
                ${CMAKE_SOURCE_DIR}/tests/support/with-window-manager.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=xcb;ASAN_OPTIONS=detect_leaks=0"
        LABELS display
        TIMEOUT 300)
endfunction()
