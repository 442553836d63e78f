#pragma once

namespace trov {

bool wants_launch_help(int argc, char** argv);

/// Prints the options, the registered screens and the testing variables.
void print_launch_help();

}  // namespace trov
