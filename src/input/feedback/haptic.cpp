/*
 * Plays endless spring and constant-force effects along a joystick's steering axis through SDL. An
 * effect is created at level zero and later changed by sending its whole description again with
 * another level. `open_sdl_haptic` takes one use of the haptic subsystem: on success the returned
 * object gives it back when destroyed, otherwise the function does so itself.
 */
#include "input/feedback/haptic.h"

#include <SDL3/SDL_haptic.h>
#include <SDL3/SDL_init.h>

namespace trov {
namespace {

SDL_HapticEffect describe(Haptic::Effect kind, int level) {
    SDL_HapticEffect effect;
    // Clears the whole union, so the fields not set below, such as the delay, the dead band and
    // the centre, are zero.
    SDL_zero(effect);
    if (kind == Haptic::Effect::Spring) {
        SDL_HapticCondition& spring = effect.condition;
        spring.type = SDL_HAPTIC_SPRING;
        spring.direction.type = SDL_HAPTIC_STEERING_AXIS;
        spring.length = SDL_HAPTIC_INFINITY;
        // Full saturation leaves the strength to the coefficient, and equal values on both sides
        // make the pull even. The cast keeps 16 bits, so a level has to lie within -32768..32767:
        // 40000 would become -25536.
        spring.right_sat[0] = spring.left_sat[0] = 0xFFFF;
        spring.right_coeff[0] = spring.left_coeff[0] = static_cast<Sint16>(level);
    } else {
        SDL_HapticConstant& constant = effect.constant;
        constant.type = SDL_HAPTIC_CONSTANT;
        constant.direction.type = SDL_HAPTIC_STEERING_AXIS;
        constant.length = SDL_HAPTIC_INFINITY;
        constant.level = static_cast<Sint16>(level);
    }
    return effect;
}

/// Owns the handle and one use of SDL's haptic subsystem.
class SdlHaptic final : public Haptic {
public:
    explicit SdlHaptic(SDL_Haptic* handle) : handle(handle) {}
    SdlHaptic(const SdlHaptic&) = delete;
    SdlHaptic& operator=(const SdlHaptic&) = delete;

    ~SdlHaptic() override {
        // The handle has to close first, because giving back the last use shuts the subsystem
        // down.
        SDL_CloseHaptic(handle);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }

    std::string name() const override {
        const char* text = SDL_GetHapticName(handle);
        return text ? text : "";
    }

    bool supports(Effect effect) const override {
        return has(effect == Effect::Spring ? SDL_HAPTIC_SPRING : SDL_HAPTIC_CONSTANT);
    }

    void disable_autocenter() override {
        if (has(SDL_HAPTIC_AUTOCENTER)) {
            SDL_SetHapticAutocenter(handle, 0);
        }
    }

    int create(Effect kind) override {
        const SDL_HapticEffect effect = describe(kind, 0);
        return SDL_CreateHapticEffect(handle, &effect);
    }

    bool run(int id) override { return SDL_RunHapticEffect(handle, id, 1); }

    bool update(int id, Effect kind, int level) override {
        const SDL_HapticEffect effect = describe(kind, level);
        return SDL_UpdateHapticEffect(handle, id, &effect);
    }

private:
    bool has(Uint32 feature) const { return (SDL_GetHapticFeatures(handle) & feature) != 0; }

    SDL_Haptic* handle;
};

}  // namespace

std::unique_ptr<Haptic> open_sdl_haptic(SDL_Joystick* joystick) {
    // SDL can only tell whether a joystick is haptic once the subsystem runs.
    if (!SDL_InitSubSystem(SDL_INIT_HAPTIC)) {
        return nullptr;
    }
    if (SDL_IsJoystickHaptic(joystick)) {
        if (SDL_Haptic* handle = SDL_OpenHapticFromJoystick(joystick)) {
            return std::make_unique<SdlHaptic>(handle);
        }
    }
    // Reached when the joystick is not haptic or does not open: no object exists to give back the
    // use taken above.
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

}  // namespace trov
