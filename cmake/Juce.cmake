# JUCE, compiled once into `ateliq_juce` for the products, the tests and the benchmarks together.

find_package(JUCE 7.0.5 CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)

include(cmake/JuceMirror.cmake)

# Debian's JUCE carries no codecs of its own.
pkg_check_modules(codecs REQUIRED IMPORTED_TARGET flac vorbisfile vorbisenc vorbis ogg libpng libjpeg)

add_library(ateliq_juce STATIC)

foreach(module core events data_structures graphics gui_basics gui_extra
               audio_basics audio_devices audio_formats audio_processors audio_utils dsp)
    # A module's target hands its sources to whatever links it. Taking them away leaves its headers and flags.
    get_target_property(sources juce_${module} INTERFACE_SOURCES)
    set_target_properties(juce_${module} PROPERTIES INTERFACE_SOURCES "")
    target_sources(ateliq_juce PRIVATE ${sources})
    target_link_libraries(ateliq_juce PUBLIC juce_${module})
endforeach()

target_include_directories(ateliq_juce SYSTEM PUBLIC "${JUCE_MODULES_DIR}")
target_link_libraries(ateliq_juce PUBLIC PkgConfig::codecs ateliq_sanitizers)

target_compile_definitions(ateliq_juce PUBLIC
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_JACK=1
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_USE_CURL=0
    JUCE_USE_MP3AUDIOFORMAT=1
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_WEB_BROWSER=0)

# Compiled apart from the plug-in, JUCE does not know its name, and would join a JACK server as "JUCEJack".
set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_devices/juce_audio_devices.cpp" PROPERTIES
    COMPILE_DEFINITIONS [[JUCE_JACK_CLIENT_NAME="Effect Ateliq"]])
