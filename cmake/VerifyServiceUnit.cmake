# Checks the shipped systemd unit with systemd-analyze verify, its ExecStart
# pointed at the built program in a copy, and fails on every complaint about
# it (systemd-analyze only warns about unknown keys and bad values).
# Run as: cmake -DUNIT=<unit file> -DPROGRAM=<built skyrilld> -DWORK_DIR=<empty folder> -P VerifyServiceUnit.cmake
find_program(SYSTEMD_ANALYZE systemd-analyze REQUIRED)
get_filename_component(unit_name "${UNIT}" NAME)
file(READ "${UNIT}" unit)
string(REPLACE "/usr/local/bin/skyrilld" "${PROGRAM}" unit "${unit}")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(WRITE "${WORK_DIR}/${unit_name}" "${unit}")
execute_process(COMMAND "${SYSTEMD_ANALYZE}" verify "${WORK_DIR}/${unit_name}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(FIND "${output}${errors}" "${unit_name}" complaint)
if(NOT result EQUAL 0 OR NOT complaint EQUAL -1)
    message(FATAL_ERROR "systemd-analyze verify ${unit_name} failed (${result}):\n${output}${errors}")
endif()
message(STATUS "${unit_name} verified")
