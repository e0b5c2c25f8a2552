# How everything is compiled and linked.

set(ATELIQ_SANITIZERS "" CACHE STRING "What to pass to -fsanitize, for example address,undefined")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# We live in a process with other plug-ins, some with a JUCE of their own: export the entry points and nothing else.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

# Programs are compiled like libraries, so that one precompiled header serves both.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_COMPILE_OPTIONS_PIE -fPIC)

add_compile_options(-ffunction-sections -fdata-sections "SHELL:-Xclang -fno-pch-timestamp")
add_link_options(-fuse-ld=lld LINKER:--gc-sections LINKER:--as-needed)

find_program(CCACHE ccache)

if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${CCACHE}")
endif()

# For all of our own code.
add_library(ateliq_warnings INTERFACE)
target_compile_options(ateliq_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wimplicit-fallthrough -Wnon-virtual-dtor -Woverloaded-virtual -Werror)

# For code that runs in a process of ours or of a test. What lldb loads, for one, has to do without.
add_library(ateliq_sanitizers INTERFACE)

if(ATELIQ_SANITIZERS)
    target_compile_options(ateliq_sanitizers INTERFACE
        -fsanitize=${ATELIQ_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)

    # The runtime is a shared library, so that a host that was built without it can be given it for the plug-in.
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-runtime-dir
                    OUTPUT_VARIABLE runtimes OUTPUT_STRIP_TRAILING_WHITESPACE)
    target_link_options(ateliq_sanitizers INTERFACE
        -fsanitize=${ATELIQ_SANITIZERS} -shared-libsan "LINKER:-rpath,${runtimes}")

    if(ATELIQ_SANITIZERS MATCHES "thread")
        set(runtime tsan)
    else()
        set(runtime asan)
    endif()

    add_library(start_sanitizer SHARED "${CMAKE_CURRENT_LIST_DIR}/StartSanitizer.c")
    target_compile_definitions(start_sanitizer PRIVATE START_RUNTIME=__${runtime}_init)
    target_link_options(start_sanitizer PRIVATE LINKER:-z,initfirst)
    target_link_libraries(ateliq_sanitizers INTERFACE start_sanitizer)
    target_link_options(ateliq_sanitizers INTERFACE LINKER:--no-as-needed)

    set(ATELIQ_SANITIZER_RUNTIME
        "${runtimes}/libclang_rt.${runtime}-${CMAKE_SYSTEM_PROCESSOR}.so:${PROJECT_BINARY_DIR}/libstart_sanitizer.so")

    if(ATELIQ_SANITIZERS MATCHES "undefined")
        # A mini plugin is a separate image with hidden type information, which these two checks take for a wrong type.
        target_compile_options(ateliq_sanitizers INTERFACE -fno-sanitize=vptr,function)
    endif()
endif()
