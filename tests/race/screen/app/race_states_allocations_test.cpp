// States of the race screen, and moments in a race that once took new room, run through the
// application a tick a frame: once the race has loaded, none of their frames allocates in the
// program's own code. What the GPU driver allocates in its own code (its shader compiler, as a
// view first draws with a pipeline) is counted apart, by the library that asked.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pad/pad_state.h"
#include "tests/race/screen/app/race_in_app.h"
#include "tests/support/allocations/allocation_sources.h"

namespace trov::test {
namespace {

/// A state of the race screen or a moment of a race, reached on the fixed clock.
struct RaceState {
    const char* name;
    const char* course;
    const char* preset;
    int warm_up;                     ///< Frames after the load that pass uncounted.
    std::vector<PadButton> presses;  ///< Uncounted, one a frame, after the warm-up.
    int frames;                      ///< Counted after the presses.
    /// What the log says once the race has loaded, when the state is met; null when only
    /// `not_yet` tells.
    const char* reached;
    const char* not_yet = nullptr;  ///< What the log has not said by the end, when it is met.
};

/// What the counted frames of a state allocated. A frame that builds a 3D pipeline on its first
/// use (and logs so) is counted apart: the driver compiles the pipeline's shaders then, and the
/// program keeps the new pipeline in its cache.
struct StateAllocations {
    AllocationSources quiet;  ///< The frames that built no pipeline.
    AllocationSources pipeline_builds;
    int building_frames = 0;
    bool reached = false;  ///< The log said what shows the state was met.
};

void add(AllocationSources& total, const AllocationSources& frame) {
    total.ours += frame.ours;
    total.unplaced += frame.unplaced;
    for (const LibraryAllocations& library : frame.libraries) {
        if (library.count == 0) {
            continue;
        }
        for (LibraryAllocations& slot : total.libraries) {
            if (slot.file().empty()) {
                slot = library;
                break;
            }
            if (slot.file() == library.file()) {
                slot.count += library.count;
                break;
            }
        }
    }
}

class RaceStates : public RaceInApp {
protected:
    StateAllocations run(const RaceState& state) {
        race(state.preset, state.course);
        const std::size_t from = log.text().size();
        for (int i = 0; i < state.warm_up; ++i) {
            frame();
        }
        for (PadButton button : state.presses) {
            press(button);
        }
        StateAllocations counted;
        for (int i = 0; i < state.frames; ++i) {
            counted_frame(counted, [&] { frame(); });
        }
        counted.reached =
            (!state.reached || log.text().find(state.reached, from) != std::string::npos) &&
            !(state.not_yet && logged(state.not_yet));
        return counted;
    }

    /// Runs each state and expects none of its counted frames to allocate, outside the frames
    /// that built a pipeline.
    void expect_no_allocations(const std::vector<RaceState>& states);

private:
    template <class Frame>
    void counted_frame(StateAllocations& counted, Frame run_frame) {
        const std::size_t from = log.text().size();
        watch_allocation_sources();
        run_frame();
        const AllocationSources frame = end_allocation_watch();
        if (log.text().find(kPipelineBuilt, from) != std::string::npos) {
            add(counted.pipeline_builds, frame);
            ++counted.building_frames;
        } else {
            add(counted.quiet, frame);
        }
    }

    static constexpr const char* kPipelineBuilt = "3D pipeline built on first use";
};

std::string libraries_text(const AllocationSources& sources) {
    std::string text;
    for (const LibraryAllocations& library : sources.libraries) {
        if (library.count > 0) {
            text += " " + std::to_string(library.count) + " in " + std::string(library.file());
        }
    }
    return text;
}

void RaceStates::expect_no_allocations(const std::vector<RaceState>& states) {
    for (const RaceState& state : states) {
        const StateAllocations counted = run(state);
        EXPECT_TRUE(counted.reached) << state.name;
        EXPECT_EQ(counted.quiet.ours, 0u) << state.name;
        // The driver allocates only as it builds a pipeline.
        EXPECT_EQ(counted.quiet.theirs(), 0u) << state.name << ":" << libraries_text(counted.quiet);
        std::printf("%s: %d frames built pipelines, with %zu allocations of ours and%s\n",
                    state.name, counted.building_frames, counted.pipeline_builds.ours,
                    libraries_text(counted.pipeline_builds).c_str());
    }
}

// The race's frames by day and by night, with the lamps' glows, and a lap that runs past the three
// minutes that the data logger's laps and the HUD's texts first took room for: the player's car
// crawls round at 30 km/h, so its first lap still runs when the counted frames end at 191 s. Then
// a split screen, the finish of a one-lap race with the result panel's first frames, whose rows
// come in one by one with their cars' icons, a watched replay with every HUD item, whose cuts
// follow the music and so fall in other frames on a busier machine, and a song skipped to from
// the load on: its stream opened, its first blocks read, its texts stored and its box shown.
TEST_F(RaceStates, AllocateNothingOfTheProgramsOwnOnceTheRaceHasLoaded) {
    const std::vector<RaceState> states = {
        {"racing",
         "crestpark",
         "course=crestpark,event=ANST0001,laps=3,auto=1,warp=20",
         60,
         {},
         240,
         "Race perf"},
        {"a lap over three minutes",
         "crestpark",
         "course=crestpark,event=ANST0001,laps=3,line=30,warp=176",
         0,
         {},
         900,
         "Race perf",
         "Race: lap "},
        {"a night race's glows",
         "harbour",
         "course=harbour,event=ANST0001,laps=3,auto=1,warp=20,cam=2",
         60,
         {},
         240,
         "Race perf"},
        {"a split screen",
         "harbour",
         "course=harbour,event=ANST0001,laps=3,auto=1,warp=20,p2=1",
         60,
         {},
         240,
         "Race perf"},
        {"the finish",
         "crestpark",
         "course=crestpark,event=ANST0001,laps=1,auto=1,warp=78",
         60,
         {},
         540,
         "Race: finished"},
        {"a watched replay",
         "crestpark",
         "course=crestpark,event=ANST0001,laps=1,auto=1,warp=20,watch=1,rwarp=8,rmode=1,ritems=127",
         60,
         {},
         240,
         "Race perf"},
        {"a song skipped to",
         "crestpark",
         "course=crestpark,event=ANST0001,laps=3,auto=1,warp=10,skip_at=11.5",
         0,
         {},
         240,
         "Playing bgm/"},
    };
    expect_no_allocations(states);
}

// The menus and pages over a race, held still after a few presses: the pause with its cursor
// moved, photo mode opened from it, the replay options over a replay's pause with a setting
// changed, and the results over a finished race. A paused race does not run, so its log never
// reports the race's pace.
TEST_F(RaceStates, MenusAndPagesOverARaceAllocateNothingWhileTheyStay) {
    const std::vector<RaceState> states = {
        {"the pause",
         "crestpark",
         "course=crestpark,event=ANST0001,laps=3,auto=1,warp=20,pause=1",
         30,
         {PadButton::Down, PadButton::Down, PadButton::Up},
         240,
         nullptr,
         "Race perf"},
        {"photo mode over the pause",
         "crestpark",
         "course=crestpark,event=ANST0001,laps=3,auto=1,warp=20,pause=1",
         30,
         {PadButton::R3},
         240,
         "Photo mode: on"},
        {"the replay options over the pause, a setting changed",
         "crestpark",
         "course=crestpark,event=ANST0001,laps=1,auto=1,warp=20,watch=1,rwarp=10,pause=1,ropts=1",
         30,
         {PadButton::Down, PadButton::Right},
         240,
         nullptr},
        {"the results",
         "crestpark",
         "course=crestpark,event=ANST0001,laps=1,auto=1,warp=78",
         600,
         {},
         300,
         "Race: finished"},
    };
    expect_no_allocations(states);
}

}  // namespace
}  // namespace trov::test
