# Flags every target of the project links through skyrill_options.
add_library(skyrill_options INTERFACE)
target_compile_options(skyrill_options INTERFACE
    -Wall -Wextra -pedantic -Wold-style-cast -Wnon-virtual-dtor -Wshadow -Woverloaded-virtual)
target_compile_definitions(skyrill_options INTERFACE
    QT_NO_KEYWORDS QT_NO_FOREACH QT_DISABLE_DEPRECATED_UP_TO=0x060400)
# The program's own code (not its tests, whose expectations are plain
# literals) names every text's encoding and joins texts without temporaries.
# Libraries and programs link it PRIVATE.
add_library(skyrill_strict_strings INTERFACE)
target_compile_definitions(skyrill_strict_strings INTERFACE QT_NO_CAST_FROM_ASCII QT_USE_QSTRINGBUILDER)
if(SKYRILL_WERROR)
    target_compile_options(skyrill_options INTERFACE -Werror)
endif()
if(SKYRILL_SANITIZE)
    target_compile_options(skyrill_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(skyrill_options INTERFACE -fsanitize=address,undefined)
endif()
if(SKYRILL_TSAN)
    target_compile_options(skyrill_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(skyrill_options INTERFACE -fsanitize=thread)
endif()
if(SKYRILL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "SKYRILL_FUZZ needs clang with libFuzzer: configure with CC=clang CXX=clang++")
    endif()
    # Every library is instrumented for the fuzzer's coverage; only the fuzz
    # targets link its main (fuzz/CMakeLists.txt).
    target_compile_options(skyrill_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1)
    target_link_options(skyrill_options INTERFACE -fsanitize=address,undefined)
endif()

# skyrill_add_test(NAME sources... LIBS libs...): one GoogleTest executable registered with CTest.
function(skyrill_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
