#pragma once

#include <cstddef>
#include <cstdint>

namespace trov::render {

/// One program in each form that the build derives from its GLSL source. All constant data.
struct ShaderCode {
    const std::uint32_t* spirv;
    std::size_t spirv_size;  ///< In bytes.
    const char* msl;
    const char* gles;
    const char* gles_blocks;  ///< Comma-separated, as are the samplers.
    const char* gles_samplers;
};

namespace shaders {

extern const ShaderCode model_vert;
extern const ShaderCode model_vert_copy;
extern const ShaderCode model_clip_vert;
extern const ShaderCode model_frag;
extern const ShaderCode model_frag_plain;
extern const ShaderCode model_frag_filter;
extern const ShaderCode model_frag_fx;
extern const ShaderCode model_frag_copy;
extern const ShaderCode model_frag_half;
extern const ShaderCode model_frag_resample;
extern const ShaderCode no_color_frag;
extern const ShaderCode gamma_frag;
extern const ShaderCode gamma_vert;

}  // namespace shaders
}  // namespace trov::render
