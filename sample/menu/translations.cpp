/*
 * Turns the English captions of the sample's menus into French through a fixed table.
 * `translated_layout` passes a layout's texts one by one to `translated_caption`, which looks each
 * up by its full English wording. A caption without an entry comes back as it was, so a page may
 * show both languages.
 */
#include "sample/menu/translations.h"

#include <string_view>

#include "core/text/utf8.h"
#include "text/codec.h"

namespace trov::sample {
namespace {

struct Caption {
    std::string_view english;
    std::string_view french;
};

// The English side must match the menus' caption to the letter, full stop included. Rewording a
// caption in a menu without changing it here leaves it in English, with no error. If an English
// text stood here twice, the first entry would win.
constexpr Caption kFrench[] = {
    {"Trovale sample disc", "Disque d'exemple Trovale"},
    {"Arcade", "Arcade"},
    {"Single races, time attacks and two-player battles.",
     "Courses simples, contre-la-montre et duels à deux."},
    {"Career", "Carrière"},
    {"Licences, series and machine tests.", "Permis, championnats et essais de voitures."},
    {"Replay theater", "Salle des replays"},
    {"Watch saved replays and the disc's demonstrations.",
     "Revoir les replays enregistrés et les démonstrations du disque."},
    {"Load", "Charger"},
    {"Go on with a saved career, or start a new one.",
     "Reprendre une carrière enregistrée, ou en commencer une nouvelle."},
    {"Save", "Sauvegarder"},
    {"Keep the career under a name of your own.", "Garder la carrière sous le nom de votre choix."},
    {"Memory card", "Carte mémoire"},
    {"Copy, delete, import and export saves.",
     "Copier, effacer, importer et exporter les sauvegardes."},
    {"Options", "Options"},
    {"Picture, sound, vibration, driving and the wheels.",
     "Image, son, vibrations, conduite et volants."},
    {"About this disc", "À propos du disque"},
    {"What this disc holds.", "Ce que contient ce disque."},
    {"Everything on it is invented.", "Tout y est inventé."},
    {"Single race", "Course simple"},
    {"Race five opponents at the level you choose.", "Cinq adversaires, au niveau de votre choix."},
    {"Time attack", "Contre-la-montre"},
    {"Alone on the course, as many laps as you like.",
     "Seul sur le circuit, autant de tours que vous voulez."},
    {"Time trial", "Épreuve chronométrée"},
    {"A set car on a set course, against the clock.",
     "Une voiture et un circuit imposés, contre la montre."},
    {"Two players", "Deux joueurs"},
    {"Split screen: each player chooses a car.",
     "Écran partagé : chaque joueur choisit sa voiture."},
    {"Online battle", "Course en ligne"},
    {"Race other players over a LAN or the internet.",
     "Affrontez d'autres joueurs en réseau local ou sur Internet."},
    {"Goodies", "Bonus"},
    {"The endings of the arcade, once you have won them.",
     "Les fins de l'arcade, une fois que vous les avez gagnées."},
    {"Guest garage", "Garage invité"},
    {"Load a friend's career save to race its cars.",
     "Charger la carrière d'un ami pour courir avec ses voitures."},
};

}  // namespace

std::string translated_caption(text::Language language, const std::string& caption) {
    // Other languages get the caption unchanged, without a look at the table.
    if (language != text::Language::FR) {
        return caption;
    }
    for (const Caption& known : kFrench) {
        if (known.english == caption) {
            // The table holds UTF-8, so "Carrière" is decoded to characters and then encoded for
            // the game. This applies to plain entries such as "Options" too.
            return text::encode_game_text(utf8::decode(known.french));
        }
    }
    // "Saved replays", for one, has no entry and stays English. The text is returned as given,
    // without going through the encoder.
    return caption;
}

Layout translated_layout(const Layout& layout, text::Language language) {
    // The layout for the language is made first and its texts are replaced afterwards. They must
    // still be English at that point, or the lookup finds nothing.
    return layout.for_language(language).with_texts(
        [language](const std::string& caption) { return translated_caption(language, caption); });
}

}  // namespace trov::sample
