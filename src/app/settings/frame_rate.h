#pragma once

#include <string>
#include <vector>

#include "app/loop/frame_pacing.h"
#include "app/settings/window_handles.h"

namespace trov {

struct IniDocument;

/// The frame-rate settings: the 60-frames limit of the section `video`, a screen's cap, video
/// recording's unpaced mode and a windowless run's own pace, over the application's pacing. Owned
/// by `App`; main thread only.
class FrameRate {
public:
    FrameRate(IniDocument& config, SaveConfig save);

    /// Start-up hands over the window once it is made.
    void attach(const WindowHandles& handles) { handles_ = handles; }

    bool limit_60fps() const;
    void set_limit_60fps(bool on);
    /// Frames a second; 0 for no cap.
    void set_cap(double fps);
    /// The cap as the display can meet it.
    double cap() const;
    /// Applies the limit and the cap to SDL's callback rate.
    void apply_limit();
    /// Lets frames run as fast as they can while a video is recorded.
    void set_unpaced(bool on);

    /// A windowless run's frames a second from the command line.
    void take_pace(const std::vector<std::string>& args);
    /// Waits out the rest of a windowless frame.
    void wait_for_frame() { pacing_.wait_for_frame(); }

private:
    IniDocument& config_;
    SaveConfig save_;
    WindowHandles handles_;
    FramePacing pacing_;
};

}  // namespace trov
