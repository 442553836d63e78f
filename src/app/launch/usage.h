#pragma once

#include <string>

namespace trov {

bool wants_launch_help(int argc, char** argv);

/// Prints the options, the registered screens and the testing variables.
void print_launch_help();

/// Says what is wrong with the command line, then the options and screens, on standard error.
void print_usage_error(const std::string& error);

}  // namespace trov
