#pragma once

#include <map>
#include <string>

// Changes to the files of one folder as the kernel reports them, counted, so that a test can stop
// a writer after a chosen number of them rather than after a time. Linux only; one thread.

namespace trov::test {

class Process;

class FolderWatch {
public:
    enum class Reach { folder, tree };

    /// Watches the folder from now on: files made, written, closed after writing, renamed into
    /// or out of it, and removed. With `Reach::tree` the folders made below it too, from the
    /// moment each is seen made, so a writer's changes there are counted nearly all.
    explicit FolderWatch(const std::string& folder, Reach reach = Reach::folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    /// Waits until `count` more changes have come or the process has ended, and says how many
    /// came. Changes that came before the process ended are counted too.
    int wait_for_changes(int count, Process& writer);

private:
    /// The changes now waiting, without waiting for more.
    int take_changes();
    void watch(const std::string& folder);

    int fd_ = -1;
    Reach reach_;
    std::map<int, std::string> folders_;  ///< By watch.
};

}  // namespace trov::test
