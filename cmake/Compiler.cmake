# Language level, warnings, sanitizers, and the tools that make rebuilding quick.

set(TROV_SANITIZE "" CACHE STRING "Value of -fsanitize=, or empty")
option(TROV_FUZZ "Build the libFuzzer program (needs clang)" OFF)
option(TROV_LIBCXX "Build against LLVM's libc++ instead of libstdc++" OFF)
set(TROV_SIM_OPTIONS "" CACHE STRING
    "Compile options added to the race's libraries (src/sim, core/ee, core/maths) alone, a list")
set(TROV_SIM_FILES "" CACHE STRING
    "Source files, from the checkout's root, that TROV_SIM_FILE_OPTIONS are added to, a list")
set(TROV_SIM_FILE_OPTIONS "" CACHE STRING "Compile options added to TROV_SIM_FILES alone, a list")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# A fused multiply-add rounds once instead of twice, which would make results depend on the host.
add_compile_options(-ffp-contract=off)

# Designated initialisers leave members at their defaults on purpose.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # g++ 12 reports overlaps and overflows inside std::string and std::vector that cannot happen.
    add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread)
endif()

if(TROV_LIBCXX)
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-stdlib=libc++>)
    add_link_options(-stdlib=libc++)
endif()

if(TROV_SANITIZE)
    add_compile_options(-fsanitize=${TROV_SANITIZE} -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${TROV_SANITIZE})
endif()

# A position-independent program needs a relocation for every address in its data, and the
# address sanitizer gives each of its checks a record that holds addresses: linked at a fixed
# address, each test program is a quarter smaller.
if(TROV_SANITIZE MATCHES "address")
    add_link_options(-no-pie)
endif()

# ThreadSanitizer's list of reports that lie wholly inside libraries built without it. Every
# program links it (trov_link_sanitizer_lists), so that a run by hand, a test and the sample disc's
# generator during the build all use it.
if(TROV_SANITIZE MATCHES "thread")
    set(suppressions ${PROJECT_SOURCE_DIR}/tests/support/tsan.supp)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${suppressions})
    file(READ ${suppressions} TROV_TSAN_SUPPRESSIONS)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/tsan_suppressions.cpp.in
        ${PROJECT_BINARY_DIR}/tsan_suppressions.cpp @ONLY)
    add_library(trov_tsan_suppressions OBJECT ${PROJECT_BINARY_DIR}/tsan_suppressions.cpp)
endif()

# Paths are hashed relative to the checkout, so that several checkouts share their hits.
find_program(TROV_CCACHE ccache)
if(TROV_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${TROV_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

include(CheckLinkerFlag)

# mold links for the machine it runs on; a cross compiler, or one that does not take the flag,
# keeps its own linker.
find_program(TROV_MOLD mold)
if(TROV_MOLD AND NOT CMAKE_CROSSCOMPILING)
    check_linker_flag(CXX -fuse-ld=mold TROV_LINKS_WITH_MOLD)
    if(TROV_LINKS_WITH_MOLD)
        add_link_options(-fuse-ld=mold)
    endif()
endif()

# The programs that run races are linked by lld, which lays out the functions a race tick runs
# in the order of a list (trov_tick_layout in cmake/Targets.cmake): in g++'s release build alone,
# as the list holds g++'s names and the sanitizers' builds are not measured.
find_program(TROV_LLD ld.lld)
if(TROV_LLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_CROSSCOMPILING
   AND NOT TROV_SANITIZE)
    check_linker_flag(CXX "-fuse-ld=lld;LINKER:--no-warn-symbol-ordering" TROV_TICK_LAYOUT)
endif()

# llvm-bolt's rewrite below takes half a minute at each link of the game. Off, the programs stay
# as lld links them, which changes no result, only where a tick's code lies: for the
# edit-build-test loop (scripts/build reads `git config trov.tick-blocks`). The objects are the
# same either way, so a change of the option only links those programs again.
option(TROV_TICK_BLOCKS "llvm-bolt rewrites the programs that run races after each link" ON)

# Then llvm-bolt lays out their blocks by a profile of the tick (trov_tick_layout), in the release
# build that has the benchmarks, as one of them makes the profile. Only version 16, which
# scripts/setup installs, so that every machine lays them out alike. It rewrites DWARF 4 line
# tables faithfully, but names the wrong files in g++ 12's DWARF 5 ones: placed before the build
# type's own -g1, the version leaves the level as it was.
if(TROV_TICK_LAYOUT AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT TROV_LIBCXX)
    find_program(TROV_BOLT llvm-bolt-16)
    if(TROV_BOLT)
        if(CMAKE_CXX_FLAGS_RELEASE MATCHES "(^| )-g")
            string(PREPEND CMAKE_CXX_FLAGS_RELEASE "-gdwarf-4 ")
        endif()
        # Rewriting the game takes llvm-bolt about 3.5 GB: one such program is linked at a time.
        set_property(GLOBAL APPEND PROPERTY JOB_POOLS tick_blocks=1)
    else()
        message(WARNING "llvm-bolt-16 was not found (scripts/setup installs it): the programs "
                        "that run races keep the blocks of the tick's code where g++ put them, and "
                        "a tick stepped after the frame's drawing fetches more lines of code")
    endif()
endif()

# Every test program links most of the engine, so the line tables kept for crash notes are most
# of a build's size; compressed, they take a third of the room.
check_linker_flag(CXX -Wl,--compress-debug-sections=zlib TROV_LINKER_COMPRESSES_DEBUG)
if(TROV_LINKER_COMPRESSES_DEBUG)
    add_link_options(-Wl,--compress-debug-sections=zlib)
endif()
