/*
 * Runs the ffmpeg program as a child process and turns its output into text, samples or a
 * loudness. Decoding reads raw samples from standard output, while loudness is parsed from the
 * report on standard error. A nonzero exit status throws with ffmpeg's own message.
 */
#include "tests/audio/ffmpeg.h"

#include <cstring>
#include <regex>
#include <stdexcept>

#include "tests/support/process.h"

namespace trov::test {
namespace {

ProcessResult run_ffmpeg(const std::vector<std::string>& arguments) {
    // Keeps ffmpeg from waiting on the terminal: it reads no input and overwrites existing files
    // unasked.
    std::vector<std::string> command = {"ffmpeg", "-hide_banner", "-nostdin", "-y"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ProcessResult result = run(command);
    if (result.status != 0) {
        throw std::runtime_error("ffmpeg failed: " + result.err);
    }
    return result;
}

}  // namespace

std::string ffmpeg(const std::vector<std::string>& arguments) {
    std::vector<std::string> quiet = {"-v", "error"};
    quiet.insert(quiet.end(), arguments.begin(), arguments.end());
    return run_ffmpeg(quiet).out;
}

std::vector<std::int16_t> ffmpeg_decode(const std::string& path) {
    const std::string raw = ffmpeg({"-i", path, "-f", "s16le", "-acodec", "pcm_s16le", "-"});
    std::vector<std::int16_t> samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.data(), samples.size() * 2);
    return samples;
}

double ffmpeg_loudness(const std::string& path) {
    // Calls run_ffmpeg directly, since the "error" log level of ffmpeg() would hide the report.
    const std::string log =
        run_ffmpeg({"-nostats", "-i", path, "-af", "ebur128", "-f", "null", "-"}).err;
    std::smatch match;
    static const std::regex kSummary(R"(Integrated loudness:\s*I:\s*(-?[0-9.]+) LUFS)");
    if (!std::regex_search(log, match, kSummary)) {
        throw std::runtime_error("no loudness in ffmpeg's report");
    }
    return std::stod(match[1]);
}

}  // namespace trov::test
