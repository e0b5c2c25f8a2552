# The mirror of JUCE follows the JUCE that a build folder is configured with: run as
#   cmake -DJUCE=<modules> -DMIRROR=<JuceMirror.cmake> -DWORK=<scratch folder> -P JuceMirrorTest.cmake

set(header juce_core/text/juce_CharPointer_UTF8.h)
file(REMOVE_RECURSE "${WORK}")

# A JUCE of the given files, with the real header whose decoder the mirror replaces.
function(make_juce name)
    foreach(file IN LISTS ARGN)
        file(WRITE "${WORK}/${name}/${file}" "// ${name}\n")
    endforeach()

    file(MAKE_DIRECTORY "${WORK}/${name}/juce_core/text")
    file(COPY_FILE "${JUCE}/${header}" "${WORK}/${name}/${header}")
endfunction()

function(configure juce)
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK}/project" -B "${WORK}/build" -G Ninja
                            "-DJUCE_MODULES_DIR=${WORK}/${juce}"
                    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(failed ${failed} PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
endfunction()

# Says what each file of the mirror is: the JUCE file that it leads to, or "ours".
function(expect_mirror)
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${WORK}/build/juce-modules" "${WORK}/build/juce-modules/*")
    set(seen "")

    foreach(file IN LISTS found)
        if(IS_SYMLINK "${WORK}/build/juce-modules/${file}")
            file(READ_SYMLINK "${WORK}/build/juce-modules/${file}" target)
            string(REPLACE "${WORK}/" "" target "${target}")
        else()
            file(READ "${WORK}/build/juce-modules/${file}" text)
            string(FIND "${text}" "DecodedCharacter" at)
            set(target "ours")

            if(at EQUAL -1)
                set(target "stock")
            endif()
        endif()

        list(APPEND seen "${file} -> ${target}")
    endforeach()

    list(SORT seen)
    set(expected ${ARGN})
    list(SORT expected)

    if(NOT seen STREQUAL expected)
        string(REPLACE ";" "\n  " seen "${seen}")
        string(REPLACE ";" "\n  " expected "${expected}")
        message(SEND_ERROR "The mirror holds\n  ${seen}\nrather than\n  ${expected}")
    endif()
endfunction()

file(WRITE "${WORK}/project/CMakeLists.txt"
     "cmake_minimum_required(VERSION 3.25)\nproject(mirror NONE)\ninclude(\"${MIRROR}\")\n")

make_juce(one juce_core/kept.h juce_core/gone.h)
make_juce(two juce_core/kept.h juce_gui_basics/new.h)

configure(one)
expect_mirror("${header} -> ours" "juce_core/kept.h -> one/juce_core/kept.h" "juce_core/gone.h -> one/juce_core/gone.h")

# Another JUCE in the same build folder.
configure(two)
expect_mirror("${header} -> ours" "juce_core/kept.h -> two/juce_core/kept.h"
              "juce_gui_basics/new.h -> two/juce_gui_basics/new.h")

# A file added to JUCE later, which the build notices by itself.
file(WRITE "${WORK}/two/juce_core/added.h" "// two\n")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK}/build" RESULT_VARIABLE failed OUTPUT_QUIET)
expect_mirror("${header} -> ours" "juce_core/kept.h -> two/juce_core/kept.h"
              "juce_gui_basics/new.h -> two/juce_gui_basics/new.h" "juce_core/added.h -> two/juce_core/added.h")

# A JUCE whose decoder is not the one that ours replaces stops the configuration with the reason.
make_juce(other)
file(READ "${WORK}/other/${header}" text)
string(REPLACE "getAndAdvance" "nextCharacter" text "${text}")
file(WRITE "${WORK}/other/${header}" "${text}")
configure(other)

if(NOT failed OR NOT output MATCHES "does not have \"juce_wchar getAndAdvance\\(\\) noexcept\" once")
    message(SEND_ERROR "A JUCE with another decoder was configured (${failed}):\n${output}")
endif()
