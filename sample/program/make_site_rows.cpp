/*
 * Prints the generated source to standard output and exits with 1 if that fails.
 */
#include <cstdio>

#include "sample/program/site_rows.h"

int main() {
    return std::fputs(trov::sample::site_rows_source().c_str(), stdout) < 0;
}
