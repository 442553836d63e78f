#pragma once

#include <cstdint>

// Generated during the build by make_code_pages.py.
namespace trov::text {

/// The characters of Windows-1252 bytes 0x80 to 0x9F; 0 where it has none.
extern const char32_t kCp1252[32];

/// The font codes of bytes 0xA0 to 0xFF of one ISO 8859 code page; 0xFFFF where it has none.
struct IsoPage {
    std::uint32_t part;
    std::uint16_t upper[96];
};

/// The pages that are not listed read as Latin-1.
extern const IsoPage kIsoUpper[10];

}  // namespace trov::text
