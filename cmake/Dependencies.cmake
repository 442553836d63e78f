# Finds what scripts/setup installed or built. Defines SDL3::SDL3, ZLIB::ZLIB, Threads::Threads,
# dep::chdr, dep::xxhash, dep::stb, dep::miniaudio, dep::sodium and TROV_FONT_DIR.

function(trov_dependency_prefix name result)
    set(target_arch "")
    if(CMAKE_CROSSCOMPILING)
        set(target_arch ${CMAKE_SYSTEM_PROCESSOR})
    endif()
    execute_process(
        COMMAND env TROV_TARGET_ARCH=${target_arch}
            ${PROJECT_SOURCE_DIR}/scripts/setup --prefix ${name}
        OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${result} ${prefix} PARENT_SCOPE)
endfunction()

# dep::<name>, from a header and the libraries that go with it.
function(trov_find_dependency name header)
    cmake_parse_arguments(ARG "" "HINT;SUFFIX" "LIBRARIES" ${ARGN})
    find_path(include_dir ${header} HINTS ${ARG_HINT}/include PATH_SUFFIXES ${ARG_SUFFIX}
        NO_CACHE REQUIRED)
    add_library(dep::${name} INTERFACE IMPORTED)
    target_include_directories(dep::${name} INTERFACE ${include_dir})
    foreach(library IN LISTS ARG_LIBRARIES)
        find_library(${library}_path ${library} HINTS ${ARG_HINT}/lib NO_CACHE REQUIRED)
        target_link_libraries(dep::${name} INTERFACE ${${library}_path})
    endforeach()
endfunction()

# Debian's test libraries are built against libstdc++ for this machine, so a libc++ build or a
# cross build makes GoogleTest from the sources that Debian ships beside them. Google Benchmark has
# none there: those builds have no benchmarks.
macro(trov_source_test_libraries)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endmacro()

# The prefixes are named after the versions and the patches, so a change of either moves them.
file(GLOB patches CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/patches/*.patch)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS scripts/setup ${patches})
trov_dependency_prefix(sdl3 sdl3_prefix)
trov_dependency_prefix(chdr chdr_prefix)
trov_dependency_prefix(miniaudio miniaudio_prefix)
trov_dependency_prefix(fonts TROV_FONT_DIR)

# The engine is written against SDL 3.4. Without it, our patched 3.2 offers the same calls.
unset(SDL3_DIR CACHE)
if(NOT CMAKE_CROSSCOMPILING)
    find_package(SDL3 3.4 CONFIG QUIET)
endif()
if(NOT SDL3_FOUND)
    find_package(SDL3 CONFIG REQUIRED PATHS ${sdl3_prefix} NO_DEFAULT_PATH)
endif()

find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
if(TROV_LIBCXX OR CMAKE_CROSSCOMPILING)
    trov_source_test_libraries()
else()
    find_package(GTest CONFIG REQUIRED)
    find_package(benchmark CONFIG REQUIRED)
endif()

trov_find_dependency(chdr libchdr/chd.h HINT ${chdr_prefix} LIBRARIES chdr zstd z)
trov_find_dependency(miniaudio miniaudio.h HINT ${miniaudio_prefix})
trov_find_dependency(stb stb_truetype.h SUFFIX stb LIBRARIES stb)
trov_find_dependency(xxhash xxhash.h LIBRARIES xxhash)

# The online links' key exchange and sealing.
find_package(PkgConfig REQUIRED)
pkg_check_modules(sodium REQUIRED IMPORTED_TARGET libsodium)
add_library(dep::sodium ALIAS PkgConfig::sodium)
