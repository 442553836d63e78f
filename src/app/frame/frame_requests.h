#pragma once

namespace trov {

/// What the rest of the program asks of the frames to come: a picture into the save folder's
/// "screenshots" (F12), and that a scripted run end with a failure status when it quits, once it
/// has still taken its picture. Owned by `App`, carried out by `FrameLoop`; main thread only.
struct FrameRequests {
    bool screenshot = false;
    bool run_failed = false;
};

}  // namespace trov
