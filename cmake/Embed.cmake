# trov_embed(<sources variable> <function> <file>)
#
# Builds a file, which may itself be generated, into the program. Appends a source to the variable
# that defines `std::span<const std::uint8_t> trov::embedded::<function>()`; the user declares it.
function(trov_embed sources function file)
    cmake_path(ABSOLUTE_PATH file)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/embedded/${function}.cpp)
    set(script ${PROJECT_SOURCE_DIR}/cmake/embed.py)
    add_custom_command(OUTPUT ${source}
        COMMAND ${TROV_PYTHON} ${script} ${function} ${file} ${source}
        DEPENDS ${file} ${script}
        COMMENT "Embedding ${function}"
        VERBATIM)
    set(${sources} ${${sources}} ${source} PARENT_SCOPE)
endfunction()

# The system's interpreter comes first: it is the one that sees the system's packages.
find_program(TROV_PYTHON python3 HINTS /usr/bin REQUIRED)
