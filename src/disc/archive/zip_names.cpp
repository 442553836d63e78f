/*
 * Turns the raw names of archive entries into tidy UTF-8 paths, with one function to test for
 * UTF-8, one to convert code page 437 and one to clean up separators; they share no state.
 */
#include "disc/archive/zip_names.h"

#include <algorithm>

#include "core/bytes/bytes.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"

namespace trov {
namespace {

// Indexed by the byte minus 0x80, so byte 0x82 picks index 2, 'é'. The order of the characters is
// the mapping itself.
constexpr std::u16string_view kCp437UpperHalf =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    u"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    u"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(kCp437UpperHalf.size() == 128);

bool is_scalar_value(char32_t code) {
    return code < 0xD800 || (code > 0xDFFF && code <= 0x10FFFF);
}

}  // namespace

bool well_formed_utf8(std::string_view text) {
    // Broken and overlong sequences do not survive the round trip.
    const std::u32string codes = utf8::decode(text);
    return std::ranges::all_of(codes, is_scalar_value) && utf8::encode(codes) == text;
}

std::string cp437_to_utf8(std::string_view text) {
    std::string converted;
    for (const std::uint8_t byte : as_bytes(text)) {
        utf8::append(converted, byte < 0x80 ? byte : kCp437UpperHalf[byte - 0x80]);
    }
    return converted;
}

std::string normalize_zip_name(std::string_view name) {
    const std::string slashed = replace_all(name, "\\", "/");
    // The pieces are views into `slashed`, which must therefore stay alive and unchanged until
    // they are joined.
    std::vector<std::string_view> components = split(slashed, '/');
    std::erase_if(components, [](std::string_view piece) { return piece.empty() || piece == "."; });
    std::string normal = slashed.starts_with('/') ? "/" : "";
    normal += join(components, "/");
    // Without the second test a bare "/" would come out as "//". With it, "a\.\b//c/" gives
    // "a/b/c/".
    if (slashed.ends_with('/') && !components.empty()) {
        normal += '/';
    }
    return normal;
}

}  // namespace trov
