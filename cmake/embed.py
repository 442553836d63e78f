"""embed.py FUNCTION FILE SOURCE: writes a C++ source whose FUNCTION returns the bytes of FILE."""

import sys
from pathlib import Path

BYTES_PER_LINE = 32


def string_literal(data):
    """A string literal compiles many times faster than a list of numbers."""
    lines = (data[at : at + BYTES_PER_LINE] for at in range(0, len(data), BYTES_PER_LINE))
    return "\n".join('"' + "".join(f"\\x{byte:02x}" for byte in line) + '"' for line in lines)


def main(function, file, source):
    Path(source).parent.mkdir(parents=True, exist_ok=True)
    Path(source).write_text(
        f"""#include <cstdint>
#include <span>

namespace trov::embedded {{
std::span<const std::uint8_t> {function}() {{
    alignas(16) static const std::uint8_t bytes[] = ""
{string_literal(Path(file).read_bytes())};
    return {{bytes, sizeof bytes - 1}};
}}
}}
"""
    )


if __name__ == "__main__":
    main(*sys.argv[1:])
