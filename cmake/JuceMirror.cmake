# JUCE is compiled from a mirror of Debian's modules: a tree of links to its files, in which one header is our own
# edit of Debian's.
#
# JUCE turns a `const char*` into a string by counting the characters that it decodes, and then copies the bytes.
# Bytes that are not UTF-8 decode to fewer bytes than they take, so the copy runs past the end of the string's
# buffer. JUCE makes such strings by itself, of names in folders, devices and the environment, where no code of ours
# can check them first. In the mirror that copy decodes and encodes again as the count does, so the two agree:
# what is not UTF-8 comes out cut short or changed, but well formed, and never larger than its buffer.
#
# A string made of bytes of a given length is left as JUCE makes it, a copy of the bytes: it fits its buffer, and
# code of ours can still tell that it is not text, as it does with the names in a zip archive.

set(juce_debian_modules "${JUCE_MODULES_DIR}")
set(juce_mirror "${PROJECT_BINARY_DIR}/juce-modules")

file(GLOB_RECURSE juce_files LIST_DIRECTORIES false RELATIVE "${juce_debian_modules}" "${juce_debian_modules}/*")
set(juce_edited juce_core/text/juce_CharPointer_UTF8.h)
list(REMOVE_ITEM juce_files ${juce_edited})

# Real folders and linked files, so that a path with ".." in it stays inside the mirror.
foreach(file IN LISTS juce_files)
    if(NOT IS_SYMLINK "${juce_mirror}/${file}")
        file(REMOVE "${juce_mirror}/${file}")
        cmake_path(GET file PARENT_PATH folder)
        file(MAKE_DIRECTORY "${juce_mirror}/${folder}")
        file(CREATE_LINK "${juce_debian_modules}/${file}" "${juce_mirror}/${file}" SYMBOLIC)
    endif()
endforeach()

# The copy of UTF-8 into UTF-8 byte by byte loses its name, so that such copies take the general one, which decodes.
file(READ "${juce_debian_modules}/${juce_edited}" header)
set(byte_copy "void writeAll (const CharPointer_UTF8 src) noexcept")
string(FIND "${header}" "${byte_copy}" at)
string(REPLACE "${byte_copy}" "void copyBytesUnchecked (const CharPointer_UTF8 src) noexcept" edited "${header}")

if(at EQUAL -1 OR edited MATCHES "writeAll \\(const CharPointer_UTF8")
    message(FATAL_ERROR "This JUCE copies UTF-8 otherwise than 7.0.5 did: see ${CMAKE_CURRENT_LIST_FILE}")
endif()

set(kept "")

if(EXISTS "${juce_mirror}/${juce_edited}")
    file(READ "${juce_mirror}/${juce_edited}" kept)
endif()

# Never written through a link, which would lead into Debian's own files.
if(NOT kept STREQUAL edited OR IS_SYMLINK "${juce_mirror}/${juce_edited}")
    file(REMOVE "${juce_mirror}/${juce_edited}")
    file(WRITE "${juce_mirror}/${juce_edited}" "${edited}")
endif()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${juce_debian_modules}/${juce_edited}")

# Every module, and every wrapper that the plug-in targets compile, from the mirror.
set(JUCE_MODULES_DIR "${juce_mirror}")
get_property(targets DIRECTORY "${PROJECT_SOURCE_DIR}" PROPERTY BUILDSYSTEM_TARGETS)
list(FILTER targets INCLUDE REGEX "^juce_")

foreach(target IN LISTS targets)
    foreach(property INTERFACE_SOURCES INTERFACE_INCLUDE_DIRECTORIES)
        get_target_property(value ${target} ${property})

        if(value)
            list(TRANSFORM value REPLACE "^${juce_debian_modules}(/|$)" "${juce_mirror}\\1")
            set_target_properties(${target} PROPERTIES ${property} "${value}")
        endif()
    endforeach()
endforeach()
