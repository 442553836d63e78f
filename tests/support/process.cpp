/*
 * Starts programs through posix_spawnp with their output going to files in a temporary folder, so
 * that no pipe can fill up and block them. `run` waits at once, while Process keeps the child's
 * pid and the write end of its input pipe. A child is reaped once, through `running` or `wait`,
 * and its status is remembered from then on.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "tests/support/temp_dir.h"

namespace trov::test {

namespace {

/// "env", the variables, then the command: the words a spawned process runs.
std::vector<std::string> words_of(const std::vector<std::string>& command,
                                  const std::map<std::string, std::string>& environment) {
    // Going through env adds the variables to the inherited environment instead of replacing it.
    // It also means that a command which is not found shows up as env's exit status 127, not as a
    // spawn error.
    std::vector<std::string> words = {"env"};
    for (const auto& [name, value] : environment) {
        words.push_back(name + "=" + value);
    }
    words.insert(words.end(), command.begin(), command.end());
    return words;
}

/// Starts the words with stdin from `input` (or /dev/null when -1) and stdout and stderr into
/// the files "out" and "err" of `capture`.
pid_t spawn(std::vector<std::string> words, const TempDir& capture, int input) {
    std::vector<char*> argv;
    // The words are taken by value because argv needs writable characters; they must stay
    // unchanged until the spawn has returned.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (input >= 0) {
        // The copy made by dup2 does not carry close-on-exec, so the child keeps its stdin while
        // the original pipe ends close.
        posix_spawn_file_actions_adddup2(&files, input, STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    for (const auto& [stream, name] : {std::pair{STDOUT_FILENO, "out"}, {STDERR_FILENO, "err"}}) {
        posix_spawn_file_actions_addopen(&files, stream, capture.path(name).c_str(),
                                         O_WRONLY | O_CREAT, 0600);
    }
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
        throw std::runtime_error("cannot run " + words.back());
    }
    return child;
}

int status_of(int wait_status) {
    // A process killed by SIGKILL, signal 9, gives 137.
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

}  // namespace

ProcessResult run(const std::vector<std::string>& command,
                  const std::map<std::string, std::string>& environment) {
    const TempDir capture;
    const pid_t child = spawn(words_of(command, environment), capture, -1);
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        throw std::runtime_error("cannot run " + command.front());
    }
    return {.status = status_of(status),
            .out = capture.read_text("out"),
            .err = capture.read_text("err")};
}

Process::Process(const std::vector<std::string>& command,
                 const std::map<std::string, std::string>& environment)
    : capture_(std::make_unique<TempDir>()) {
    int pipe_ends[2];
    // Without O_CLOEXEC a child would inherit the write end too, and a program reading its input
    // would never see the end of it after `close_input`.
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe for " + command.front());
    }
    input_ = pipe_ends[1];
    try {
        pid_ = spawn(words_of(command, environment), *capture_, pipe_ends[0]);
    } catch (...) {
        close(pipe_ends[0]);
        close(input_);
        throw;
    }
    // The child has its own copy of the read end by now.
    close(pipe_ends[0]);
}

Process::~Process() {
    if (running()) {
        kill(pid_, SIGKILL);
        // The wait after the kill reaps the child, which would otherwise stay a zombie.
        wait();
    }
    close_input();
}

void Process::reap(int wait_status) {
    ended_ = true;
    status_ = status_of(wait_status);
}

bool Process::running() {
    int wait_status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, so only a return of its pid
    // means that it ended.
    if (!ended_ && waitpid(pid_, &wait_status, WNOHANG) == pid_) {
        reap(wait_status);
    }
    return !ended_;
}

void Process::signal(int number) {
    // Once a child is reaped the system may give its pid to another process, so no signal goes out
    // after that.
    if (running()) {
        kill(pid_, number);
    }
}

void Process::close_input() {
    if (input_ >= 0) {
        close(input_);
        // The -1 makes a second call do nothing, as when the destructor follows an earlier
        // `close_input`.
        input_ = -1;
    }
}

int Process::wait() {
    int wait_status = 0;
    if (!ended_ && waitpid(pid_, &wait_status, 0) == pid_) {
        reap(wait_status);
    }
    return status_;
}

std::string Process::out() const {
    return capture_->read_text("out");
}

std::string Process::err() const {
    return capture_->read_text("err");
}

}  // namespace trov::test
