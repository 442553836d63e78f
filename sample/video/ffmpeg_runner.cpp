/*
 * Encodes painted frames to MPEG-2 video by running ffmpeg as a child process. ffmpeg_mpeg2 makes
 * a scratch folder, starts the encoder with spawn, feeds it raw frames through the pipe, closes
 * the pipe, waits and reads the result back. If the encoder cannot start, be fed or finish well,
 * the result is empty; the folder goes away when the function returns.
 */
#include "sample/video/ffmpeg_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "core/files/host_files.h"
#include "sample/video/painter.h"

extern char** environ;

namespace trov::sample {
namespace {

/// Starts a program found on the PATH with its standard input on a pipe and its output and errors
/// in files; -1 when it cannot start.
pid_t spawn(const std::vector<std::string>& arguments, int& input, const std::string& errors) {
    // Close-on-exec, so that encoders started at the same time hold no copies of each other's
    // pipes, which would keep their input open for ever.
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate at descriptor 0 is not close-on-exec, so the child keeps its input while the
    // original ends close.
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must not keep the reading end: with it open, writing after the encoder has gone
    // would block on a full pipe instead of failing.
    close(pipe_ends[0]);
    if (failed != 0) {
        close(pipe_ends[1]);
        return -1;
    }
    // Set only on success, and then the caller must close it.
    input = pipe_ends[1];
    return pid;
}

bool write_all(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A pipe may take only part of the bytes, so the next write goes on from where this one
        // stopped.
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

int wait_for(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    // A child killed by a signal has no exit status; 128 makes it count as a failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

/// A scratch folder that goes away with its files.
struct Scratch {
    std::string path;
    Scratch() {
        // mkdtemp writes the final name into this array, so it cannot be a constant string.
        char name[] = "/tmp/trov-sample-video-XXXXXX";
        if (mkdtemp(name)) {
            path = name;
        }
    }
    ~Scratch() {
        if (!path.empty()) {
            std::remove((path + "/out.m2v").c_str());
            std::remove((path + "/errors.txt").c_str());
            // rmdir removes only an empty folder, so a further scratch file would have to be
            // removed before it.
            rmdir(path.c_str());
        }
    }
};

}  // namespace

bool ffmpeg_available() {
    int input = -1;
    const pid_t pid = spawn({"ffmpeg", "-hide_banner", "-version"}, input, "/dev/null");
    if (pid < 0) {
        return false;
    }
    close(input);
    return wait_for(pid) == 0;
}

std::optional<Bytes> ffmpeg_mpeg2(const EncoderInput& in, const std::vector<std::string>& options) {
    const Scratch scratch;
    if (scratch.path.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> arguments = {
        "ffmpeg",  "-hide_banner", "-nostdin",
        "-y",      "-v",           "error",
        "-f",      "rawvideo",     "-pix_fmt",
        "yuv420p", "-s",           std::to_string(in.width) + "x" + std::to_string(in.height),
        "-r",      in.rate,        "-i",
        "pipe:0",  "-c:v",         "mpeg2video"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const std::string output = scratch.path + "/out.m2v";
    // One thread and the bitexact flags keep the encoded bytes the same from run to run.
    for (const char* word :
         {"-fflags", "+bitexact", "-flags:v", "+bitexact", "-threads", "1", "-f", "mpeg2video"}) {
        arguments.push_back(word);
    }
    arguments.push_back(output);

    // A reader that goes away must not end the generator.
    std::signal(SIGPIPE, SIG_IGN);
    int input = -1;
    const pid_t pid = spawn(arguments, input, scratch.path + "/errors.txt");
    if (pid < 0) {
        return std::nullopt;
    }
    // One frame serves for all indices, so `paint` is handed the same buffers each time.
    video::Frame frame = blank_frame(in.width, in.height);
    bool fed = true;
    for (int index = 0; index < in.frames && fed; ++index) {
        in.paint(index, frame);
        // yuv420p input is planar, so the whole of each plane is sent in this order.
        fed = write_all(input, frame.y) && write_all(input, frame.cb) && write_all(input, frame.cr);
    }
    // The end of its input is what lets the encoder finish, so waiting with the pipe still open
    // would never end.
    close(input);
    // wait_for stands first in the test, so that the child is reaped even when feeding it failed.
    if (wait_for(pid) != 0 || !fed) {
        return std::nullopt;
    }
    return read_host_file(output);
}

}  // namespace trov::sample
