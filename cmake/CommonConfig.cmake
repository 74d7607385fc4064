# Flags every target of the project links through skyrill_options.
add_library(skyrill_options INTERFACE)
target_compile_options(skyrill_options INTERFACE
    -Wall -Wextra -pedantic -Wold-style-cast -Wnon-virtual-dtor -Wshadow)
target_compile_definitions(skyrill_options INTERFACE
    QT_NO_KEYWORDS QT_NO_FOREACH)
if(SKYRILL_WERROR)
    target_compile_options(skyrill_options INTERFACE -Werror)
endif()
if(SKYRILL_SANITIZE)
    target_compile_options(skyrill_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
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
