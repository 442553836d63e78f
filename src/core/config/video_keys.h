/*
 * Defines the [video] section's keys as compile-time constants, from window and frame pacing to
 * picture effects and the choice of renderer. Each constant carries a single fallback, so where a
 * meaning gives phones another default, the caller has to supply it through the IniDocument
 * overloads that take an explicit fallback. Values are stored as text, and number parsing and
 * range checks are left to the code that reads them.
 */
#pragma once

#include "core/documents/config_key.h"

/// [video]: the window, the renderer and the picture.
namespace trov::config::video {

inline constexpr std::string_view kSection = "video";

inline constexpr ConfigKey fullscreen{kSection, "fullscreen", ConfigType::on_off, "off",
                                      "Full screen; phones always are."};
inline constexpr ConfigKey vsync{kSection, "vsync", ConfigType::on_off, "on",
                                 "Frames wait for the display's refresh."};
inline constexpr ConfigKey limit_60fps{kSection, "limit_60fps", ConfigType::on_off, "off",
                                       "At most 60 frames a second."};
inline constexpr ConfigKey show_fps{kSection, "show_fps", ConfigType::on_off, "off",
                                    "Frames a second in a corner of the screen."};
// get_or(key) gives "4" for a missing entry on any platform. The phone default of 2 takes effect
// only if it is passed to get_or(key, fallback).
inline constexpr ConfigKey msaa{kSection, "msaa", ConfigType::whole, "4",
                                "Samples a pixel for the 3D view (1 is off); 2 on phones."};
inline constexpr ConfigKey anisotropy{kSection, "anisotropy", ConfigType::whole, "4",
                                      "Anisotropic filtering of textures: 1, 2, 4, 8 or 16."};
// The type is word because the value may be a number or "auto", so the text has to be compared
// with "auto" before it is converted.
inline constexpr ConfigKey render_scale{
    kSection, "render_scale", ConfigType::word, "auto",
    "Size of the 3D view against the window, 0.5 to 4.0, or auto."};
inline constexpr ConfigKey dynamic_resolution{
    kSection, "dynamic_resolution", ConfigType::on_off, "off",
    "The 3D view shrinks when frames run late, and grows back; on by default on phones."};
inline constexpr ConfigKey dynamic_start{
    kSection, "dynamic_start", ConfigType::decimal, "",
    "Saved by the game: the scale the dynamic resolution last settled at, where the next run "
    "starts."};
inline constexpr ConfigKey aspect{kSection, "aspect", ConfigType::word, "16:9",
                                  "Shape of the picture: 16:9, 4:3 or fill."};
// Compare this as a number, not as text: "1" and "1.00" mean the same curve but are different
// strings.
inline constexpr ConfigKey gamma{kSection, "gamma", ConfigType::decimal, "1.00",
                                 "Brightness curve, 0.5 to 2.0; 1.00 leaves colours as they are."};
// is_on(key) gives true for a missing entry; a phone's default needs is_on(key, false). A stored
// "on" or "off" wins over either fallback.
inline constexpr ConfigKey full_car_detail{
    kSection, "full_car_detail", ConfigType::on_off, "on",
    "Every car keeps its sharpest model and textures however far away; off by default on "
    "phones."};
inline constexpr ConfigKey showroom_wheels{
    kSection, "showroom_wheels", ConfigType::on_off, "on",
    "Cars up close wear the detailed wheels of the car menus; off by default on phones."};
inline constexpr ConfigKey sharp_menu_models{
    kSection, "sharp_menu_models", ConfigType::on_off, "on",
    "Cars and prizes in the menus drawn at the screen's resolution."};
inline constexpr ConfigKey car_reflections{kSection, "car_reflections", ConfigType::on_off, "on",
                                           "Cars reflect the course around them."};
inline constexpr ConfigKey car_shadows{kSection, "car_shadows", ConfigType::on_off, "on",
                                       "Cars cast shadows on the road."};
inline constexpr ConfigKey heat_haze{kSection, "heat_haze", ConfigType::on_off, "off",
                                     "Replays show the heat shimmer over some trackside shots."};
inline constexpr ConfigKey replay_vignette{
    kSection, "replay_vignette", ConfigType::on_off, "on",
    "Replays and demos darken the picture's corners, on some courses."};
inline constexpr ConfigKey replay_trail{
    kSection, "replay_trail", ConfigType::on_off, "on",
    "Replays leave a fading afterimage after some camera cuts."};
// Although one choice is "off", this is a word and not a switch. is_on(key) would give false for
// "standard" and "high" as well as for "off", so the text itself has to be compared.
inline constexpr ConfigKey depth_of_field{
    kSection, "depth_of_field", ConfigType::word, "high",
    "Soft focus in replays and demos: off, standard or high; off by default on phones."};
inline constexpr ConfigKey super_sampled_ps2{
    kSection, "super_sampled_ps2", ConfigType::word, "off",
    "Replays filmed as the console drew them, sampled down from a larger picture: off, 448p or "
    "720p."};
inline constexpr ConfigKey original_res{kSection, "original_res", ConfigType::on_off, "off",
                                        "The race drawn at the console's own resolution."};
// Only "bilinear" needs testing for, since any other text, a misspelling included, means sharp.
inline constexpr ConfigKey original_filter{
    kSection, "original_filter", ConfigType::word, "sharp",
    "How that picture is enlarged: bilinear, or sharp (any other word)."};
// "0" and "off" are two spellings of one choice, and as the type is word nothing merges them: a
// reader has to test for both. As the value is read at start-up, a change takes effect at the next
// run.
inline constexpr ConfigKey gpu{
    kSection, "gpu", ConfigType::word, "auto",
    "The 3D renderer: auto, 0 or off (2D only), gles, or gles_driver; read at start-up."};
inline constexpr ConfigKey gpu_debug{kSection, "gpu_debug", ConfigType::on_off, "off",
                                     "The GPU's validation and debug names; read at start-up."};

// A new key has to be added here as well as defined above, or code that walks the section passes
// over it without any error.
inline constexpr const ConfigKey* all[] = {
    &fullscreen,
    &vsync,
    &limit_60fps,
    &show_fps,
    &msaa,
    &anisotropy,
    &render_scale,
    &dynamic_resolution,
    &dynamic_start,
    &aspect,
    &gamma,
    &full_car_detail,
    &showroom_wheels,
    &sharp_menu_models,
    &car_reflections,
    &car_shadows,
    &heat_haze,
    &replay_vignette,
    &replay_trail,
    &depth_of_field,
    &super_sampled_ps2,
    &original_res,
    &original_filter,
    &gpu,
    &gpu_debug,
};

}  // namespace trov::config::video
