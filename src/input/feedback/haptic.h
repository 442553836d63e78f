#pragma once

#include <memory>
#include <string>

struct SDL_Joystick;

namespace trov {

/// A wheel's force motor, open for as long as the object lives. After a failed call
/// `SDL_GetError` says why.
class Haptic {
public:
    enum class Effect { Spring, Constant };

    virtual ~Haptic() = default;
    virtual std::string name() const = 0;
    virtual bool supports(Effect effect) const = 0;
    /// Switches the device's own centring off, where it has one.
    virtual void disable_autocenter() = 0;
    /// An endless effect of no strength. Its id, or -1.
    virtual int create(Effect effect) = 0;
    virtual bool run(int id) = 0;
    virtual bool update(int id, Effect effect, int level) = 0;
};

/// Null when the joystick has no haptics.
std::unique_ptr<Haptic> open_sdl_haptic(SDL_Joystick* joystick);

}  // namespace trov
