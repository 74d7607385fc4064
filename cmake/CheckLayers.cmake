# Fails when a source file includes a header of a library its own may not use.
# Run as: cmake -DSOURCE_DIR=<checkout> -P CheckLayers.cmake
#
# Every folder is one library. The table below says which library each folder
# builds and which libraries each may include from (its own always). The
# libraries enforce the same order at link time; this check also catches a
# header-only include, which links without complaint. A folder not in the
# table belongs to the library of its nearest parent that is (texts/tables is
# texts).
set(library_folders
    station skyrill_station
    settings skyrill_settings
    texts skyrill_texts
    link skyrill_link
    store skyrill_store
    upload skyrill_upload
    mqtt skyrill_mqtt
    reports skyrill_reports
    reports/windows skyrill_reports_windows
    web skyrill_web
    history skyrill_history
    history/windows skyrill_history_windows
    resources skyrill_resources
    widgets skyrill_widgets
    display skyrill_display
    config skyrill_config
    tools/simulator skyrill_simulator
    tools/cli skyrill_cli_commands
    service skyrill_service
    app/shell skyrill_shell
    app skyrill_app)

set(uses_skyrill_station "")
set(uses_skyrill_settings "")
set(uses_skyrill_texts skyrill_station)
set(uses_skyrill_link skyrill_station)
set(uses_skyrill_store skyrill_station skyrill_settings skyrill_link)
set(uses_skyrill_upload skyrill_station skyrill_settings skyrill_link skyrill_store)
set(uses_skyrill_web skyrill_station skyrill_settings skyrill_texts skyrill_link skyrill_store skyrill_reports)
set(uses_skyrill_mqtt skyrill_station skyrill_settings skyrill_link skyrill_store)
set(uses_skyrill_reports skyrill_station skyrill_settings skyrill_link skyrill_store)
set(uses_skyrill_reports_windows skyrill_station skyrill_settings skyrill_texts skyrill_link skyrill_store
    skyrill_reports skyrill_widgets)
set(uses_skyrill_history skyrill_station skyrill_settings skyrill_texts skyrill_link skyrill_store)
set(uses_skyrill_resources "")
set(uses_skyrill_widgets skyrill_station skyrill_texts)
set(uses_skyrill_history_windows skyrill_station skyrill_settings skyrill_texts skyrill_link skyrill_store
    skyrill_history skyrill_resources skyrill_widgets)
set(uses_skyrill_display skyrill_station skyrill_texts skyrill_link skyrill_resources skyrill_widgets)
set(uses_skyrill_config skyrill_station skyrill_settings skyrill_texts skyrill_link skyrill_upload skyrill_mqtt
    skyrill_resources skyrill_widgets)
set(uses_skyrill_simulator "")
set(uses_skyrill_cli_commands skyrill_station skyrill_settings skyrill_texts skyrill_link skyrill_store skyrill_upload
    skyrill_mqtt skyrill_reports skyrill_history)
set(uses_skyrill_service skyrill_station skyrill_settings skyrill_texts skyrill_link skyrill_store skyrill_upload
    skyrill_mqtt skyrill_reports skyrill_simulator skyrill_web)
set(uses_skyrill_shell skyrill_station skyrill_settings skyrill_texts skyrill_link skyrill_service)
set(uses_skyrill_app ALL) # the program may use every library

# library_of(<folder> <out>): the library a folder belongs to, or "" when none.
function(library_of folder out)
    set(${out} "" PARENT_SCOPE)
    while(folder)
        list(FIND library_folders "${folder}" at)
        if(at GREATER -1)
            math(EXPR at "${at} + 1")
            list(GET library_folders ${at} library)
            set(${out} "${library}" PARENT_SCOPE)
            return()
        endif()
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endfunction()

set(failures "")
list(LENGTH library_folders length)
math(EXPR last "${length} - 1")
foreach(at RANGE 0 ${last} 2)
    list(GET library_folders ${at} folder)
    math(EXPR next "${at} + 1")
    list(GET library_folders ${next} library)
    if(uses_${library} STREQUAL "ALL")
        continue()
    endif()
    file(GLOB sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^#include \"[^\"]+/[^\"]+\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"(.+)/[^/]+\".*$" "\\1" included_folder "${line}")
            library_of("${included_folder}" included)
            if(included STREQUAL library)
                continue()
            endif()
            file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
            if(NOT included)
                list(APPEND failures "${shown}: ${line} (${included_folder}/ is no library's folder)")
                continue()
            endif()
            list(FIND uses_${library} "${included}" found)
            if(found EQUAL -1)
                list(APPEND failures "${shown}: ${line} (${library} may not use ${included})")
            endif()
        endforeach()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n" report)
    message(FATAL_ERROR "Includes that leave their library's layer:\n${report}")
endif()
message(STATUS "Every include keeps to its library's layer.")
