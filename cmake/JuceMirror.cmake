# JUCE is compiled from a mirror of Debian's modules: a tree of links to its files, in which one header is our own
# edit of Debian's.
#
# JUCE's decoder of UTF-8 takes what is not UTF-8 for other characters: an overlong form of "/" or "." reads as the
# character itself, so a name in a folder can name a file outside it, and a lead byte before a plain character reads
# as a terminator. A `const char*` was also counted by the characters that it decodes and then copied as bytes, so
# bytes that are not UTF-8 overran the string's buffer. JUCE makes such strings by itself, of names in folders,
# devices and the environment, where no code of ours can check them first.
#
# In the mirror the header decodes as Unicode recommends, with one U+FFFD for each piece that is not UTF-8, and a
# string of UTF-8 is counted as the bytes that its copy writes: such a string keeps its bytes, so that a name still
# names the same file, and reads as text with U+FFFD in it.

set(juce_debian_modules "${JUCE_MODULES_DIR}")
set(juce_mirror "${PROJECT_BINARY_DIR}/juce-modules")
set(juce_edited juce_core/text/juce_CharPointer_UTF8.h)
set(juce_decoder "${CMAKE_CURRENT_LIST_DIR}/JuceUtf8Decoder.inc")

# A file added to JUCE or taken away from it configures the build again.
file(GLOB_RECURSE juce_files LIST_DIRECTORIES false CONFIGURE_DEPENDS RELATIVE "${juce_debian_modules}"
     "${juce_debian_modules}/*")
list(REMOVE_ITEM juce_files ${juce_edited})

# What the mirror holds of another JUCE, or of files that this one no longer has, goes.
file(GLOB_RECURSE mirrored LIST_DIRECTORIES false RELATIVE "${juce_mirror}" "${juce_mirror}/*")
list(REMOVE_ITEM mirrored ${juce_files} ${juce_edited})

foreach(file IN LISTS mirrored)
    file(REMOVE "${juce_mirror}/${file}")
endforeach()

# Real folders and linked files, so that a path with ".." in it stays inside the mirror.
foreach(file IN LISTS juce_files)
    set(original "${juce_debian_modules}/${file}")
    set(link "${juce_mirror}/${file}")
    set(linked "")

    if(IS_SYMLINK "${link}")
        file(READ_SYMLINK "${link}" linked)
    endif()

    if(NOT linked STREQUAL original)
        file(REMOVE "${link}")
        cmake_path(GET file PARENT_PATH folder)
        file(MAKE_DIRECTORY "${juce_mirror}/${folder}")
        file(CREATE_LINK "${original}" "${link}" SYMBOLIC)
    endif()
endforeach()

# Replaces in `edited` a text of Debian's header, which has to be there once.
function(replace_once stock ours)
    string(FIND "${edited}" "${stock}" first)
    string(FIND "${edited}" "${stock}" last REVERSE)

    if(first EQUAL -1 OR NOT first EQUAL last)
        message(FATAL_ERROR "This JUCE decodes UTF-8 otherwise than 7.0.5 did: "
                            "${juce_debian_modules}/${juce_edited} does not have \"${stock}\" once, "
                            "so ${CMAKE_CURRENT_LIST_FILE} cannot put its own decoder there.")
    endif()

    string(REPLACE "${stock}" "${ours}" replaced "${edited}")
    set(edited "${replaced}" PARENT_SCOPE)
endfunction()

# The stock decoder's members are renamed out of the way, which leaves them unused, and ours go in at the top of
# the class.
file(READ "${juce_debian_modules}/${juce_edited}" edited)
file(READ "${juce_decoder}" decoder)

replace_once("juce_wchar operator*() const noexcept" "juce_wchar stockCharacter() const noexcept")
replace_once("CharPointer_UTF8& operator++() noexcept" "CharPointer_UTF8& stockIncrement() noexcept")
replace_once("juce_wchar getAndAdvance() noexcept" "juce_wchar stockGetAndAdvance() noexcept")
replace_once("size_t length() const noexcept" "size_t stockLength() const noexcept")
replace_once("static bool isValidString (" "static bool stockIsValidString (")
replace_once("using CharType = char;\n" "using CharType = char;\n${decoder}")

set(kept "")

if(EXISTS "${juce_mirror}/${juce_edited}")
    file(READ "${juce_mirror}/${juce_edited}" kept)
endif()

# Never written through a link, which would lead into Debian's own files.
if(NOT kept STREQUAL edited OR IS_SYMLINK "${juce_mirror}/${juce_edited}")
    file(REMOVE "${juce_mirror}/${juce_edited}")
    file(WRITE "${juce_mirror}/${juce_edited}" "${edited}")
endif()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${juce_debian_modules}/${juce_edited}" "${juce_decoder}")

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
