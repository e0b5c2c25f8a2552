# The kinds of target that the project is made of.

# Whatever the plug-in looks for at run time is gathered here and then copied into each product. A target that
# writes into this folder is made a dependency of `resources`.
set(ATELIQ_RESOURCES_DIR "${PROJECT_BINARY_DIR}/Resources")
file(MAKE_DIRECTORY "${ATELIQ_RESOURCES_DIR}")
add_custom_target(resources)

# Copies files of the source tree into the resources folder.
function(ateliq_copy_resources target)
    foreach(file IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH file)
        cmake_path(GET file FILENAME name)
        add_custom_command(OUTPUT "${ATELIQ_RESOURCES_DIR}/${name}" DEPENDS "${file}"
                           COMMAND "${CMAKE_COMMAND}" -E copy "${file}" "${ATELIQ_RESOURCES_DIR}/${name}" VERBATIM)
        list(APPEND copies "${ATELIQ_RESOURCES_DIR}/${name}")
    endforeach()

    add_custom_target(${target} DEPENDS ${copies})
    add_dependencies(resources ${target})
endfunction()

# A program or library that travels in the resources folder.
function(ateliq_make_companion target)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${ATELIQ_RESOURCES_DIR}"
                                               LIBRARY_OUTPUT_DIRECTORY "${ATELIQ_RESOURCES_DIR}")
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PRIVATE ateliq_warnings)
    add_dependencies(resources ${target})
endfunction()

# A target that does nothing but precompile the given headers, for others to reuse.
function(ateliq_add_precompiled_header target)
    file(CONFIGURE OUTPUT "${target}.cpp" CONTENT "")
    add_library(${target} OBJECT "${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp")
    target_link_libraries(${target} PRIVATE ateliq_juce ateliq_warnings)
    target_precompile_headers(${target} PRIVATE <juce_audio_utils/juce_audio_utils.h> ${ARGN})
endfunction()

# One layer of the plug-in, `ateliq_<name>`: every source in and below the current folder, on top of the given targets.
function(ateliq_add_layer name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    add_library(ateliq_${name} STATIC ${sources} "${PROJECT_BINARY_DIR}/src/ateliq_pch.cpp")
    target_include_directories(ateliq_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(ateliq_${name} PUBLIC ateliq_juce ${ARGN} PRIVATE ateliq_warnings)
    target_precompile_headers(ateliq_${name} REUSE_FROM ateliq_pch)
endfunction()
