# Plays SCRIPT (which records itself with `record recorded.script`) in one fresh folder, then the
# recording in another, and checks that both runs leave the same saved progress.
#   PAWHAVEN  the binary   MODE  headless | offscreen   DIR  the test's folder (wiped first)
#   SCRIPT    the session  SETTINGS  stand-in settings for both runs
file(REMOVE_RECURSE "${DIR}")
set(mode_flag --headless)
if(MODE STREQUAL "offscreen")
    set(mode_flag --offscreen)
endif()

function(play name script)
    file(MAKE_DIRECTORY "${DIR}/${name}/data")
    execute_process(COMMAND "${PAWHAVEN}" ${mode_flag} --data-dir "${DIR}/${name}/data" --settings "${SETTINGS}"
                            --script "${script}"
                    WORKING_DIRECTORY "${DIR}/${name}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message("---- ${name}\n${out}${err}")
    if(NOT status STREQUAL "0")
        message(FATAL_ERROR "the ${name} run exited with '${status}'")
    endif()
endfunction()

play(session "${SCRIPT}")
set(recording "${DIR}/session/recorded.script")
if(NOT EXISTS "${recording}")
    message(FATAL_ERROR "the session wrote no recording")
endif()
file(READ "${recording}" recorded)
message("---- recorded.script\n${recorded}")
foreach(step "tap Level0/Level0Canvas/CatTypeUi/ConfirmButton" "type Mochi" "key backspace"
             "tap Level1/ChoiceCanvas/PoliteButton" "tap Canvas/LevelComplete/ClaimButton" "back")
    string(FIND "${recorded}" "${step}\n" at)
    if(at LESS 0)
        message(FATAL_ERROR "the recording lacks \"${step}\"")
    endif()
endforeach()

play(replay "${recording}")
file(READ "${DIR}/session/data/prefs.dat" saved)
file(READ "${DIR}/replay/data/prefs.dat" replayed)
if(NOT saved STREQUAL replayed)
    message(FATAL_ERROR "the replay saved something else:\nsession: ${saved}\nreplay:  ${replayed}")
endif()
message("both runs saved: ${saved}")
