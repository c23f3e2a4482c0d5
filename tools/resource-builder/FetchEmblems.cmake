# Fetches the emblem set with the npm client, checks it and leaves icons.json in FOLDER.

set(package "@iconify-json/game-icons@1.2.4")
set(integrity "sha512-/HDDZxowXgDJcOEwPspUCq5RuDdl25OyZKdtxqqiPJQNTrWIym7r4StLzIVs77DyNzOWWhH5wDqwYR3WHeDfkg==")

file(MAKE_DIRECTORY "${FOLDER}")
execute_process(COMMAND npm pack ${package} --json --prefer-offline --ignore-scripts
                WORKING_DIRECTORY "${FOLDER}" OUTPUT_VARIABLE report COMMAND_ERROR_IS_FATAL ANY)
string(JSON found GET "${report}" 0 integrity)
string(JSON archive GET "${report}" 0 filename)
if(NOT found STREQUAL integrity)
    message(FATAL_ERROR "${package} has the integrity hash ${found}, not the pinned one")
endif()

file(ARCHIVE_EXTRACT INPUT "${FOLDER}/${archive}" DESTINATION "${FOLDER}" PATTERNS package/icons.json TOUCH)
file(RENAME "${FOLDER}/package/icons.json" "${FOLDER}/icons.json")
file(REMOVE_RECURSE "${FOLDER}/package" "${FOLDER}/${archive}")
