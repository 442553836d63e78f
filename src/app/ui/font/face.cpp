/*
 * Loads the embedded fonts and walks through lines of text to place and measure glyphs.
 * `Pen::next` decodes one code, `source_of` picks the face or borrowed image for it, and the
 * glyph's advance is added only on the following call, so the pen's position belongs to the
 * current glyph. `width` runs the same pen to the end. The faces are loaded on first use and kept
 * until the program ends.
 */
#include "app/ui/font/face.h"

#include <algorithm>
#include <utility>

#include "app/ui/font/borrowed.h"
#include "core/bytes/bytes.h"
#include "core/log/log.h"
#include "core/text/utf8.h"

namespace trov::embedded {
ByteSpan body_font();
ByteSpan title_font();
ByteSpan prompt_font();
}  // namespace trov::embedded

namespace trov::ui_font {
namespace {

// A private-use plane of Unicode; what is left after subtracting it is the code in the prompt
// font.
constexpr std::uint32_t kPromptPlane = 0xF0000;
constexpr std::uint32_t kFirstAscii = 32;
constexpr std::uint32_t kLastAscii = 126;

bool is_prompt_code(std::uint32_t code) {
    return code >= kPromptPlane && code <= kPromptPlane + 0xFFFF;
}

bool is_printable_ascii(std::uint32_t code) {
    return code >= kFirstAscii && code <= kLastAscii;
}

/// The number of bytes of the sequence that the lead byte starts, and the bits it gives.
struct Lead {
    int length;
    std::uint32_t bits;
};

// Expects a byte from 0xC0 up; the caller has already dealt with ASCII and continuation bytes.
Lead lead_of(unsigned char byte) {
    if (byte < 0xE0) {
        return {2, byte & 0x1Fu};
    }
    return byte < 0xF0 ? Lead{3, byte & 0x0Fu} : Lead{4, byte & 0x07u};
}

/// Reads leniently: overlong forms and values past U+10FFFF pass, and every lead from 0xF0 up
/// starts four bytes. A broken sequence reads as one '?', and reading goes on at the first byte
/// that was not part of it.
std::uint32_t next_code(std::string_view text, std::size_t& position) {
    const auto first = static_cast<unsigned char>(text[position++]);
    if (first < 0x80) {
        return first;
    }
    if (utf8::is_continuation(static_cast<char>(first))) {
        return '?';
    }
    const Lead lead = lead_of(first);
    std::uint32_t code = lead.bits;
    for (int i = 1; i < lead.length; ++i) {
        if (position >= text.size() || !utf8::is_continuation(text[position])) {
            return '?';
        }
        // Each further byte adds six bits: E3 83 BB goes from 0x3 to 0xC3 to 0x30FB.
        code = code << 6 | (static_cast<unsigned char>(text[position++]) & 0x3Fu);
    }
    return code;
}

Face load_face(ByteSpan file, const char* name) {
    Face result;
    if (!stbtt_InitFont(&result.info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
        log_message(LogLevel::warning, "UI font %s could not be loaded; using the debug font",
                    name);
        // `loaded` stays false here, and the glyph tables stay empty.
        return result;
    }
    // Turns font units into fractions of the em, so multiplying by a text size gives the final
    // length.
    result.em = stbtt_ScaleForMappingEmToPixels(&result.info, 1);
    int top = 0;
    const int capital = stbtt_FindGlyphIndex(&result.info, 'H');
    if (capital != 0 && stbtt_GetGlyphBox(&result.info, capital, nullptr, nullptr, nullptr, &top)) {
        result.cap_ratio = top * result.em;
    }
    // Looked up once here, as `glyph_of` and the pen need these for most text; the index is the
    // code minus 32.
    for (std::uint32_t code = kFirstAscii; code <= kLastAscii; ++code) {
        result.ascii_glyph.push_back(stbtt_FindGlyphIndex(&result.info, code));
        result.ascii_advance.push_back(result.advance(result.ascii_glyph.back()));
    }
    result.loaded = true;
    return result;
}

/// The plain form of the full-width characters that disc texts use.
std::uint32_t folded(std::uint32_t code) {
    if (code >= 0xFF01 && code <= 0xFF5E) {
        // U+FF21, the full-width A, becomes 0x41.
        return code - 0xFEE0;
    }
    // Both katakana middle dots become the Latin one.
    return code == 0xFF65 || code == 0x30FB ? 0xB7 : code;
}

std::optional<Source> prompt_source(std::uint32_t code) {
    const Face& prompts = face(FontFace::prompt);
    const int glyph = prompts.loaded ? prompts.glyph_of(code - kPromptPlane) : 0;
    if (glyph == 0) {
        return std::nullopt;
    }
    int bottom = 0;
    int top = 0;
    stbtt_GetGlyphBox(&prompts.info, glyph, nullptr, &bottom, nullptr, &top);
    const float height = (top - bottom) * prompts.em;
    // Aims at 0.62 of the text size within limits: a glyph 0.5 em high is scaled by 1.24, while
    // one 0.3 em high stops at 1.7.
    const float scale = height > 0 ? std::clamp(0.62f / height, 1.1f, 1.7f) : 1.1f;
    return Source{&prompts, FontFace::prompt, glyph, scale, (top + bottom) / 2.0f * prompts.em};
}

// Tries the text face, then a borrowed image, then the folded form, and ends with '?'. ASCII is
// never borrowed, and a prompt code without a picture goes straight to '?'.
Source source_of(const Face& text_face, FontFace kind, std::uint32_t code) {
    int glyph = 0;
    if (is_prompt_code(code)) {
        if (const auto prompt = prompt_source(code)) {
            return *prompt;
        }
    } else {
        glyph = text_face.glyph_of(code);
        if (glyph == 0 && code >= 128) {
            if (borrowed().find(code)) {
                return {nullptr, FontFace::borrowed, static_cast<int>(code)};
            }
            glyph = text_face.glyph_of(folded(code));
        }
    }
    return {&text_face, kind, glyph != 0 ? glyph : text_face.glyph_of('?')};
}

float other_advance(const Source& source, float size) {
    if (source.face) {
        return size * source.scale * source.face->advance(source.glyph) * source.face->em;
    }
    const BorrowedGlyph* image = borrowed().find(source.glyph);
    // Borrowed images are as tall as the text size: one of 24 by 16 at size 12 advances 18. `find`
    // returns only images with a height of at least 1, so the division holds.
    return image ? size * image->width / image->height : 0;
}

}  // namespace

int Face::glyph_of(std::uint32_t code) const {
    // The table is empty in a face that failed to load, so `loaded` has to be checked first.
    return is_printable_ascii(code) ? ascii_glyph[code - kFirstAscii]
                                    : stbtt_FindGlyphIndex(&info, static_cast<int>(code));
}

int Face::advance(int glyph) const {
    int width = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &width, nullptr);
    return width;
}

int Face::kerning(int left_glyph, int right_glyph) const {
    return stbtt_GetGlyphKernAdvance(&info, left_glyph, right_glyph);
}

const Face& face(FontFace kind) {
    // The first call loads all three, whichever is asked for; a kind other than title or prompt
    // gets the body face.
    static const Face body = load_face(embedded::body_font(), "body");
    static const Face title = load_face(embedded::title_font(), "title");
    static const Face prompt = load_face(embedded::prompt_font(), "prompt");
    if (kind == FontFace::title) {
        return title;
    }
    return kind == FontFace::prompt ? prompt : body;
}

Pen::Pen(FontFace kind, float size, std::string_view line)
    : face_(face(kind)), kind_(kind), size_(size), text_(line) {}

bool Pen::next() {
    // Adds the previous glyph's advance. Two sums are kept because the text face counts in font
    // units, while other sources are already multiplied by the size.
    font_units_ += std::exchange(pending_font_units_, 0);
    other_units_ += std::exchange(pending_other_units_, 0.0f);
    if (position_ >= text_.size()) {
        return false;
    }
    const std::uint32_t code = next_code(text_, position_);
    source_ = source_of(face_, kind_, code);
    if (!in_text_face()) {
        pending_other_units_ = other_advance(source_, size_);
        // Zero stops kerning across a glyph from another source, whose index means nothing in this
        // face.
        previous_glyph_ = 0;
        return true;
    }
    if (previous_glyph_ != 0) {
        // Kerning shifts the current glyph, so it is added at once, unlike the advance.
        font_units_ += face_.kerning(previous_glyph_, source_.glyph);
    }
    pending_font_units_ = is_printable_ascii(code) ? face_.ascii_advance[code - kFirstAscii]
                                                   : face_.advance(source_.glyph);
    previous_glyph_ = source_.glyph;
    return true;
}

bool available() {
    return face(FontFace::body).loaded && face(FontFace::title).loaded;
}

bool prompts_available() {
    return face(FontFace::prompt).loaded;
}

float cap_height(FontFace kind, float size) {
    return size * face(kind).cap_ratio;
}

float width(FontFace kind, float size, std::string_view line) {
    if (!face(kind).loaded) {
        return 0;
    }
    Pen pen(kind, size, line);
    // The last call returns false but still adds the final advance, so the width includes the last
    // glyph.
    while (pen.next()) {
    }
    return pen.x();
}

bool can_draw(std::string_view line) {
    const Face& body = face(FontFace::body);
    if (!body.loaded) {
        return false;
    }
    for (std::size_t position = 0; position < line.size();) {
        const std::uint32_t code = next_code(line, position);
        // Follows the order of `source_of`, and fails where that would fall back to '?'. Control
        // characters and prompt codes pass without a lookup.
        if (code >= kFirstAscii && !is_prompt_code(code) && body.glyph_of(code) == 0 &&
            !borrowed().find(code) && body.glyph_of(folded(code)) == 0) {
            return false;
        }
    }
    return true;
}

std::string prompt_glyph(unsigned code) {
    std::string text;
    // Only the low 16 bits are kept, so the code can't leave the prompt plane.
    utf8::append(text, kPromptPlane + (code & 0xFFFF));
    return text;
}

}  // namespace trov::ui_font
