# Turns one GLSL program into a C++ file that defines its ShaderCode.
# Takes GLSLANG, SPIRV_CROSS, NAME, SOURCE, DEFINES (comma-separated), BLOCKS, SAMPLERS, OUTPUT.

string(REPLACE "," ";" DEFINES "${DEFINES}")
list(TRANSFORM DEFINES PREPEND "-D")
set(spirv "${OUTPUT}.spv")
set(words "${OUTPUT}.words")

function(run result)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE code)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "Shader ${NAME}:\n${text}${errors}")
    endif()
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

run(ignored "${GLSLANG}" -V ${DEFINES} "${SOURCE}" -o "${spirv}")
run(ignored "${GLSLANG}" -V ${DEFINES} --vn kSpirv "${SOURCE}" -o "${words}")
run(msl "${SPIRV_CROSS}" --msl --msl-version 20100 --msl-decoration-binding "${spirv}")
run(gles "${SPIRV_CROSS}" --es --version 320 "${spirv}")

file(READ "${words}" array)
string(REPLACE "#pragma once" "" array "${array}")
file(WRITE "${OUTPUT}" "// Made from ${NAME}'s GLSL source by the build.
#include <stdint.h>

#include \"render/shaders/shader_code.h\"

${array}

const trov::render::ShaderCode trov::render::shaders::${NAME} = {
    kSpirv, sizeof(kSpirv),
    R\"shader(${msl})shader\",
    R\"shader(${gles})shader\",
    \"${BLOCKS}\", \"${SAMPLERS}\"};
")
