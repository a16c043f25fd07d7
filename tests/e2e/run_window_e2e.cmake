# The game in a real window on a virtual X display (xvfb-run), its output read by HELPER, which acts
# on the window from outside (xdotool) when SCRIPT logs its cue. The game's exit status decides.
#   PAWHAVEN, DIR, SAVE, SETTINGS as in run_game_e2e.cmake; SCRIPT, HELPER.
foreach(tool xvfb-run xdotool)
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
        message(FATAL_ERROR "${tool} is missing: tools/install-deps installs it (tools/debian-packages.txt)")
    endif()
endforeach()
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/data")
file(COPY_FILE "${SAVE}" "${DIR}/data/prefs.dat")
set(game "'${PAWHAVEN}' --data-dir '${DIR}/data' --settings '${SETTINGS}' --script '${SCRIPT}'")
execute_process(COMMAND ${found_xvfb-run} -a -s "-screen 0 1080x1920x24"
                        bash -c "set -o pipefail; ${game} 2>&1 | '${HELPER}'"
                WORKING_DIRECTORY "${DIR}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
message("${err}")
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "the windowed run exited with '${status}'")
endif()
