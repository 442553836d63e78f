/*
 * Lists the controllers SDL sees, prints their events for a set time, then counts them again.
 * input() starts SDL before the first listing and shuts it down after the last, because everything
 * in between asks SDL for data. watch() takes events from SDL's queue and hands them to one
 * EventPrinter, which decides what deserves a line and prints it through report(). The printer
 * also opens devices as their added events arrive, since SDL sends input only from opened ones.
 */
#include <SDL3/SDL.h>

#include <cmath>
#include <cstdio>

#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "tool/command.h"

namespace trov::tool {
namespace {

constexpr double kDefaultSeconds = 10;
constexpr Sint32 kWaitMs = 100;

const char* text_or(const char* text, const char* fallback) {
    return text ? text : fallback;
}

// Asks for everything by instance id, which SDL allows for a device that is not open, so the first
// listing can run before any added event is handled.
void describe(SDL_JoystickID id) {
    // A GUID is written as 32 hex digits and a terminator, so it fits with room to spare.
    char guid[64];
    SDL_GUIDToString(SDL_GetJoystickGUIDForID(id), guid, sizeof guid);
    std::printf(
        "  id %u: \"%s\"  gamepad=%s  type=%d  vendor=%04x product=%04x\n    guid %s\n    path "
        "%s\n",
        id, text_or(SDL_GetJoystickNameForID(id), "?"), SDL_IsGamepad(id) ? "yes" : "no",
        SDL_GetJoystickTypeForID(id), SDL_GetJoystickVendorForID(id),
        SDL_GetJoystickProductForID(id), guid, text_or(SDL_GetJoystickPathForID(id), "-"));
    // SDL allocates the mapping string and the caller has to free it. Long mappings are cut to 120
    // characters on output.
    if (char* mapping = SDL_IsGamepad(id) ? SDL_GetGamepadMappingForID(id) : nullptr) {
        std::printf("    mapping %.120s\n", mapping);
        SDL_free(mapping);
    }
}

void list_joysticks(const char* when, bool in_detail) {
    int count = 0;
    // When SDL returns null the count is 0, so the loop never touches ids, and SDL_free accepts
    // null.
    SDL_JoystickID* ids = SDL_GetJoysticks(&count);
    std::printf("joysticks at %s: %d\n", when, count);
    for (int i = 0; in_detail && i < count; ++i) {
        describe(ids[i]);
    }
    SDL_free(ids);
}

void report(const std::string& text) {
    std::printf("[%.1f s] %s\n", static_cast<double>(SDL_GetTicks()) / 1000, text.c_str());
}

/// Prints controller events, and of an axis only the large movements.
class EventPrinter {
public:
    void print(const SDL_Event& e) {
        switch (e.type) {
        case SDL_EVENT_JOYSTICK_AXIS_MOTION:
            if (moved(e.jaxis.which, e.jaxis.axis, e.jaxis.value, 0.5f)) {
                report(strprintf("joystick %u raw axis %d = %.2f", e.jaxis.which, e.jaxis.axis,
                                 position(e.jaxis.value)));
            }
            break;
        case SDL_EVENT_JOYSTICK_HAT_MOTION:
            // A gamepad's hat is skipped because its directional pad also arrives as gamepad
            // buttons. The centred value is the release of a hat, which is not printed, just as
            // button releases are not.
            if (!SDL_IsGamepad(e.jhat.which) && e.jhat.value != SDL_HAT_CENTERED) {
                report(strprintf("joystick %u raw hat %d = %d", e.jhat.which, e.jhat.hat,
                                 e.jhat.value));
            }
            break;
        case SDL_EVENT_JOYSTICK_BUTTON_DOWN:
            report(strprintf("joystick %u raw button %d", e.jbutton.which, e.jbutton.button));
            break;
        case SDL_EVENT_JOYSTICK_ADDED:
            report("joystick added");
            describe(e.jdevice.which);
            // SDL also sends added events for devices that were plugged in before SDL_Init, so
            // this one place opens both those and later arrivals.
            SDL_OpenJoystick(e.jdevice.which);
            break;
        case SDL_EVENT_JOYSTICK_REMOVED:
            report(strprintf("joystick removed (id %u)", e.jdevice.which));
            break;
        default:
            print_gamepad(e);
            break;
        }
    }

private:
    void print_gamepad(const SDL_Event& e) {
        if (e.type == SDL_EVENT_GAMEPAD_AXIS_MOTION &&
            moved(e.gaxis.which, e.gaxis.axis, e.gaxis.value, 0.25f)) {
            const char* axis = SDL_GetGamepadStringForAxis(SDL_GamepadAxis(e.gaxis.axis));
            report(strprintf("gamepad %u axis %s = %.2f", e.gaxis.which, text_or(axis, "?"),
                             position(e.gaxis.value)));
        } else if (e.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN) {
            const char* button = SDL_GetGamepadStringForButton(SDL_GamepadButton(e.gbutton.button));
            report(strprintf("gamepad %u button %s", e.gbutton.which, text_or(button, "?")));
        } else if (e.type == SDL_EVENT_GAMEPAD_ADDED) {
            const char* name = SDL_GetGamepadNameForID(e.gdevice.which);
            report(strprintf("gamepad added: %s", text_or(name, "?")));
            SDL_OpenGamepad(e.gdevice.which);
        }
    }

    // Scales the signed 16-bit range to about -1 to 1: 16384 gives 0.50, and -32768 falls just
    // below -1.
    static float position(Sint16 raw) { return raw / 32767.0f; }

    // Compares with the position last printed, not the last one received, so slow movement adds up
    // until it is reported. With least at 0.25, raw 10000 (0.31) is printed, 15000 (0.46) is not
    // and leaves 0.31 stored, and 20000 (0.61) is printed.
    bool moved(SDL_JoystickID id, int axis, Sint16 raw, float least) {
        float& last = printed[id % 8][axis % 8];
        if (std::abs(position(raw) - last) <= least) {
            return false;
        }
        last = position(raw);
        return true;
    }

    float printed[8][8] = {};
};

void watch(double seconds) {
    std::printf("watching for %.0f s (press buttons, move sticks)...\n", seconds);
    std::fflush(stdout);
    // SDL_GetTicks counts milliseconds, so the default of 10 seconds sets the deadline 10000 ticks
    // ahead.
    const Uint64 deadline = SDL_GetTicks() + saturate_cast<Uint32>(seconds * 1000);
    EventPrinter printer;
    while (SDL_GetTicks() < deadline) {
        // The wait ends after kWaitMs without an event, so the deadline is still checked when no
        // controller is touched, and is overrun by about 100 ms at most.
        if (SDL_Event event; SDL_WaitEventTimeout(&event, kWaitMs)) {
            printer.print(event);
            // Without the flush, output sent to a pipe or file would sit in the buffer until the
            // watch is over.
            std::fflush(stdout);
        }
    }
}

int input(Disc&, const Args& args) {
    const int version = SDL_GetVersion();
    std::printf("SDL %d.%d.%d\n", SDL_VERSIONNUM_MAJOR(version), SDL_VERSIONNUM_MINOR(version),
                SDL_VERSIONNUM_MICRO(version));
    if (!SDL_Init(SDL_INIT_JOYSTICK | SDL_INIT_GAMEPAD | SDL_INIT_EVENTS)) {
        std::printf("SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    list_joysticks("start", true);
    watch(args.empty() ? kDefaultSeconds : leading_double(args[0]));
    list_joysticks("end", false);
    SDL_Quit();
    return 0;
}

// The 0 lets the command run without arguments, which is why input() tests args.empty() before
// reading args[0].
const Registration registration({
    {"input", "[seconds]", "list the controllers SDL sees and their button presses (diagnostics)",
     0, input, FileWords::none()},
});

}  // namespace
}  // namespace trov::tool
