#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace trov::test {

struct ProcessResult {
    int status = 0;   ///< The exit status, or 128 plus the signal that ended the process.
    std::string out;  ///< Standard output.
    std::string err;  ///< Standard error.
};

/// Runs a program (found on PATH, no shell) with extra environment variables and waits for it.
/// One that cannot be started has status 127.
ProcessResult run(const std::vector<std::string>& command,
                  const std::map<std::string, std::string>& environment = {});

class TempDir;

/// A program started in the background (found on PATH, no shell), with extra environment
/// variables, its output kept in files. Its standard input is a pipe that stays open until
/// `close_input`, so a program that serves until its input closes can be stopped that way. A
/// process still running when this is destroyed is killed. One thread.
class Process {
public:
    Process(const std::vector<std::string>& command,
            const std::map<std::string, std::string>& environment = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    /// Sends a signal, unless the process has already ended.
    void signal(int number);
    void close_input();
    /// Waits for the end; the status as `ProcessResult` gives it.
    int wait();

    std::string out() const;
    std::string err() const;

private:
    void reap(int wait_status);

    std::unique_ptr<TempDir> capture_;
    pid_t pid_ = 0;
    int input_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

}  // namespace trov::test
