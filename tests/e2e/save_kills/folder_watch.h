#pragma once

#include <string>

// Changes to the files of one folder as the kernel reports them, counted, so that a test can stop
// a writer after a chosen number of them rather than after a time. Linux only; one thread.

namespace trov::test {

class Process;

class FolderWatch {
public:
    /// Watches the folder from now on: files made, written, closed after writing, renamed into
    /// or out of it, and removed.
    explicit FolderWatch(const std::string& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    /// Waits until `count` more changes have come or the process has ended, and says how many
    /// came. Changes that came before the process ended are counted too.
    int wait_for_changes(int count, Process& writer);

private:
    /// The changes now waiting, without waiting for more.
    int take_changes();

    int fd_ = -1;
};

}  // namespace trov::test
