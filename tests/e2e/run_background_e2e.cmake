# The game left in the background in the middle of a level, twice from the same save:
#   HIDDEN  a script that ends while the game is still hidden; its run's analytics.ndjson must hold
#           no completion of the level and no interstitial, neither shown nor paid;
#   RETURN  a script that comes back; run by run_game_e2e.cmake, which checks ANALYTICS in order.
#   PAWHAVEN, MODE, DIR, SAVE, SETTINGS, ANALYTICS as in run_game_e2e.cmake.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/hidden/data")
file(COPY_FILE "${SAVE}" "${DIR}/hidden/data/prefs.dat")
execute_process(COMMAND "${PAWHAVEN}" --data-dir "${DIR}/hidden/data" --${MODE} --script "${HIDDEN}"
                        --settings "${SETTINGS}"
                WORKING_DIRECTORY "${DIR}/hidden" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
message("${err}")
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "pawhaven exited with '${status}' playing ${HIDDEN}")
endif()
file(STRINGS "${DIR}/hidden/data/analytics.ndjson" events)
foreach(line IN LISTS events)
    foreach(forbidden "\"status\":\"Complete\"" "\"adType\":\"Interstitial\"" "\"value\":\"INTER\"")
        string(FIND "${line}" "${forbidden}" hit)
        if(NOT hit EQUAL -1)
            message(FATAL_ERROR "the game reported while it was hidden (${forbidden}): ${line}")
        endif()
    endforeach()
endforeach()
message("nothing was completed, shown or paid while the game was hidden")

execute_process(COMMAND "${CMAKE_COMMAND}" -DPAWHAVEN=${PAWHAVEN} -DMODE=${MODE} -DDIR=${DIR}/return
                        -DSCRIPTS=${RETURN} -DSAVE=${SAVE} -DSETTINGS=${SETTINGS} -DANALYTICS=${ANALYTICS}
                        -P ${CMAKE_CURRENT_LIST_DIR}/run_game_e2e.cmake
                RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "the run that comes back from the background failed")
endif()
