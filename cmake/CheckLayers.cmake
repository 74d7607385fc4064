# Fails when a source file includes a header of a layer above its own.
# Run as: cmake -DSOURCE_DIR=<checkout> -P CheckLayers.cmake
#
# Each folder names the folders it may include from (its own always). The
# libraries enforce the same order at link time; this check also catches a
# header-only include, which links without complaint.
set(allowed_station "")
set(allowed_settings "")
set(allowed_texts "station")
set(allowed_link "station")
set(allowed_store "station;settings;link")
set(allowed_upload "station;settings;link;store")
set(allowed_history "station;settings;texts;link;store;resources;widgets")
set(allowed_resources "")
set(allowed_widgets "station;texts")
set(allowed_display "station;settings;texts;link;store;resources;widgets")
set(allowed_config "station;settings;texts;link;store;resources;widgets")
set(allowed_tools/simulator "")
set(allowed_tools/cli "station;settings;texts;link;store;upload;history")
set(allowed_service "station;settings;texts;link;store;upload;tools/simulator")
set(layers station settings texts link store upload history resources widgets display config
    tools/simulator tools/cli service app)

set(failures "")
foreach(layer IN LISTS layers)
    if(layer STREQUAL "app")
        continue() # the program may use every layer
    endif()
    file(GLOB sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^#include \"[^\"]+/[^\"]+\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"(.+)/[^/]+\".*$" "\\1" folder "${line}")
            if(folder STREQUAL layer)
                continue()
            endif()
            list(FIND allowed_${layer} "${folder}" found)
            if(found EQUAL -1)
                file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
                list(APPEND failures "${shown}: ${line} (${layer} may not use ${folder})")
            endif()
        endforeach()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n" report)
    message(FATAL_ERROR "Includes that climb a layer:\n${report}")
endif()
message(STATUS "Every include keeps to its layer.")
