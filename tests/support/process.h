#pragma once

#include <map>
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

}  // namespace trov::test
