/*
 * Turns a `SongList` into text and back. `song_list_text` writes the header, a folder line, a disc
 * line and a line for each song. `parse_song_list` cuts the text at line ends and tabs before any
 * unescaping, which works because `escaped` leaves neither inside a field. `parse_line` then tells
 * the lines apart by their number of fields: 7 for a song, 3 for the disc, 2 for the folder.
 */
#include "audio/library/song_list.h"

#include <charconv>
#include <cinttypes>
#include <cmath>

#include "audio/library/music_scan.h"
#include "core/text/strings.h"

namespace trov::race {
namespace {

using Fields = std::vector<std::string_view>;

constexpr std::string_view kHeader = "TROV music songs 1";
// The characters that are escaped, and the letters that stand for them behind a backslash.
constexpr std::string_view kSpecial = "\t\n\r\\";
constexpr std::string_view kEscapes = "tnr\\";

std::string escaped(std::string_view text) {
    std::string field;
    for (const char c : text) {
        const std::size_t special = kSpecial.find(c);
        field += special == kSpecial.npos ? std::string{c} : std::string{'\\', kEscapes[special]};
    }
    return field;
}

std::string field_text(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 1 < field.size()) {
            // An unknown letter stands for itself, so \q gives q; a single backslash at the very
            // end is kept.
            const std::size_t special = kEscapes.find(field[++i]);
            text += special == kEscapes.npos ? field[i] : kSpecial[special];
        } else {
            text += field[i];
        }
    }
    return text;
}

std::optional<float> number(std::string_view field) {
    // NAN stands in for text that is no number, so the one test below refuses it along with
    // infinities.
    const auto value = static_cast<float>(parse_double(field).value_or(NAN));
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// Three states: "-" is not yet measured, "x" is measured without a result, and figures are a
// result.
std::string loudness_fields(const CustomSong& song) {
    if (!song.measured) {
        return "-\t-";
    }
    return song.peak > 0 ? strprintf("%.2f\t%.4f", song.lufs, song.peak) : "x\tx";
}

std::optional<CustomSong> parse_song(const Fields& fields) {
    CustomSong song{0, field_text(fields[3]), field_text(fields[4]), field_text(fields[5]),
                    field_text(fields[6])};
    const char* id_end = fields[0].data() + fields[0].size();
    // The id has to be 16 hexadecimal digits to the last character, as `song_list_text` pads it:
    // 42 is 000000000000002a.
    if (fields[0].size() != 16 || song.path.empty() ||
        std::from_chars(fields[0].data(), id_end, song.id, 16).ptr != id_end) {
        return std::nullopt;
    }
    const std::optional<float> lufs = number(fields[1]);
    const float peak = number(fields[2]).value_or(0);
    // Damaged figures cost only the measurement: the song is kept, to be measured anew.
    song.measured = fields[1] == "x";
    if (lufs && peak > 0) {
        song.measured = true;
        song.lufs = *lufs;
        song.peak = peak;
    }
    return song;
}

void parse_line(const Fields& fields, SongList& list) {
    if (fields.size() == 7 && list.songs.size() < kMostSongs) {
        if (std::optional<CustomSong> song = parse_song(fields)) {
            list.songs.push_back(std::move(*song));
        }
    } else if (fields.size() == 3 && fields[0] == "disc") {
        list.disc = field_text(fields[1]);
        list.disc_average = number(fields[2]);
    } else if (fields.size() == 2 && fields[0] == "folder") {
        list.folder = field_text(fields[1]);
    }
}

}  // namespace

std::string song_list_text(const SongList& list) {
    std::string text(kHeader);
    text += "\nfolder\t" + escaped(list.folder) + "\ndisc\t" + escaped(list.disc);
    text += list.disc_average ? strprintf("\t%.2f\n", *list.disc_average) : "\t-\n";
    for (const CustomSong& song : list.songs) {
        text += strprintf("%016" PRIx64 "\t", song.id) + loudness_fields(song);
        for (const std::string* field : {&song.path, &song.rel_path, &song.title, &song.artist}) {
            text += "\t" + escaped(*field);
        }
        text += "\n";
    }
    return text;
}

std::optional<SongList> parse_song_list(std::string_view text) {
    std::vector<std::string_view> lines = split(text, '\n');
    for (std::string_view& line : lines) {
        line.remove_suffix(line.ends_with('\r'));
    }
    if (lines.front() != kHeader) {
        return std::nullopt;
    }
    SongList list;
    for (const std::string_view line : lines) {
        // The header goes through here too, but as a single field it matches no kind of line.
        parse_line(split(line, '\t'), list);
    }
    return list;
}

}  // namespace trov::race
