/*
 * Attaches a virtual joystick to SDL, opens it, and lets a test set its buttons, hat and axes.
 * Values set here reach the program as events after SDL_UpdateJoysticks. In the other direction,
 * SDL calls back with rumble and effects, which are stored in order and stay readable after
 * unplugging.
 */
#pragma once

#include <SDL3/SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace trov::test {

/// One of SDL's virtual joysticks, which records what it is sent.
class VirtualDevice {
public:
    using Motors = std::pair<int, int>;

    VirtualDevice(const char* name, SDL_JoystickType type, Uint16 vendor = 0, Uint16 product = 0) {
        const bool gamepad = type == SDL_JOYSTICK_TYPE_GAMEPAD;
        SDL_VirtualJoystickDesc desc;
        SDL_INIT_INTERFACE(&desc);
        desc.type = type;
        desc.name = name;
        desc.vendor_id = vendor;
        desc.product_id = product;
        // A gamepad gets SDL's full set of axes and no hat; other types get four axes and one hat.
        desc.naxes = gamepad ? SDL_GAMEPAD_AXIS_COUNT : 4;
        desc.nbuttons = 15;
        desc.nhats = gamepad ? 0 : 1;
        // SDL keeps this address for the callbacks, so the object must stay where it is. The
        // deleted copy constructor rules out moving it as well.
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VirtualDevice*>(self)->rumbles.emplace_back(low, high);
            return true;
        };
        desc.RumbleTriggers = [](void* self, Uint16 left, Uint16 right) {
            static_cast<VirtualDevice*>(self)->trigger_rumbles.emplace_back(left, right);
            return true;
        };
        desc.SendEffect = [](void* self, const void* data, int size) {
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            // Copies the bytes, since SDL's buffer need not last beyond the call.
            static_cast<VirtualDevice*>(self)->effects.emplace_back(bytes, bytes + size);
            return true;
        };
        id = SDL_AttachVirtualJoystick(&desc);
        joystick = SDL_OpenJoystick(id);
    }

    VirtualDevice(const VirtualDevice&) = delete;
    ~VirtualDevice() { unplug(); }

    void unplug() {
        if (joystick) {
            // Clearing the pointer makes a second call harmless, which matters because the
            // destructor unplugs again.
            SDL_CloseJoystick(std::exchange(joystick, nullptr));
            SDL_DetachVirtualJoystick(id);
        }
    }

    void button(int index, bool down) { SDL_SetJoystickVirtualButton(joystick, index, down); }
    void hat(Uint8 value) { SDL_SetJoystickVirtualHat(joystick, 0, value); }

    void axis(int index, float value) {
        // Takes -1 to 1; a value beyond that would not fit in Sint16.
        SDL_SetJoystickVirtualAxis(joystick, index, static_cast<Sint16>(value * 32767));
    }

    SDL_JoystickID id = 0;
    /// Low frequency, then high.
    std::vector<Motors> rumbles;
    std::vector<Motors> trigger_rumbles;
    std::vector<std::vector<std::uint8_t>> effects;

private:
    SDL_Joystick* joystick = nullptr;
};

}  // namespace trov::test
