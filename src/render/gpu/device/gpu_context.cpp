/*
 * Opens the GPU device and the 2D renderer on it, then makes what 3D drawing shares: shaders,
 * texture formats, samplers, a white texture and the pipeline table. Start-up runs in a fixed
 * order, since the sample count is tested against the chosen depth format and the samplers are
 * made for the chosen anisotropy. Later changes of quality first wait for an idle GPU, then
 * replace the objects that depend on the setting. Pointers to samplers or pipelines fetched before
 * such a change must be fetched again after it.
 */
#include "render/gpu/device/gpu_context.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include <SDL3/SDL_log.h>

#include "core/log/log.h"
#include "render/display/dynamic_scale.h"
#include "render/gpu/uploads/resources.h"
#include "render/gpu/uploads/uploader.h"
#include "render/shaders/shader_code.h"

namespace trov::render {
namespace {

// What `create_shader` has to be told about a stage. The sampler and uniform buffer counts must
// match what the shader declares. A stage that is not required may fail to build, and then only
// the drawing that relies on it is given up.
struct StageInfo {
    const ShaderCode& code;
    bool vertex;
    std::uint32_t samplers;
    std::uint32_t uniform_buffers;
    bool required;
};

/// By `GpuContext::Stage`.
const StageInfo kStages[] = {
    {shaders::model_vert, true, 0, 2, true},
    {shaders::model_clip_vert, true, 0, 2, true},
    {shaders::model_frag, false, 3, 1, true},
    {shaders::model_frag_plain, false, 3, 1, true},
    {shaders::model_frag_filter, false, 3, 1, true},
    {shaders::model_frag_resample, false, 3, 1, true},
    {shaders::model_frag_fx, false, 3, 1, true},
    {shaders::model_vert_copy, true, 0, 2, false},
    {shaders::model_frag_copy, false, 3, 1, false},
    {shaders::no_color_frag, false, 0, 0, true},
    {shaders::model_frag_half, false, 3, 1, false},
};

// The bits of an index into the context's samplers. `sampler_info` decodes them and
// `GpuContext::sampler` puts them together, so both must agree: 3 clamps both axes with mips, 7
// clamps both without.
constexpr std::size_t kClampUBit = 1;
constexpr std::size_t kClampVBit = 2;
constexpr std::size_t kNoMipsBit = 4;

// Null on failure. Anisotropy is a parameter because asking for a feature that the GPU lacks makes
// the creation fail, and the caller then tries again without it.
SDL_GPUDevice* create_device(const GpuOptions& options, bool anisotropy) {
    const SDL_PropertiesID props = SDL_CreateProperties();
    SDL_SetBooleanProperty(props, SDL_PROP_GPU_DEVICE_CREATE_SHADERS_SPIRV_BOOLEAN, true);
    SDL_SetBooleanProperty(props, SDL_PROP_GPU_DEVICE_CREATE_SHADERS_MSL_BOOLEAN, true);
    SDL_SetBooleanProperty(props, SDL_PROP_GPU_DEVICE_CREATE_DEBUGMODE_BOOLEAN, options.debug);
    // Features that the renderer does without, so that more devices qualify.
    SDL_SetBooleanProperty(props, "SDL.gpu.device.create.feature.clip_distance", false);
    SDL_SetBooleanProperty(props, "SDL.gpu.device.create.feature.depth_clamping", false);
    SDL_SetBooleanProperty(props, "SDL.gpu.device.create.feature.indirect_draw_first_instance",
                           false);
    SDL_SetBooleanProperty(props, "SDL.gpu.device.create.feature.anisotropy", anisotropy);
    if (!options.pipeline_cache.empty()) {
        SDL_SetStringProperty(props, "SDL.gpu.device.create.vulkan.pipeline_cache_file",
                              options.pipeline_cache.c_str());
    }
    SDL_GPUDevice* device = SDL_CreateGPUDeviceWithProperties(props);
    SDL_DestroyProperties(props);
    return device;
}

const char* device_name(SDL_GPUDevice* device) {
    return SDL_GetStringProperty(SDL_GetGPUDeviceProperties(device), "SDL.gpu.device.name", "");
}

/// Mesa's software rasterizer, on which machines without a GPU, and the tests, draw.
bool is_software_rasterizer(SDL_GPUDevice* device) {
    return std::string_view(device_name(device)).find("llvmpipe") != std::string_view::npos;
}

/// The software rasterizer filters anisotropically over the whole footprint of a texel lookup,
/// without a bound. On the road just under a seated camera or a mirror, one pixel's footprint can
/// cover thousands of texels on each side, and a frame then never finishes.
bool filters_without_bound(SDL_GPUDevice* device) {
    return is_software_rasterizer(device);
}

/// The software rasterizer makes a pipeline's machine code only at its first draw, so building
/// one ahead saves a few milliseconds; yet it keeps each pipeline's shaders in its own form, about
/// 4 MB a pipeline. Warming the whole list would hold over a gigabyte in every game, and a few
/// games side by side would run the machine out of memory.
bool warming_pays(SDL_GPUDevice* device) {
    return !is_software_rasterizer(device);
}

// The driver text falls back from the driver's info to its version, and to nothing when the device
// reports neither.
void log_device(SDL_GPUDevice* device) {
    const SDL_PropertiesID props = SDL_GetGPUDeviceProperties(device);
    const char* version = SDL_GetStringProperty(props, "SDL.gpu.device.driver_version", "");
    const char* driver = SDL_GetStringProperty(props, "SDL.gpu.device.driver_info", version);
    log_message(LogLevel::info, "3D renderer: GPU %s%s%s", device_name(device),
                *driver ? ", driver " : "", driver);
}

SDL_GPUSamplerCreateInfo sampler_info(std::size_t index, int anisotropy) {
    const auto address_mode = [&](std::size_t clamp_bit) {
        return (index & clamp_bit) ? SDL_GPU_SAMPLERADDRESSMODE_CLAMP_TO_EDGE
                                   : SDL_GPU_SAMPLERADDRESSMODE_REPEAT;
    };
    // Without mips, a `max_lod` of 0 holds sampling to the top level. Anisotropy is left off there
    // too, and also at level 1, where it would change nothing.
    const bool mips = (index & kNoMipsBit) == 0;
    SDL_GPUSamplerCreateInfo info{};
    info.min_filter = SDL_GPU_FILTER_LINEAR;
    info.mag_filter = SDL_GPU_FILTER_LINEAR;
    info.mipmap_mode = mips ? SDL_GPU_SAMPLERMIPMAPMODE_LINEAR : SDL_GPU_SAMPLERMIPMAPMODE_NEAREST;
    info.address_mode_u = address_mode(kClampUBit);
    info.address_mode_v = address_mode(kClampVBit);
    info.address_mode_w = SDL_GPU_SAMPLERADDRESSMODE_REPEAT;
    info.max_lod = mips ? 1000 : 0;
    info.enable_anisotropy = mips && anisotropy > 1;
    info.max_anisotropy = info.enable_anisotropy ? static_cast<float>(anisotropy) : 1;
    return info;
}

}  // namespace

void GpuContext::Close::operator()(SDL_GPUDevice* device) const {
    SDL_DestroyGPUDevice(device);
}

void GpuContext::Close::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

// A context whose `init` fails partway is destroyed here, so its destructor must cope with any
// stage of start-up, including one without a device.
std::unique_ptr<GpuContext> GpuContext::create(SDL_Window* window, const GpuOptions& options) {
    std::unique_ptr<GpuContext> context(new GpuContext);
    return context->init(window, options) ? std::move(context) : nullptr;
}

// The members are released after this body, so the GPU has finished with them by then.
GpuContext::~GpuContext() {
    if (device_) {
        SDL_WaitForGPUIdle(device());
    }
}

bool GpuContext::init(SDL_Window* window, const GpuOptions& options) {
    if (!open_sdl_gpu(window, options)) {
        return false;
    }
    // A renderer without a window has no presentation to synchronize.
    if (SDL_GetRenderWindow(renderer())) {
        SDL_SetRenderVSync(renderer(), options.vsync ? 1 : 0);
    }
    if (!create_shaders()) {
        return false;
    }
    textures_.emplace(device());
    // Must come before `set_msaa`, which asks whether the device has a sample count for the depth
    // format chosen here.
    choose_formats();
    set_msaa(options.msaa);
    set_render_scale(options.render_scale);
    // Set before `create_samplers`, which builds the effective anisotropy into each sampler.
    anisotropy_ = std::clamp(options.anisotropy, 1, kAnisotropyCap);
    if (!create_samplers() || !create_white()) {
        return false;
    }
    log_message(LogLevel::info,
                "3D renderer: SDL_GPU %s, MSAA %dx, anisotropy %dx, depth format %d, "
                "render scale %.2f",
                SDL_GetGPUDeviceDriver(device()), msaa_samples(), effective_anisotropy(),
                static_cast<int>(depth_format_), render_scale_);
    return true;
}

bool GpuContext::open_sdl_gpu(SDL_Window* window, const GpuOptions& options) {
    if (options.debug) {
        // Whether the driver's validation layer could be loaded is only a GPU note of SDL's,
        // which its default log level hides; whoever asks for a debug device wants to know.
        SDL_SetLogPriority(SDL_LOG_CATEGORY_GPU, SDL_LOG_PRIORITY_INFO);
    }
    // The first try asks for anisotropic filtering. Only if that gives no device is a second made
    // without it, so `anisotropy_ok_` starts out as the outcome of the first.
    device_.reset(create_device(options, true));
    anisotropy_ok_ = device_ != nullptr;
    if (!device_) {
        device_.reset(create_device(options, false));
    }
    if (!device_) {
        log_message(LogLevel::warning, "No SDL_GPU device: %s", SDL_GetError());
        return false;
    }
    // The device has the feature here, but it is treated as missing. `effective_anisotropy` then
    // stays at 1 whatever level is set.
    if (anisotropy_ok_ && filters_without_bound(device())) {
        anisotropy_ok_ = false;
        log_message(LogLevel::info,
                    "3D renderer: anisotropic filtering off on the software rasterizer");
    } else if (!anisotropy_ok_) {
        log_message(LogLevel::info, "3D renderer: anisotropic filtering unavailable on this GPU");
    }
    log_device(device());
    warming_pays_ = warming_pays(device());

    renderer_.reset(SDL_CreateGPURenderer(device(), window));
    if (!renderer_) {
        log_message(LogLevel::warning, "SDL_CreateGPURenderer failed: %s", SDL_GetError());
        device_.reset();
    }
    return renderer_ != nullptr;
}

// Prefers SPIR-V and falls back to MSL. SPIR-V comes with its size, while MSL is text measured by
// `strlen` and so must end in a null. The entry point has another name in each. Returns null,
// after a warning, when the driver takes neither format or refuses the shader.
Owned<SDL_GPUShader> GpuContext::create_shader(const ShaderCode& code, bool vertex,
                                               std::uint32_t samplers,
                                               std::uint32_t uniform_buffers) const {
    SDL_GPUShaderCreateInfo info{};
    const SDL_GPUShaderFormat accepted = SDL_GetGPUShaderFormats(device());
    if (accepted & SDL_GPU_SHADERFORMAT_SPIRV) {
        info.format = SDL_GPU_SHADERFORMAT_SPIRV;
        info.code = reinterpret_cast<const Uint8*>(code.spirv);
        info.code_size = code.spirv_size;
        info.entrypoint = "main";
    } else if (accepted & SDL_GPU_SHADERFORMAT_MSL) {
        info.format = SDL_GPU_SHADERFORMAT_MSL;
        info.code = reinterpret_cast<const Uint8*>(code.msl);
        info.code_size = std::strlen(code.msl);
        info.entrypoint = "main0";
    } else {
        log_message(LogLevel::warning, "GPU driver %s accepts none of our shader formats",
                    SDL_GetGPUDeviceDriver(device()));
        return {};
    }
    info.stage = vertex ? SDL_GPU_SHADERSTAGE_VERTEX : SDL_GPU_SHADERSTAGE_FRAGMENT;
    info.num_samplers = samplers;
    info.num_uniform_buffers = uniform_buffers;
    auto shader = own(device(), SDL_CreateGPUShader(device(), &info));
    if (!shader) {
        log_message(LogLevel::warning, "Shader creation failed: %s", SDL_GetError());
    }
    return shader;
}

Owned<SDL_GPUShader> GpuContext::make_shader(Stage stage) const {
    const StageInfo& info = kStages[static_cast<std::size_t>(stage)];
    return create_shader(info.code, info.vertex, info.samplers, info.uniform_buffers);
}

// The index serves as the stage, as the place in `kStages` and as the place in `shaders_`, so a
// new stage needs the same position in the enum and the table, and a longer array. An optional
// shader that failed stays null, which `can_draw_spin_copies` and `can_draw_half_samples` look
// for.
bool GpuContext::create_shaders() {
    for (std::size_t index = 0; index < shaders_.size(); ++index) {
        shaders_[index] = make_shader(static_cast<Stage>(index));
        if (!shaders_[index] && kStages[index].required) {
            return false;
        }
    }
    return true;
}

SDL_GPUShader* GpuContext::shader(Stage stage) const {
    return shaders_[static_cast<std::size_t>(stage)].get();
}

bool GpuContext::can_draw_spin_copies() const {
    return shader(Stage::model_vert_copy) && shader(Stage::model_frag_copy);
}

// The answer can change with `set_msaa`, as half of the samples exist only when a pixel has more
// than one.
bool GpuContext::can_draw_half_samples() const {
    return shader(Stage::model_frag_half) && msaa_samples() > 1;
}

void GpuContext::choose_formats() {
    const auto supported = [&](SDL_GPUTextureFormat format, SDL_GPUTextureUsageFlags usage) {
        return SDL_GPUTextureSupportsFormat(device(), format, SDL_GPU_TEXTURETYPE_2D, usage);
    };
    // The first supported format wins, so 32-bit float is preferred. If the device has neither,
    // the member keeps its initial 16-bit format.
    for (const auto format : {SDL_GPU_TEXTUREFORMAT_D32_FLOAT, SDL_GPU_TEXTUREFORMAT_D24_UNORM}) {
        if (supported(format, SDL_GPU_TEXTUREUSAGE_DEPTH_STENCIL_TARGET)) {
            depth_format_ = format;
            break;
        }
    }
    // Otherwise the 8-bit format that the member starts with stays.
    if (supported(SDL_GPU_TEXTUREFORMAT_R16G16B16A16_FLOAT, kSampledTarget)) {
        color_format_ = SDL_GPU_TEXTUREFORMAT_R16G16B16A16_FLOAT;
    }
}

// The texture is filled only when the uploader's commands are submitted, so a failed submission
// counts as a failure too.
bool GpuContext::create_white() {
    constexpr std::uint32_t kWhite = 0xFFFFFFFF;
    Uploader uploader(device());
    white_ = uploader.texture_rgba(1, 1, &kWhite, false);
    return white_ && uploader.submit();
}

// The colour and depth targets of one pass must have the same sample count, so a level counts only
// if both formats have it.
bool GpuContext::msaa_supported(SDL_GPUSampleCount level) const {
    return SDL_GPUTextureSupportsSampleCount(device(), kRgba8, level) &&
           SDL_GPUTextureSupportsSampleCount(device(), depth_format_, level);
}

std::vector<int> GpuContext::msaa_levels() const {
    std::vector<int> counts{1};
    for (const auto level : {SDL_GPU_SAMPLECOUNT_2, SDL_GPU_SAMPLECOUNT_4, SDL_GPU_SAMPLECOUNT_8}) {
        if (msaa_supported(level)) {
            // The enum holds the power of two: `SDL_GPU_SAMPLECOUNT_4` is 2, and 1 << 2 gives 4.
            counts.push_back(1 << level);
        }
    }
    return counts;
}

// Rounds down to a level that SDL knows: 3 gives 2, 6 gives 4, and 8 or more gives 8. Apart from
// the choice between two and four samples, it does not ask whether the device has the level;
// `set_msaa` does.
SDL_GPUSampleCount GpuContext::wanted_msaa_level(int samples) const {
    if (samples >= 4) {
        return samples >= 8 ? SDL_GPU_SAMPLECOUNT_8 : SDL_GPU_SAMPLECOUNT_4;
    }
    if (samples < 2) {
        return SDL_GPU_SAMPLECOUNT_1;
    }
    // Some devices have four samples but not two, and four is nearer the wish than none.
    const bool only_four =
        !msaa_supported(SDL_GPU_SAMPLECOUNT_2) && msaa_supported(SDL_GPU_SAMPLECOUNT_4);
    return only_four ? SDL_GPU_SAMPLECOUNT_4 : SDL_GPU_SAMPLECOUNT_2;
}

void GpuContext::set_msaa(int samples) {
    SDL_GPUSampleCount level = wanted_msaa_level(samples);
    // Steps down one level at a time and stops at a single sample without testing it. A wish for 8
    // on a device that has at most 4 goes from level 3 to level 2.
    while (level != SDL_GPU_SAMPLECOUNT_1 && !msaa_supported(level)) {
        level = static_cast<SDL_GPUSampleCount>(level - 1);
    }
    if (level == msaa_level_) {
        return;
    }
    // The order matters: the GPU must be done with the old pipelines before they go, and the new
    // level must be in place before warming, since pipelines are built from this context.
    SDL_WaitForGPUIdle(device());
    pipelines_.release_pipelines();
    msaa_level_ = level;
    if (pipelines_.warm_wanted()) {
        warm_pipelines();
    }
}

void GpuContext::warm_pipelines() {
    if (!warming_pays_) {
        log_message(LogLevel::info,
                    "3D pipelines: each built at its first use, as the software rasterizer "
                    "compiles it at its first draw");
        return;
    }
    std::vector<PipelineKey> keys = keys_to_warm(can_draw_half_samples());
    // Without both spin copy shaders these pipelines could not be built, so their keys are
    // dropped. The half-sample keys are settled by the argument above.
    if (!can_draw_spin_copies()) {
        std::erase_if(keys, [](const PipelineKey& key) { return key.spin_copy; });
    }
    const auto halves = std::ranges::count_if(keys, &PipelineKey::half_samples);
    log_message(LogLevel::info, "3D pipelines to warm: %zu (%zu for the ghost's half samples)",
                keys.size(), static_cast<std::size_t>(halves));
    pipelines_.warm(std::move(keys));
}

// Waits first, as commands already submitted may still draw with these pipelines.
std::size_t GpuContext::set_pipelines_aside() {
    SDL_WaitForGPUIdle(device());
    return pipelines_.set_aside();
}

SDL_GPUSampler* GpuContext::sampler(Sampling sampling) const {
    // Each flag counts as 0 or 1, so the sum stays within 0 to 7: `kClamped` gives 1 + 2 = 3 and
    // `kClampedNoMips` gives 1 + 2 + 4 = 7.
    const std::size_t index = sampling.clamp_u * kClampUBit + sampling.clamp_v * kClampVBit +
                              sampling.no_mips * kNoMipsBit;
    return samplers_[index].get();
}

// Stops at the first failure and leaves the samplers made so far in place; `set_anisotropy` clears
// them before it tries another level.
bool GpuContext::create_samplers() {
    for (std::size_t index = 0; index < samplers_.size(); ++index) {
        const SDL_GPUSamplerCreateInfo info = sampler_info(index, effective_anisotropy());
        samplers_[index] = own(device(), SDL_CreateGPUSampler(device(), &info));
        if (!samplers_[index]) {
            log_message(LogLevel::warning, "Sampler creation failed: %s", SDL_GetError());
            return false;
        }
    }
    return true;
}

void GpuContext::release_samplers() {
    samplers_ = {};
}

// Clamps before rounding down to a power of two: 0 gives 1, 12 gives 8 and 100 gives 16. The level
// is remembered even where the device cannot filter anisotropically, but the samplers are then
// left as they are.
void GpuContext::set_anisotropy(int level) {
    const auto limited = static_cast<unsigned>(std::clamp(level, 1, kAnisotropyCap));
    const int previous = std::exchange(anisotropy_, static_cast<int>(std::bit_floor(limited)));
    if (anisotropy_ == previous || !anisotropy_ok_) {
        return;
    }
    SDL_WaitForGPUIdle(device());
    release_samplers();
    // If the new set cannot be completed, the partial one is dropped and the samplers are made
    // again at the previous level, so that the setting and the samplers agree.
    if (!create_samplers()) {
        release_samplers();
        anisotropy_ = previous;
        create_samplers();
    }
}

// NaN would pass through `std::clamp` unchanged, so a value that is not finite becomes 1 instead.
void GpuContext::set_render_scale(float scale) {
    render_scale_ = std::isfinite(scale) ? std::clamp(scale, kMinRenderScale, kMaxRenderScale) : 1;
}

// Here a value that is not finite becomes 0, which means unset. Unlike the scale, the ceiling has
// no lower bound but 0, so that it can be unset again.
void GpuContext::set_render_ceiling(float ceiling) {
    render_ceiling_ = std::isfinite(ceiling) ? std::clamp(ceiling, 0.0f, kMaxRenderScale) : 0;
}

void GpuContext::frame_presented() {
    forget_gpu_submits();
    ++frame_number_;
}

}  // namespace trov::render
