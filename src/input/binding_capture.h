#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "input/bindings/chord.h"
#include "input/source_reader.h"

union SDL_Event;

namespace trov {

struct Capture {
    InputSource source;
    /// Where a captured axis rested before it moved.
    float rest = 0.0f;
};

/// Listens for the input, or the chord, that the player wants to bind. The result waits until it
/// is polled or another capture begins.
class BindingCapture {
public:
    void begin(const DeviceList& devices, bool for_chord);
    /// Stops without a result.
    void end();
    bool running() const { return capturing; }
    /// The inputs of the chord so far.
    const Chord& chord() const { return capture_chord; }

    /// `reader` reads for the player whose bindings are being changed, keyboard allowed.
    void handle_event(const SDL_Event& event, const SourceReader& reader);
    void update(const SourceReader& reader);

    std::optional<Capture> poll_capture();
    std::optional<Chord> poll_chord();

private:
    struct RestingAxis {
        std::uint32_t device;
        InputSource axis;
        float value;
    };
    struct MovedAxis {
        Capture capture;
        float value;
        float distance;
    };

    void handle_key(int scancode);
    void offer(const InputSource& source);
    std::vector<MovedAxis> moved_axes(const SourceReader& reader) const;
    void update_axis_capture(const SourceReader& reader);
    void update_chord_capture(const SourceReader& reader);

    bool capturing = false;
    bool chord_mode = false;
    Chord capture_chord;
    std::optional<Chord> captured_chord;
    std::optional<Capture> captured;
    std::vector<RestingAxis> rest_values;
};

}  // namespace trov
