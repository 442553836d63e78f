# What a folder's CMakeLists.txt is written in. Targets are named after their folder:
#
#   src/sim/car -> trov_sim_car     sample/course -> sample_course     tests/sim/car -> test_sim_car
#
# Engine headers are included from src/, all others from the root of the checkout.

include(GoogleTest)

function(trov_folder_target result)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "^src" "trov" folder ${folder})
    string(REGEX REPLACE "^tests" "test" folder ${folder})
    string(REPLACE "/" "_" name ${folder})
    set(${result} ${name} PARENT_SCOPE)
endfunction()

function(trov_configure_target target)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    if(NOT CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/src")
        target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    endif()
    target_link_libraries(${target} PUBLIC ${ARGN})
endfunction()

# A sanitizer's list of what it must not report, built into each program (cmake/Compiler.cmake).
function(trov_link_sanitizer_lists target)
    if(TARGET trov_tsan_suppressions)
        target_link_libraries(${target} PRIVATE trov_tsan_suppressions)
    endif()
endfunction()

# trov_library(SOURCES ... DEPS ...): the folder's library. Without SOURCES it is header-only.
function(trov_library)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    trov_folder_target(target)
    if(ARG_SOURCES)
        add_library(${target} STATIC ${ARG_SOURCES})
        trov_configure_target(${target} ${ARG_DEPS})
        # The race's code packed without the padding that aligns functions, loops and jump
        # targets: a tick stepped after the frame's drawing fetches fewer lines of code from
        # memory, and runs fewer no-ops. Its constants lie beside each file's own tables rather
        # than among the whole program's, where a tick's few dozen lay each on a line of its own.
        # Neighbouring scalar statements stay scalar: the vector forms the compiler made of them
        # took more bytes than they spared instructions. Each named constant and table lies in a
        # section of its own, for the linker to gather those a tick reads (trov_tick_layout).
        # On x86-64 the conversion to double that normalises each sum and product clears no
        # register before it, as the compiler would to spare it waiting for the register's old
        # value: that value is mostly an earlier conversion's, the race timed in turns ran no
        # slower, and a clear is an instruction and four bytes at each of thousands of sites.
        if(target MATCHES "^trov_(sim|core_ee|core_maths)")
            set(unpadded -fno-align-functions -fno-align-jumps -fno-align-loops -fno-align-labels
                         -fno-merge-constants -fno-tree-slp-vectorize -fdata-sections)
            if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
                list(APPEND unpadded -mtune-ctrl=^sse_partial_reg_converts_dependency)
            endif()
            target_compile_options(${target} PRIVATE "$<$<CXX_COMPILER_ID:GNU>:${unpadded}>")
        endif()
        # Each function in a section of its own, for the linker to gather those a tick runs.
        if(TROV_TICK_LAYOUT AND target MATCHES "^trov_(sim|core_ee|core_maths|course)")
            target_compile_options(${target} PRIVATE -ffunction-sections)
        endif()
        # A build folder of its own with other options for the code a race tick runs, to measure
        # them (docs/dev/PERFORMANCE.md, "How the race is compiled").
        if(TROV_SIM_OPTIONS AND target MATCHES "^trov_(sim|core_ee|core_maths)")
            target_compile_options(${target} PRIVATE ${TROV_SIM_OPTIONS})
        endif()
        # The same for one library alone, as in -DTROV_SIM_OPTIONS_trov_sim_collide=-Os
        if(TROV_SIM_OPTIONS_${target})
            target_compile_options(${target} PRIVATE ${TROV_SIM_OPTIONS_${target}})
        endif()
        # Or for some files, named from the checkout's root: -DTROV_SIM_FILE_OPTIONS=-Os
        # -DTROV_SIM_FILES=src/sim/collide/step.cpp
        foreach(source IN LISTS ARG_SOURCES)
            file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${source})
            if(path IN_LIST TROV_SIM_FILES)
                set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS
                             ${TROV_SIM_FILE_OPTIONS})
            endif()
        endforeach()
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# trov_compact_code([SOURCES ...]): the folder's library, or only the sources listed, calls the
# float unit's operators rather than taking them inline. A tick that the game steps after the
# frame's drawing finds its code gone from the caches and fetches every line it runs from memory;
# an operator inlined makes each site of arithmetic about a hundred bytes long, a call about ten,
# for a few instructions more each time it runs. Code that runs once a car or once a tick gains
# more in lines than it loses in instructions; code that loops over wheels, points or triangles
# does not, and keeps them inline (docs/dev/PERFORMANCE.md, "The race the game runs"). gcc's limit
# for the functions declared inline that it inlines does it, as the operators lie above it and the
# float unit's one-line helpers below it.
function(trov_compact_code)
    cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
    set(option $<$<CXX_COMPILER_ID:GNU>:--param=max-inline-insns-single=20>)
    if(ARG_SOURCES)
        set_property(SOURCE ${ARG_SOURCES} APPEND PROPERTY COMPILE_OPTIONS ${option})
    else()
        trov_folder_target(target)
        target_compile_options(${target} PRIVATE ${option})
    endif()
endfunction()

# trov_small_code(SOURCES ...): the sources listed are built for size. For code that runs once a car
# or once a tick, straight through, and little of it arithmetic: a tick that the game steps after
# the frame's drawing fetches each of its lines from memory to run it once, and the smaller
# encodings and branches spare more of them than they add instructions. The float unit's and the
# car's one-line helpers are always inline, so that code built so does not call them. Nothing reads
# errno after a host root, so a root built for size is the processor's own rather than a call into
# the C library, whose lines the tick would fetch as well.
function(trov_small_code)
    cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
    set_property(SOURCE ${ARG_SOURCES} APPEND PROPERTY COMPILE_OPTIONS
                 "$<$<CXX_COMPILER_ID:GNU>:-Os;-fno-math-errno>")
endfunction()

# trov_program(<name> SOURCES ... DEPS ...): an executable at the top of the build folder.
function(trov_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    trov_configure_target(${name} ${ARG_DEPS})
    trov_link_sanitizer_lists(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# trov_tick_layout(<program> [PROFILE ARGS...]): the program's functions that a race tick runs lie
# together at the head of its code, in the order a tick first reaches them (cmake/tick_functions.txt,
# written by scripts/tick-functions), and the constants and tables it reads at the head of their
# sections (cmake/tick_data.txt). A tick stepped after the frame's drawing fetches each line of its
# code and data from memory; gathered, the tick's functions share no line with code that it does
# not run, and its small constants share lines with each other. A name the lists hold and the
# program lacks is passed over, so a stale list costs lines, not a build. The linker takes one
# list: the two are joined in the build folder.
#
# Where llvm-bolt is found (TROV_BOLT, cmake/Compiler.cmake) and TROV_TICK_BLOCKS is on, it then
# rewrites the program: inside each function the blocks a tick runs one after another and those it
# does not run split off to the end of the code, by a profile of the tick that the build makes and
# every such program shares (cmake/tick_blocks.sh). trov_race_ticks makes it, run with the ARGS
# after PROFILE.
function(trov_tick_layout program)
    cmake_parse_arguments(ARG "" "" "PROFILE" ${ARGN})
    if(NOT TROV_TICK_LAYOUT)
        return()
    endif()
    set(lists ${PROJECT_SOURCE_DIR}/cmake/tick_functions.txt ${PROJECT_SOURCE_DIR}/cmake/tick_data.txt)
    set(order ${PROJECT_BINARY_DIR}/tick_order.txt)
    set(joined "")
    foreach(list IN LISTS lists)
        file(READ ${list} text)
        string(APPEND joined "${text}")
    endforeach()
    file(CONFIGURE OUTPUT ${order} CONTENT "${joined}" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lists})
    target_link_options(${program} PRIVATE -fuse-ld=lld LINKER:--symbol-ordering-file=${order}
                        LINKER:--no-warn-symbol-ordering)
    set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${order})
    if(NOT TROV_BOLT OR NOT TROV_TICK_BLOCKS)
        return()
    endif()
    # llvm-bolt moves code by the relocations that the linker keeps, and reads no compressed line
    # tables (nor writes them).
    target_link_options(${program} PRIVATE LINKER:--emit-relocs
                        LINKER:--compress-debug-sections=none)
    set_property(TARGET ${program} PROPERTY JOB_POOL_LINK tick_blocks)
    set(profile ${PROJECT_BINARY_DIR}/tick_profile.fdata)
    set(script ${PROJECT_SOURCE_DIR}/cmake/tick_blocks.sh)
    set(rewrite ${script} ${TROV_BOLT} $<TARGET_FILE:${program}> ${profile}
                ${PROJECT_SOURCE_DIR}/cmake/tick_functions.txt)
    # A change to how the script rewrites links the program again.
    set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${script})
    if(ARG_PROFILE)
        add_custom_command(TARGET ${program} POST_BUILD COMMAND ${rewrite} ${ARG_PROFILE}
                           BYPRODUCTS ${profile} VERBATIM)
    else()
        add_dependencies(${program} trov_race_ticks)
        set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${profile})
        add_custom_command(TARGET ${program} POST_BUILD COMMAND ${rewrite} VERBATIM)
    endif()
endfunction()

# trov_build_tool(<name> SOURCES ... DEPS ...): a program that the build runs, such as a generator
# of tables. A cross build makes it apart, with this machine's own compiler, from its sources and
# those of the libraries in DEPS (which must need no others), so that it never runs on the target.
# Run it with trov_tool_command.
function(trov_build_tool name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT CMAKE_CROSSCOMPILING)
        trov_program(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS})
        return()
    endif()
    set(sources)
    foreach(source IN LISTS ARG_SOURCES)
        cmake_path(ABSOLUTE_PATH source)
        list(APPEND sources ${source})
    endforeach()
    foreach(library IN LISTS ARG_DEPS)
        get_target_property(library_sources ${library} SOURCES)
        get_target_property(library_folder ${library} SOURCE_DIR)
        foreach(source IN LISTS library_sources)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${library_folder})
            list(APPEND sources ${source})
        endforeach()
    endforeach()
    list(JOIN sources "|" sources)
    include(ExternalProject)
    set(folder ${PROJECT_BINARY_DIR}/host/${name})
    ExternalProject_Add(${name}_host
        SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/host_tool
        BINARY_DIR ${folder}
        LIST_SEPARATOR |
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTROV_TOOL=${name} -DTROV_TOOL_SOURCES=${sources}
            -DTROV_SOURCE_DIR=${PROJECT_SOURCE_DIR}
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS ${folder}/${name}
        INSTALL_COMMAND "")
endfunction()

# trov_tool_command(<variable> <name>): sets <variable> to the command that runs the build tool
# <name> in add_custom_command, and <variable>_DEPENDS to what that command depends on. The tool
# may be defined later in the configuration.
function(trov_tool_command variable name)
    if(CMAKE_CROSSCOMPILING)
        set(program ${PROJECT_BINARY_DIR}/host/${name}/${name})
        set(${variable} ${program} PARENT_SCOPE)
        set(${variable}_DEPENDS ${name}_host ${program} PARENT_SCOPE)
    else()
        set(${variable} ${name} PARENT_SCOPE)
        set(${variable}_DEPENDS ${name} PARENT_SCOPE)
    endif()
endfunction()

# trov_plugin(<program> SOURCES ... DEPS ...): files that register themselves with a program.
# Nothing refers to them, so they are linked as objects, which the linker cannot drop. The target
# is <folder's target>_in_<program>.
function(trov_plugin program)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    trov_folder_target(folder)
    set(target ${folder}_in_${program})
    if(NOT TARGET ${target})
        add_library(${target} OBJECT)
        set_property(GLOBAL APPEND PROPERTY TROV_PLUGIN_HOSTS ${program})
        set_property(GLOBAL APPEND PROPERTY TROV_PLUGINS_OF_${program} ${target})
    endif()
    target_sources(${target} PRIVATE ${ARG_SOURCES})
    trov_configure_target(${target} ${ARG_DEPS})
endfunction()

if(CMAKE_CROSSCOMPILING)
    set(own_discs OFF)
else()
    set(own_discs ON)
endif()
option(TROV_TESTS_MAKE_DISCS "Test programs that read the sample discs make them first" ${own_discs})

# trov_test(SOURCES ... DEPS ... [DISC] [GPU] [THREADS] [PROGRAMS ...] [PROPERTIES ...]): the
# folder's test program.
#   DISC        the tests read the sample discs
#   GPU         they need a display and Vulkan (ctest label "gpu")
#   THREADS     they run the code's own threads, so ThreadSanitizer runs them (ctest label
#               "threads"; the target thread_tests builds them all)
#   PROGRAMS    they run these programs
#   PROPERTIES  more properties of each test, as set_tests_properties takes them
function(trov_test)
    cmake_parse_arguments(ARG "DISC;GPU;THREADS" "" "SOURCES;DEPS;PROGRAMS;PROPERTIES" ${ARGN})
    trov_folder_target(target)
    add_executable(${target} ${ARG_SOURCES})
    trov_configure_target(${target} ${ARG_DEPS} test_support GTest::gmock GTest::gtest_main)
    trov_link_sanitizer_lists(${target})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    # Test bodies run once; optimising them costs far more time than it saves.
    target_compile_options(${target} PRIVATE -O0)
    # A cross build runs its tests on discs made by this machine's own build, and so does a
    # mutation run (scripts/mutate), on the discs of the unchanged code.
    if(ARG_DISC AND TROV_TESTS_MAKE_DISCS)
        add_dependencies(${target} sample_discs)
    endif()
    if(ARG_PROGRAMS)
        add_dependencies(${target} ${ARG_PROGRAMS})
    endif()

    if(ARG_THREADS)
        # A label of the folder's, as a label of the tests would replace "gpu".
        set_property(DIRECTORY APPEND PROPERTY LABELS threads)
        add_dependencies(thread_tests ${target})
    endif()
    set(properties ${ARG_PROPERTIES})
    if(ARG_GPU)
        list(APPEND properties LABELS gpu)
    endif()
    if(ARG_GPU AND NOT ARG_PROGRAMS)
        # One process for all, so that they share a device and its compiled pipelines.
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES ${properties})
    elseif(properties)
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
            NO_PRETTY_VALUES PROPERTIES ${properties})
    else()
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
            NO_PRETTY_VALUES)
    endif()
endfunction()

# The test programs marked THREADS, with the programs and discs that they run.
add_custom_target(thread_tests)

# Adds every folder under the given ones that has a CMakeLists.txt, so no central list exists.
function(trov_add_folders)
    foreach(top IN LISTS ARGN)
        file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${top}/CMakeLists.txt)
        foreach(list IN LISTS lists)
            cmake_path(GET list PARENT_PATH folder)
            add_subdirectory(${folder})
        endforeach()
    endforeach()
endfunction()

function(trov_link_plugins)
    get_property(programs GLOBAL PROPERTY TROV_PLUGIN_HOSTS)
    list(REMOVE_DUPLICATES programs)
    foreach(program IN LISTS programs)
        if(TARGET ${program})
            get_property(plugins GLOBAL PROPERTY TROV_PLUGINS_OF_${program})
            target_link_libraries(${program} PRIVATE ${plugins})
        endif()
    endforeach()
endfunction()
