#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov {
class Disc;
}

namespace trov::fuzz {

/// Well-formed inputs to start from, taken from the sample disc or made on the spot.
using Seeds = std::function<std::vector<Bytes>(const Disc&)>;

/// One reader of untrusted bytes. `read` should parse its input and use the result; it may throw
/// FormatError, and anything else that goes wrong is a finding.
struct Reader {
    const char* name;
    std::function<void(ByteSpan)> read;
    Seeds seeds;
};

/// Defined at namespace scope in a `trov_plugin(trov_fuzz ...)` source, it adds that file's
/// readers.
struct Registration {
    Registration(std::initializer_list<Reader> rows);
};

/// Runs one step of a reader and goes on when it refuses the input, so that the later steps are
/// reached too. Anything but FormatError still escapes.
template <typename Step>
void attempt(Step step) {
    try {
        step();
    } catch (const FormatError&) {
    }
}

/// The volume's files whose paths start and end like that.
Seeds volume_files(std::string prefix, std::string suffix = "");

const std::vector<Reader>& readers();
/// Null for an unknown name.
const Reader* find_reader(std::string_view name);

}  // namespace trov::fuzz
