/*
 * Fills the Display tab with rows, each carrying a current value, its help and, where it can be
 * changed, the callback that applies the change. Values are read from the live display, GPU
 * context, frame rate and resolution objects or from the configuration, and callbacks write back
 * to those objects, to the configuration, or to both. Rows that need the 3D renderer stay in the
 * list without it, but greyed out. The free functions before the page's methods turn stored or
 * measured values into positions in the choice lists, so the order of those lists and of the
 * constant tables must agree.
 */
#include "screens/settings/pages/display_page.h"

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_video.h>

#include <array>
#include <cmath>
#include <optional>

#include "app/app.h"
#include "core/config/video_keys.h"
#include "core/process/host.h"
#include "core/text/strings.h"
#include "platform/render_scale.h"
#include "platform/windowless.h"
#include "render/display/video_settings.h"
#include "render/gpu/device/gpu_context.h"

namespace trov::settings {
namespace {

// The order is shared with the texts "Off" to "16x" in anisotropy_row and with the results of
// anisotropy_index, so all three must change together. "Off" is stored as 1.
constexpr std::array<int, 5> kAniso{1, 2, 4, 8, 16};
// Must stay in rising order, because scale_choices stops at the first factor above the limit. The
// strings themselves are what the configuration receives, so each must be readable by std::stof.
constexpr std::array<const char*, 12> kScales{"0.5", "0.6",  "0.7", "0.75", "0.8", "0.9",
                                              "1.0", "1.25", "1.5", "2.0",  "3.0", "4.0"};
// Stored values in the order of the choice texts in build_replays, whose index picks from here.
constexpr std::array<const char*, 3> kDof{"off", "standard", "high"};

constexpr const char* kNeedsGpu = "Needs the 3D renderer (turn it on and restart).";

// The slider's step of 0.05 has no exact float, so a value stepped back to 1 may be a hair off.
// 1.0005 still counts as neutral, 0.95 does not.
bool neutral_gamma(float gamma) {
    return std::abs(gamma - 1.0f) <= 0.001f;
}

/// A switch, written and saved.
void set_video_flag(App& app, const ConfigKey& key, bool on) {
    app.config.set_on(key, on);
    app.save_config();
}

// Counts of 0 and 1 both mean no multisampling and read "Off"; 4 gives "4x".
std::string samples_text(int samples) {
    return samples < 2 ? "Off" : std::to_string(samples) + "x";
}

/// Which GPU-only rows can work now, and the help they carry when they cannot.
void needs_gpu(Row& row, bool gpu) {
    // With a GPU the row stays as it was built; without one its own help is replaced by the reason
    // it is greyed out.
    if (!gpu) {
        row.enabled = false;
        row.help = kNeedsGpu;
    }
}

}  // namespace

// With automatic 0.75, top 1.0 and limit 1.0 the values become 0.5, 0.6, 0.7, auto, 0.75, 0.8,
// 0.9, 1.0. With nothing chosen the index is 3, the auto entry; a chosen 0.8 gives 5.
ScaleChoices scale_choices(float automatic, float top, float limit, std::optional<float> chosen) {
    ScaleChoices choices;
    // Grows in step with choices.values, so that a position found here is valid there too.
    std::vector<float> factors;  // -1 for the automatic entry
    bool has_auto = false;
    for (const char* text : kScales) {
        const float f = std::stof(text);
        // The tolerance keeps a factor that equals the limit but for float rounding. Since the
        // table rises, all later factors are above the limit as well.
        if (f > limit + 0.001f) {
            break;
        }
        // The flag lets the entry in once only: an automatic factor of 0.65 puts it between 0.6
        // and 0.7. Its position becomes the default index, which holds unless a chosen factor
        // replaces it below.
        if (f >= automatic && !has_auto) {
            has_auto = true;
            choices.index = static_cast<int>(choices.values.size());
            choices.values.emplace_back("auto");
            // The ceiling is named only when it lies above the automatic factor; otherwise the
            // text gives the automatic factor itself.
            choices.texts.push_back(top > automatic + 0.001f ? "Auto (up to " + percent(top) + ")"
                                                             : "Auto (" + percent(automatic) + ")");
            factors.push_back(-1);
        }
        choices.values.emplace_back(text);
        choices.texts.push_back(percent(f));
        factors.push_back(f);
    }
    // A stored factor need not be in the list, so the nearest entry is taken: 0.72 is 0.02 from
    // 0.7 and 0.03 from 0.75 and selects 0.7. One above the limit selects the last entry.
    if (chosen) {
        float best = 1e9f;
        for (std::size_t i = 0; i < factors.size(); ++i) {
            const float distance = std::abs(factors[i] - *chosen);
            // The automatic entry's -1 is a marker, not a factor, and must not compete. On a tie
            // the lower factor stays: 1.125 is equally far from 1.0 and 1.25 and selects 1.0.
            if (factors[i] >= 0 && distance < best) {
                best = distance;
                choices.index = static_cast<int>(i);
            }
        }
    }
    return choices;
}

// Each match overwrites the one before, so the levels must be in rising order. For {1, 2, 4}, 8
// samples give index 2 and 3 samples give index 1; a count below every level, or an empty list,
// gives 0.
int msaa_index(const std::vector<int>& levels, int samples) {
    int index = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] <= samples) {
            index = static_cast<int>(i);
        }
    }
    return index;
}

// Levels between two entries round down: 6 gives index 2 (4x). Anything above 16 stays at 4, and 0
// and 1 both give 0 (Off).
int anisotropy_index(int level) {
    if (level >= 16) {
        return 4;
    }
    if (level >= 8) {
        return 3;
    }
    if (level >= 4) {
        return 2;
    }
    return level >= 2 ? 1 : 0;
}

void DisplayPage::build(App& app, Tools& tools) {
    RowList& rows = tools.rows;
    build_window(app, rows);
    build_pacing(app, rows);
    build_quality(app, rows);
    build_replays(app, rows);
    build_renderer(app, rows);
    app.display.log_display();
}

void DisplayPage::build_window(App& app, RowList& rows) {
    // A mobile device gets a plain information row, with no callback that could change the window.
    if (platform::is_mobile()) {
        rows.info("Fullscreen", "Always on this device");
    } else {
        rows.toggle("Fullscreen",
                    "Fill the whole screen; off: a resizable window. F11 also toggles.",
                    app.display.fullscreen(), [&app](bool on) { app.display.set_fullscreen(on); });
    }
    // The index is cast to and from platform::Aspect, so the texts must stand in the order of that
    // enum's values.
    rows.choice(
        "Aspect ratio",
        "The shape of the game's picture. 4:3: like on a 4:3 TV. Fill screen: races use "
        "the whole screen; menus and movies stay 4:3.",
        {"16:9", "4:3", "Fill screen"}, static_cast<int>(app.display.aspect()),
        [&app](int index) { app.display.set_aspect(static_cast<platform::Aspect>(index)); });
    const float gamma = app.display.gamma();
    const bool neutral = neutral_gamma(gamma);
    Row& slider = rows.slider(
        "Gamma",
        "Lighter or darker shadows and middle tones over the whole picture, to suit your screen; "
        "black and white stay. Higher is brighter. 1.00: ZV3's colors unchanged. Screenshots keep "
        "ZV3's colors.",
        gamma, 0.5f, 2.0f, 0.05f, strprintf(neutral ? "%.2f (default)" : "%.2f", gamma),
        [&app](float value) { app.display.set_gamma(value); });
    needs_gpu(slider, app.gpu != nullptr);
    // The reset row exists only while gamma differs from 1, so the number of rows on this page
    // changes with the slider.
    if (!neutral) {
        rows.action("Reset gamma to 1.00", "Back to ZV3's colors, unchanged.", "",
                    [&app] { app.display.set_gamma(1.0f); });
    }
}

void DisplayPage::build_pacing(App& app, RowList& rows) {
    rows.toggle("VSync", "Wait for the display refresh: no tearing. Off: lower input latency.",
                app.config.is_on(config::video::vsync), [&app](bool on) {
                    app.config.set_on(config::video::vsync, on);
                    // A running renderer takes the change at once. Windowless, or without a
                    // renderer, only the configuration is changed.
                    if (!platform::windowless() && app.renderer) {
                        SDL_SetRenderVSync(app.renderer, on ? 1 : 0);
                    }
                    app.save_config();
                });
    rows.toggle("Limit to 60 fps",
                "On 120 Hz and faster displays, draw about 60 frames a second (the game runs at "
                "60 Hz). Steadier when the computer is busy.",
                app.frame_rate.limit_60fps(),
                [&app](bool on) { app.frame_rate.set_limit_60fps(on); });
    rows.toggle("FPS counter", "Show the frames drawn per second in a corner of the screen.",
                app.display.show_fps(), [&app](bool on) { app.display.set_show_fps(on); });
}

void DisplayPage::build_quality(App& app, RowList& rows) {
    msaa_row(app, rows);
    anisotropy_row(app, rows);
    scale_row(app, rows);
    // The help for dynamic resolution speaks of "3D resolution above", so these rows must come
    // after scale_row.
    detail_rows(app, rows);
}

void DisplayPage::msaa_row(App& app, RowList& rows) {
    render::GpuContext* gpu = app.gpu.get();
    // The GPU's own list may be shorter than the fallback, which only gives the greyed row
    // something to show.
    const std::vector<int> levels = gpu ? gpu->msaa_levels() : std::vector<int>{1, 2, 4, 8};
    // Without a GPU the row shows the configured count, or the platform's default when none is
    // configured.
    const int samples = gpu ? gpu->msaa_samples()
                            : (app.config.get(config::video::msaa)
                                   ? leading_int(app.config.get_or(config::video::msaa))
                                   : platform::default_msaa(platform::is_mobile()));
    std::vector<std::string> texts;
    for (const int level : levels) {
        texts.push_back(samples_text(level));
    }
    // The callback runs after this method has returned, so it holds its own copy of levels. The
    // index counts in exactly this list: with {1, 2, 4}, index 2 stores "4".
    Row& msaa = rows.choice(
        "Anti-aliasing (MSAA)", "Smooths jagged edges of 3D models. Higher costs more GPU time.",
        std::move(texts), msaa_index(levels, samples), [&app, levels](int index) {
            const int level = levels[static_cast<std::size_t>(index)];
            app.config.set(config::video::msaa, std::to_string(level));
            if (app.gpu) {
                app.gpu->set_msaa(level);
            }
            app.save_config();
        });
    needs_gpu(msaa, gpu != nullptr);
}

void DisplayPage::anisotropy_row(App& app, RowList& rows) {
    render::GpuContext* gpu = app.gpu.get();
    int level = 0;
    if (gpu) {
        // A GPU without the feature shows "Off", whatever level it reports.
        level = gpu->anisotropy_ok() ? gpu->anisotropy() : 0;
    } else {
        level = app.config.get(config::video::anisotropy)
                    ? leading_int(app.config.get_or(config::video::anisotropy))
                    : 4;
    }
    Row& aniso =
        rows.choice("Anisotropic filtering",
                    "Keeps textures sharp at shallow angles, like the road ahead. Higher "
                    "costs a little more GPU time.",
                    {"Off", "2x", "4x", "8x", "16x"}, anisotropy_index(level), [&app](int index) {
                        const int chosen = kAniso[static_cast<std::size_t>(index)];
                        app.config.set(config::video::anisotropy, std::to_string(chosen));
                        if (app.gpu) {
                            app.gpu->set_anisotropy(chosen);
                        }
                        app.save_config();
                    });
    needs_gpu(aniso, gpu != nullptr);
    // Runs after needs_gpu, but the two never both act: that one needs a missing GPU, this one a
    // present GPU that lacks the filter.
    if (gpu && !gpu->anisotropy_ok()) {
        aniso.enabled = false;
        aniso.help = "This GPU has no anisotropic filtering.";
    }
}

void DisplayPage::scale_row(App& app, RowList& rows) {
    int w = 0;
    int h = 0;
    if (app.window) {
        // Asks for pixels rather than window units, which differ on high-density displays. Without
        // a window both sizes stay 0.
        SDL_GetWindowSizeInPixels(app.window, &w, &h);
    }
    const float automatic = platform::auto_render_scale(w, h, platform::is_mobile());
    // Dynamic resolution can raise the scale past the automatic factor, so its ceiling counts only
    // while it is enabled, and never lowers the result.
    const float top =
        app.resolution.enabled() ? std::max(automatic, platform::dynamic_ceiling(w, h)) : automatic;
    const float limit = platform::supersample_limit(static_cast<float>(w), static_cast<float>(h));
    ScaleChoices scales =
        scale_choices(automatic, top, limit,
                      platform::parse_render_scale(app.config.get_or(config::video::render_scale)));
    std::string scale_help = "Resolution of 3D views vs. the screen. Lower is faster on phones.";
    if (limit > 1) {
        scale_help +=
            " Above 100% renders larger and scales down: smoother edges and sharper "
            "textures for much more GPU time and memory.";
    }
    Row& scale = rows.choice("3D resolution", scale_help, scales.texts, scales.index,
                             [&app, values = scales.values](int index) {
                                 // The setting is written first because apply_setting is given no
                                 // value of its own.
                                 app.config.set(config::video::render_scale,
                                                values[static_cast<std::size_t>(index)]);
                                 app.resolution.apply_setting();
                                 app.save_config();
                             });
    needs_gpu(scale, app.gpu != nullptr);
}

void DisplayPage::detail_rows(App& app, RowList& rows) {
    const bool gpu = app.gpu != nullptr;
    std::string dynamic_help =
        "Lowers the 3D resolution in heavy scenes (to 50% at most) to keep the frame rate and "
        "raises it while the GPU keeps up: to 3D resolution above, or with Auto the screen's full "
        "resolution.";
    // The percentage is the one at the time of this build, so it moves on only when the rows are
    // built again.
    if (app.resolution.scaling().active()) {
        dynamic_help += " Now " + percent(app.resolution.scaling().dynamic()) + ".";
    }
    // The toggle returns the row it has just added, and needs_gpu changes that row in place.
    needs_gpu(rows.toggle("Dynamic resolution", dynamic_help, app.resolution.enabled(),
                          [&app](bool on) { app.resolution.set_enabled(on); }),
              gpu);
    needs_gpu(
        rows.toggle("Always show full car detail",
                    "Every car with its sharpest model and textures, however far away. Off: "
                    "distant cars switch to ZV3's simpler models.",
                    app.display.full_car_detail(),
                    [&app](bool on) { set_video_flag(app, config::video::full_car_detail, on); }),
        gpu);
    needs_gpu(
        rows.toggle("Showroom wheels in races",
                    "Cars up close get the detailed rims and tires of the car menus. Off: "
                    "ZV3's race wheels, flat rims with painted spokes.",
                    app.display.showroom_wheels(),
                    [&app](bool on) { set_video_flag(app, config::video::showroom_wheels, on); }),
        gpu);
    const char* sharp_help =
        platform::is_mobile()
            ? "Cars and prizes in the menus are drawn at your screen's resolution, except license "
              "cards and trophies. Off: at the game's own 640x448, like the menu art."
            : "Cars, trophies and other prizes in the menus are drawn at your screen's resolution. "
              "Off: at the game's own 640x448, like the menu art.";
    needs_gpu(
        rows.toggle("Sharp cars and prizes in menus", sharp_help, app.display.sharp_menu_models(),
                    [&app](bool on) { set_video_flag(app, config::video::sharp_menu_models, on); }),
        gpu);
}

void DisplayPage::build_replays(App& app, RowList& rows) {
    const bool gpu = app.gpu != nullptr;
    const render::ReplayEffects effects = render::read_replay_effects(app.config);
    needs_gpu(rows.toggle("Heat haze in replays",
                          "ZV3's heat shimmer over some trackside camera shots in replays, on some "
                          "courses.",
                          effects.heat_haze,
                          [&app](bool on) { set_video_flag(app, config::video::heat_haze, on); }),
              gpu);
    needs_gpu(
        rows.toggle("Vignette in replays",
                    "ZV3's darker picture corners in replays and demos, on some courses.",
                    effects.vignette,
                    [&app](bool on) { set_video_flag(app, config::video::replay_vignette, on); }),
        gpu);
    needs_gpu(
        rows.toggle("Motion trail in replays",
                    "ZV3's fading afterimage after some camera cuts in replays, so moving "
                    "cars smear.",
                    effects.trail,
                    [&app](bool on) { set_video_flag(app, config::video::replay_trail, on); }),
        gpu);
    const std::string dof = app.display.depth_of_field();
    // Every value other than "off" and "standard" shows as High.
    const int index = dof == "off" ? 0 : dof == "standard" ? 1 : 2;
    needs_gpu(rows.choice("Depth of field in replays",
                          "ZV3's soft focus in replays and demos, on some courses. Standard: "
                          "ZV3's own blur, quick on phones. High: smoother on sharp screens, and "
                          "much slower on phones.",
                          {"Off", "Standard", "High"}, index,
                          [&app](int chosen) {
                              app.config.set(config::video::depth_of_field,
                                             kDof[static_cast<std::size_t>(chosen)]);
                              app.save_config();
                          }),
              gpu);
}

void DisplayPage::build_renderer(App& app, RowList& rows) {
    const std::string setting = to_lower(app.config.get_or(config::video::gpu));
    // Only "0" and "off", in any letter case, turn the renderer off; "auto" and any other text
    // count as on.
    const bool on = setting != "0" && setting != "off";
    Row& renderer = rows.toggle("3D renderer (SDL_GPU)",
                                "Off: 2D-only fallback for systems without a working GPU driver.",
                                on, [&app](bool chosen) {
                                    app.config.set(config::video::gpu, chosen ? "auto" : "0");
                                    app.save_config();
                                });
    // The toggle only saves the setting and leaves app.gpu alone. The two disagree after switching
    // it off with a GPU running, or when it is on but no GPU context exists; both mark the row for
    // a restart.
    if (on != (app.gpu != nullptr)) {
        renderer.restart = true;
        renderer.help = "Takes effect after restarting Trovale.";
    }
    if (app.gpu) {
        rows.info("Graphics driver", SDL_GetGPUDeviceDriver(app.gpu->device()));
    }
    // The name can be null, with no renderer or when SDL fails to give one, and is then shown as
    // empty text.
    const char* name = app.renderer ? SDL_GetRendererName(app.renderer) : nullptr;
    rows.info("2D renderer", name ? name : "");
}

}  // namespace trov::settings
