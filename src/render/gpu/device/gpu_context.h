#pragma once

#include <SDL3/SDL_gpu.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "render/gpu/device/gpu_options.h"
#include "render/gpu/device/handles.h"
#include "render/gpu/pipelines/pipeline_state.h"
#include "render/gpu/pipelines/pipeline_table.h"
#include "render/gpu/textures/shared_textures.h"

namespace trov::render {

struct ShaderCode;

/// Whether this build's SDL can put a 2D renderer on a GPU device of ours.
constexpr bool gpu_renderer_supported() {
    return true;
}

/// Picks one of the context's eight samplers. All of them filter linearly.
struct Sampling {
    bool clamp_u = false;
    bool clamp_v = false;
    bool no_mips = false;
};
constexpr Sampling kClamped{true, true, false};
constexpr Sampling kClampedNoMips{true, true, true};

/// The one owner of the GPU: the device, the 2D renderer on it, and what all 3D drawing shares.
/// Everything that holds GPU objects is destroyed before it. Main thread only.
class GpuContext {
public:
    enum class Stage {
        model_vert,
        model_clip_vert,
        model_frag,
        model_frag_plain,
        model_frag_filter,
        model_frag_resample,
        model_frag_fx,
        model_vert_copy,
        model_frag_copy,
        no_color_frag,
        model_frag_half,
    };

    /// The most anisotropic taps that the shaders' region clamp allows for.
    static constexpr int kAnisotropyCap = 16;

    /// Null, after a warning, when there is no usable device.
    static std::unique_ptr<GpuContext> create(SDL_Window* window, const GpuOptions& options);
    ~GpuContext();

    SDL_GPUDevice* device() const { return device_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    SDL_GPUTextureFormat depth_format() const { return depth_format_; }
    /// For targets that average many pictures: half floats where the device has them.
    SDL_GPUTextureFormat color_format() const { return color_format_; }
    SDL_GPUTexture* white() const { return white_.get(); }
    SDL_GPUSampler* sampler(Sampling sampling) const;

    Owned<SDL_GPUShader> create_shader(const ShaderCode& code, bool vertex, std::uint32_t samplers,
                                       std::uint32_t uniform_buffers) const;
    SDL_GPUShader* shader(Stage stage) const;
    bool can_draw_spin_copies() const;
    bool can_draw_half_samples() const;

    /// Takes the nearest sample count that the device has, and rebuilds the pipelines.
    void set_msaa(int samples);
    SDL_GPUSampleCount msaa_level() const { return msaa_level_; }
    int msaa_samples() const { return 1 << msaa_level_; }
    bool msaa_supported(SDL_GPUSampleCount level) const;
    /// The sample counts that the device has, ascending.
    std::vector<int> msaa_levels() const;

    /// Rounded down to a power of two up to 16.
    void set_anisotropy(int level);
    int anisotropy() const { return anisotropy_; }
    bool anisotropy_ok() const { return anisotropy_ok_; }
    int effective_anisotropy() const { return anisotropy_ok_ ? anisotropy_ : 1; }

    void set_render_scale(float scale);
    float render_scale() const { return render_scale_; }
    /// How far dynamic resolution may raise the scale; views size their targets for it. 0: unset.
    void set_render_ceiling(float ceiling);
    float render_ceiling() const { return render_ceiling_; }

    /// Null when it could not be built.
    SDL_GPUGraphicsPipeline* pipeline(const PipelineKey& key) { return pipelines_.pipeline(key); }
    /// Starts building the pipelines that the game is known to use, where building ahead pays.
    void warm_pipelines();
    /// Lets go of every pipeline once the GPU is idle and keeps their keys, while nothing is to
    /// draw in 3D for a while; returns how many went. Each is built again at its next use, or
    /// ahead of it by `restore_pipelines`.
    std::size_t set_pipelines_aside();
    /// Starts building the pipelines set aside again on the warm-up thread.
    void restore_pipelines() { pipelines_.restore(); }
    /// Returns once the pipelines set aside are all built again.
    void finish_restoring_pipelines() { pipelines_.finish_restore(); }

    SharedTextures& textures() { return *textures_; }

    /// Call once a frame, after presenting.
    void frame_presented();
    std::uint64_t frame_number() const { return frame_number_; }

private:
    struct Close {
        void operator()(SDL_GPUDevice* device) const;
        void operator()(SDL_Renderer* renderer) const;
    };

    GpuContext() = default;
    bool init(SDL_Window* window, const GpuOptions& options);
    bool open_sdl_gpu(SDL_Window* window, const GpuOptions& options);
    bool create_shaders();
    Owned<SDL_GPUShader> make_shader(Stage stage) const;
    void choose_formats();
    SDL_GPUSampleCount wanted_msaa_level(int samples) const;
    bool create_samplers();
    void release_samplers();
    bool create_white();

    // Members are released from the last to the first, so the device goes last.
    std::unique_ptr<SDL_GPUDevice, Close> device_;
    std::unique_ptr<SDL_Renderer, Close> renderer_;
    std::array<Owned<SDL_GPUShader>, 11> shaders_;
    std::optional<SharedTextures> textures_;
    Owned<SDL_GPUTexture> white_;
    std::array<Owned<SDL_GPUSampler>, 8> samplers_;

    bool anisotropy_ok_ = true;
    bool warming_pays_ = true;
    int anisotropy_ = 4;
    float render_scale_ = 1;
    float render_ceiling_ = 0;
    SDL_GPUTextureFormat depth_format_ = SDL_GPU_TEXTUREFORMAT_D16_UNORM;
    SDL_GPUTextureFormat color_format_ = SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM;
    SDL_GPUSampleCount msaa_level_ = SDL_GPU_SAMPLECOUNT_1;
    std::uint64_t frame_number_ = 0;

    PipelineTable pipelines_{
        [this](const PipelineKey& key) { return create_pipeline(*this, key); }};
};

}  // namespace trov::render
