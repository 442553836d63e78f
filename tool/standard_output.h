#pragma once

#include <string>
#include <vector>

// A command told to write its file to the standard output (/dev/stdout, or any other name of the
// pipe, terminal or file that it is) would mix the lines it prints into that file. Those lines go
// to standard error instead, and the file alone goes where the standard output went. Main thread
// only, before the command runs.

namespace trov::tool {

/// Moves the printed lines aside when one of `outputs` is the standard output, and tells the
/// run's outputs where that file now goes.
void keep_printed_lines_out_of(const std::vector<std::string>& outputs);

}  // namespace trov::tool
