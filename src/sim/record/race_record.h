#pragma once

#include <span>
#include <string>

#include "sim/program/pad_frame.h"
#include "sim/race/race_setup.h"
#include "sim/record/race_change.h"

namespace trov::sim::exact {

/// Everything needed to run a race again bit for bit: its terms, every car's pad of every step and
/// the changes made from outside. A plain value that only grows while its race runs; once it is
/// finished or parsed it is shared read-only.
struct RaceRecord : RaceTerms {
    /// A day at 60 steps a second.
    static constexpr std::uint32_t kMaxFrames = 5'184'000;

    /// The pads of an extra step that the race made during `frame`.
    struct Nested {
        std::uint32_t frame = 0;
        std::vector<PadFrame> pads;

        bool operator==(const Nested&) const = default;
    };

    std::uint64_t program_fingerprint = 0;
    std::uint64_t data_fingerprint = 0;  ///< Of the cars and the course; 0 is not checked.
    Behaviour behaviour;                 ///< The byte form keeps no overrides.
    std::string course_name;
    RaceConfig race_config{};
    Bytes run_recording;  ///< The player's whole run as the game's recorder keeps it, if known.

    std::uint32_t frames = 0;
    std::vector<std::vector<PadFrame>> pads;  ///< By car. Past a row's end the pad is idle.
    std::vector<RaceChange> changes;          ///< These two are in order of frames.
    std::vector<Nested> nested;
    std::uint64_t final_hash = 0;  ///< `race_hash` after the last step; 0 while recording.

    /// The record of a race about to start. Throws what `race_config` throws.
    static RaceRecord of(const RaceSetup& setup, std::string course_name);

    /// The result points into this record, and at the program and the cars.
    RaceSetup setup(const ProgramData& program, const data::CarDatabase& cars,
                    std::shared_ptr<const RaceCourse> course) const;

    /// Idle for a car or a frame that was not recorded.
    PadFrame pad(int car, std::uint32_t frame) const;

    /// Stamps the change with the frame that comes next.
    void add_change(RaceChange change);

    /// Records one step, with a pad for each car.
    void add_frame(std::span<const PadFrame> frame);

    /// The "XRCD" byte form, which replay files carry.
    Bytes serialize() const;

    /// Reads versions 1 to 8. Throws FormatError.
    static RaceRecord parse(ByteSpan bytes);
};

/// The first car of a record that has one, to be driven by its recording, as a ghost is.
StartEntry ghost_entry(const RaceRecord& record);

}  // namespace trov::sim::exact
