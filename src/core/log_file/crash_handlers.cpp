/*
 * Catches fatal signals and std::terminate and writes their cause through `log_file`. Both paths
 * then hand over to whatever was installed before them, which `install_crash_handlers` has saved.
 * Lines for a signal are built in `FixedLine`, and the handler runs on `g_signal_stack`.
 */
#include "core/log_file/crash_handlers.h"

#include <SDL3/SDL_filesystem.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <signal.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "core/files/paths.h"
#include "core/log_file/log_file.h"
#include "core/text/strings.h"

namespace trov::platform {
namespace {

constexpr int kMaxFrames = 48;

struct FatalSignal {
    int number;
    const char* description;
    struct sigaction previous_action;
};

// `on_signal` looks its number up here without checking for a miss, so it may be installed only
// for signals in this table. SIGABRT can do without a description because it never reaches
// `write_crash`, which reads that pointer as text.
FatalSignal g_signals[] = {
    {SIGSEGV, "SIGSEGV (invalid memory access)"},
    {SIGBUS, "SIGBUS (bad memory access)"},
    {SIGILL, "SIGILL (illegal instruction)"},
    {SIGFPE, "SIGFPE (arithmetic error)"},
    {SIGABRT, nullptr},
};

bool g_installed = false;
std::terminate_handler g_previous_terminate = nullptr;

/// The handler needs a stack of its own to report that the program's has overflowed.
alignas(16) char g_signal_stack[65536];

/// A line built without allocating, as a signal handler must. What does not fit is cut.
class FixedLine {
public:
    FixedLine& text(std::string_view text) {
        // The last byte is never written and stays zero from the initializer, so `c_str` is
        // terminated even when 511 bytes are used and the rest is cut.
        size_ += text.copy(buffer_ + size_, sizeof buffer_ - 1 - size_);
        return *this;
    }

    FixedLine& number(std::uintptr_t value, int base) {
        // A 64-bit value needs at most 20 digits in base 10. `to_chars` adds no terminator, so its
        // end pointer gives the length.
        char digits[24];
        return text({digits, std::to_chars(digits, std::end(digits), value, base).ptr});
    }

    FixedLine& address(std::uintptr_t value) { return text("0x").number(value, 16); }

    const char* c_str() const { return buffer_; }

private:
    char buffer_[512] = {};
    std::size_t size_ = 0;
};

void write_frame(int index, void* frame) {
    const auto address = reinterpret_cast<std::uintptr_t>(frame);
    FixedLine line;
    line.text(index < 10 ? "  #0" : "  #").number(index, 10).text(" ");
    Dl_info image{};
    if (dladdr(frame, &image) && image.dli_fname) {
        const auto load_address = reinterpret_cast<std::uintptr_t>(image.dli_fbase);
        // The offset into the image does not depend on where it was loaded: a frame at
        // 0x7f0000001234 in an image at 0x7f0000001000 is written as +0x234.
        line.text(path_file_name(image.dli_fname)).text("+").address(address - load_address);
        if (image.dli_sname) {
            line.text("  ").text(image.dli_sname);
        }
    } else {
        line.address(address);
    }
    log_file::crash_append(line.c_str());
}

void write_crash(const FatalSignal& signal, const siginfo_t* info) {
    FixedLine note;
    note.text("Crashed: ").text(signal.description);
    if (info) {
        note.text(" at address ").address(reinterpret_cast<std::uintptr_t>(info->si_addr));
    }
    log_file::crash_note(note.c_str());

    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    for (int i = 0; i < count; ++i) {
        write_frame(i, frames[i]);
    }
}

void on_signal(int number, siginfo_t* info, void*) {
    const FatalSignal& signal = *std::ranges::find(g_signals, number, &FatalSignal::number);
    if (number == SIGABRT) {
        log_file::crash_note("Closed by abort()");
    } else {
        write_crash(signal, info);
    }
    // The signal is blocked while its handler runs, so the raised one waits until `on_signal`
    // returns and then meets the previous action. Under the default action the process still dies
    // of the same signal.
    sigaction(number, &signal.previous_action, nullptr);
    raise(number);
}

std::string describe_exception_in_flight() {
    const std::exception_ptr exception = std::current_exception();
    if (!exception) {
        return " (std::terminate with no error)";
    }
    // Only rethrowing gives access to the exception's type, and with it to `what()`.
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return std::string(": ") + error.what();
    } catch (...) {
        return " (not a std::exception)";
    }
}

[[noreturn]] void on_terminate() {
    const std::string note = "Closed by an uncaught error" + describe_exception_in_flight();
    // The error's text may hold a path in the player's home folder, hence `redact`. When the
    // previous handler aborts, `on_signal` offers a note of its own, which `crash_note` ignores
    // because this one came first.
    log_file::crash_note(log_file::redact(note).c_str());
    if (g_previous_terminate) {
        g_previous_terminate();
    }
    std::abort();
}

/// The first backtrace loads the unwinder, which a signal handler could not do safely.
void load_unwinder() {
    void* frame = nullptr;
    backtrace(&frame, 1);
}

}  // namespace

void install_crash_handlers() {
    // A second run would save our own handlers as the previous ones, and `on_signal` and
    // `on_terminate` would then hand over to themselves.
    if (std::exchange(g_installed, true)) {
        return;
    }
    g_previous_terminate = std::set_terminate(on_terminate);

    stack_t stack{};
    stack.ss_sp = g_signal_stack;
    stack.ss_size = sizeof g_signal_stack;
    sigaltstack(&stack, nullptr);
    load_unwinder();

    struct sigaction action {};
    action.sa_sigaction = on_signal;
    // SA_ONSTACK runs the handler on the stack registered above, and SA_SIGINFO supplies the
    // address that `write_crash` reports.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (FatalSignal& signal : g_signals) {
        sigaction(signal.number, &action, &signal.previous_action);
    }
}

void crash_test(const char* kind) {
    const std::string_view name = kind;
    if (name == "throw") {
        // With the home folder in the message, the closing note also shows whether `redact` hides
        // it.
        const char* home = SDL_GetUserFolder(SDL_FOLDER_HOME);
        throw std::runtime_error(
            strprintf("TROV_CRASH_TEST: could not read %stest.bin", home ? home : ""));
    }
    if (name == "segv") {
        raise(SIGSEGV);
    }
    if (name == "abort") {
        std::abort();
    }
}

}  // namespace trov::platform
