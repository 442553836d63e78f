// The fonts and the race messages of the sample disc.

#include "core/text/utf8.h"
#include "sample/disc/content.h"
#include "sample/text/fonts.h"
#include "sample/text/kanji.h"
#include "sample/text/string_table_writer.h"
#include "text/codec.h"
#include "text/latin_font.h"

namespace trov::sample {
namespace {

using text::Language;

// A message's words in UTF-8. Where no Japanese is given, pool 0 holds an empty string.
struct Message {
    const char* name;
    const char* english;
    const char* french;
    const char* japanese = "";
};

constexpr Message kMessages[] = {
    {"PRIZE_RT_MSG_BONUS_PREFIX", "Prize", "Prix"},
    {"RACEDISPLAY_Disqualification", "DISQUALIFIED", "DISQUALIFIÉ"},
    {"RACEDISPLAY_ExamFail", "FAILED", "ÉCHEC"},
    {"RACEDISPLAY_ExamTimeOver", "OUT OF TIME", "TEMPS ÉCOULÉ"},
    {"RACEDISPLAY_FreeRunHelp", "Press START to end the session", "START pour terminer la séance"},
    {"RACEDISPLAY_FreeRunReady", "Timing begins at the line", "Le chrono part à la ligne"},
    {"RACEDISPLAY_LapDiffInfo", "%d Laps", "%d tours"},
    {"RACEDISPLAY_PolePosition", "%s takes pole", "%s en pole position"},
    {"RACEDISPLAY_ReadyQualify", "One warm-up lap, then qualifying",
     "Un tour de chauffe, puis les qualifications"},
    {"RACEDISPLAY_StartQualify", "Qualifying", "Qualifications"},
    {"RACEDISPLAY_TimeTrialFail", "LAP INVALID", "TOUR ANNULÉ"},
    {"SHORTMENU_LAPS_PLURAL", "Laps", "tours"},
    {"SHORTMENU_LAPS_SINGLE", "Lap", "tour"},
    {"SHORTMENU_POINT_PLURAL", "pts", "pts"},
    {"SHORTMENU_POINT_SINGLE", "pt", "pt"},
    {"SHORTMENU_SESSION_AFTER", " ", " ", "日"},
    {"SHORTMENU_SESSION_BRFORE", "Round ", "Manche "},
};

// Encodes the words for the disc's languages. The last language's value plus one is the number of
// pools, since pool k belongs to language k, counted from zero.
Bytes write_messages(const Variant& variant, const text::JisTable& jis) {
    const Language last = variant.is_pal() ? Language::SP : Language::US;
    const std::size_t pools = static_cast<std::size_t>(last) + 1;
    std::vector<NamedText> entries;
    for (const Message& message : kMessages) {
        NamedText& entry = entries.emplace_back(NamedText{message.name, {}});
        // The order is that of the pools: Japanese in 0, English in 1 and 2, French in 3. Pools
        // after these get empty texts from write_string_table.
        for (const char* words :
             {message.japanese, message.english, message.english, message.french}) {
            // A kanji used in a message needs an entry in sample_kanji, which feeds both this
            // table and the font that draws it.
            entry.texts.push_back(text::encode_game_text(utf8::decode(words), &jis));
        }
    }
    return write_string_table(entries, pools);
}

void add_text(DiscContent& disc) {
    std::vector<FontDescription> system_fonts = hud_fonts();
    // The text fonts go in front, so the file holds sw_12, sw_16, speed, meter, odo, gearr and
    // rank in that order.
    system_fonts.insert(system_fonts.begin(), {text_font(12), text_font(16)});
    disc.add_file("font/system.fnt", write_font_file(system_fonts));
    disc.add_file("font/menu.fnt", write_font_file({text_font(20), text_font(28)}));

    // The same bytes go onto the disc and into the encoder, so the codes in the messages agree
    // with the table stored beside them.
    const Bytes jis_table = write_jis_table();
    disc.add_file(text::kJisTablePath, jis_table);
    disc.add_file(text::kanji_font_path(Language::JP), write_kanji_font());
    disc.add_file("text/realtime.dat",
                  write_messages(disc.variant, text::JisTable::parse(jis_table)));
}

// Constructed during static initialisation, this hands over add_text; nothing here calls that
// function directly.
const Registration kText("text", add_text);

}  // namespace
}  // namespace trov::sample
