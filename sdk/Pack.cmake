# Lays out a new projects folder in STAGE and packs it into ARCHIVE. The same sources always give the same bytes.

file(REMOVE_RECURSE "${STAGE}")
file(GLOB first_project "${CMAKE_CURRENT_LIST_DIR}/templates/MyEffect.*")

file(COPY "${CMAKE_CURRENT_LIST_DIR}/include" DESTINATION "${STAGE}" NO_SOURCE_PERMISSIONS)
file(COPY "${CMAKE_CURRENT_LIST_DIR}/examples/" ${first_project} DESTINATION "${STAGE}/src" NO_SOURCE_PERMISSIONS)
file(MAKE_DIRECTORY "${STAGE}/sounds")

# A glob comes sorted, which a folder's own order is not.
file(GLOB_RECURSE entries RELATIVE "${STAGE}" "${STAGE}/*")

# Unlike --mtime, SOURCE_DATE_EPOCH fixes all three of the times that an entry carries.
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC SOURCE_DATE_EPOCH=1704067200
            "${CMAKE_COMMAND}" -E tar cf "${ARCHIVE}" --format=zip -- ${entries} sounds
    WORKING_DIRECTORY "${STAGE}"
    COMMAND_ERROR_IS_FATAL ANY)
