#pragma once

#include <string>
#include <vector>

namespace trov::menu::screens {

/// The recent log lines that the menus' debug overlay shows, each for a few seconds of steps.
/// Main thread only.
class MenuMessages {
public:
    struct Message {
        std::string text;
        int frames = 0;  ///< Steps left.
    };

    static constexpr int kLogFrames = 240;
    static constexpr int kRaceStartFrames = 300;

    void add(std::string text, int frames) { messages_.push_back({std::move(text), frames}); }

    /// One step: beyond four lines the oldest goes (one a step, so a burst stays a little while),
    /// then every line counts down and those run out go.
    void step();

    /// Oldest first.
    const std::vector<Message>& messages() const { return messages_; }

private:
    std::vector<Message> messages_;
};

}  // namespace trov::menu::screens
