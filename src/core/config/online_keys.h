/*
 * Declares the settings of online play: the player's name and server, the rules of a hosted race,
 * and what the update check remembers between runs. Values the game saves for itself share one
 * section with the player's choices, and `all` at the end hands them to the table in
 * config_table.cpp. Defaults are written as text whatever the type. Ranges stand only in the
 * descriptions, so these entries do not themselves reject a value.
 */
#pragma once

#include "core/documents/config_key.h"

/// [online]: the online lobby's last choices, the relay server and the update check.
namespace trov::config::online {

inline constexpr std::string_view kSection = "online";

inline constexpr ConfigKey name{kSection, "name", ConfigType::text, "Player",
                                "The name other players see."};
inline constexpr ConfigKey address{kSection, "address", ConfigType::text, "",
                                   "The host's address for a direct join."};
// Joining by code and the update check both hang on this value. While it is empty, as it is by
// default, neither has a relay server to ask, even with `update_check` on.
inline constexpr ConfigKey server{kSection, "server", ConfigType::text, "",
                                  "The relay server (host:port) for joining by code, which the "
                                  "update check also asks; empty for none."};
inline constexpr ConfigKey code{kSection, "code", ConfigType::text, "",
                                "The session code joined last."};
// Port numbers have 16 bits, hence the top of 65535. Port 0 is left out because binding to it
// gives an arbitrary free port, which other players could not know.
inline constexpr ConfigKey port{kSection, "port", ConfigType::whole, "47630",
                                "The UDP port a host listens on, 1 to 65535."};
inline constexpr ConfigKey course{kSection, "course", ConfigType::text, "",
                                  "The course hosted last; empty for the disc's first."};
inline constexpr ConfigKey laps{kSection, "laps", ConfigType::whole, "2",
                                "Laps of a hosted race, 1 to 99."};
inline constexpr ConfigKey ghost_ms{
    kSection, "ghost_ms", ConfigType::whole, "150",
    "How long, in milliseconds, cars pass through each other after a start or a rejoin."};
inline constexpr ConfigKey car{kSection, "car", ConfigType::text, "arden_coupe_99",
                               "The car chosen last, by its id."};
// The number counts within the chosen `car`, so it has to be looked at again when the car changes.
inline constexpr ConfigKey paint{kSection, "paint", ConfigType::whole, "0", "Its paint, from 0."};
inline constexpr ConfigKey gearbox{kSection, "gearbox", ConfigType::word, "at",
                                   "Automatic (at) or manual (mt) gears."};
inline constexpr ConfigKey car_page{kSection, "car_page", ConfigType::word, "makers",
                                    "The car picker lists cars by makers or by classes."};
inline constexpr ConfigKey car_page_filter{
    kSection, "car_page_filter", ConfigType::word, "allowed",
    "The picker shows the cars the rules allow (allowed) or all of them (all)."};
inline constexpr ConfigKey mods{kSection, "mods", ConfigType::on_off, "on",
                                "A hosted race admits mod cars."};
inline constexpr ConfigKey stock_only{kSection, "stock_only", ConfigType::on_off, "off",
                                      "A hosted race admits stock cars only."};
inline constexpr ConfigKey stock_settings{kSection, "stock_settings", ConfigType::on_off, "off",
                                          "Cars race with their stock settings."};
inline constexpr ConfigKey tire_wear{kSection, "tire_wear", ConfigType::on_off, "off",
                                     "Tyres wear in a hosted race."};
// For this limit and for the class, category, drive and aspiration below, 0 turns the rule off, so
// by default none of them bars a car. Real choices start at 1: a car_class of 3 asks for class 3.
inline constexpr ConfigKey max_ps{kSection, "max_ps", ConfigType::whole, "0",
                                  "Most power a car may have, in PS; 0 for no limit."};
inline constexpr ConfigKey car_class{kSection, "car_class", ConfigType::whole, "0",
                                     "The class a car must be of, 0 to 5; 0 for any."};
inline constexpr ConfigKey category{kSection, "category", ConfigType::whole, "0",
                                    "The category a car must be of, 0 to 2; 0 for any."};
inline constexpr ConfigKey drive{kSection, "drive", ConfigType::whole, "0",
                                 "The drive a car must have, 0 to 5; 0 for any."};
inline constexpr ConfigKey aspiration{kSection, "aspiration", ConfigType::whole, "0",
                                      "The aspiration a car must have, 0 to 2; 0 for any."};
// 4095 is 2^12 - 1, so twelve bits are set, one for each tyre. Clearing the lowest gives 4094,
// which bars one tyre and leaves eleven. Unlike in the rules above, 0 is not "any" here, as it has
// no bit set. A thirteenth tyre would need 8191 as the value for all.
inline constexpr ConfigKey tires{kSection, "tires", ConfigType::whole, "4095",
                                 "The tyres a car may wear, one bit each; 4095 for all."};
// A word because there are three choices, and a switch has no room for ask.
inline constexpr ConfigKey liveries{
    kSection, "liveries", ConfigType::word, "ask",
    "Other players' liveries: show (download), ask about each, or off."};
inline constexpr ConfigKey update_check{
    kSection, "update_check", ConfigType::on_off, "on",
    "At start-up the relay server is asked whether a newer version is out."};
// This changes the host in the links shown, not the server the check asks, which stays `server`.
inline constexpr ConfigKey release_host{kSection, "release_host", ConfigType::text, "",
                                        "The host of the download links the update dialog "
                                        "shows; empty for the relay server's own."};
// This key and the three after it hold the result of a check and are not choices of the player.
// They are empty until a check has stored something.
inline constexpr ConfigKey update_checked{kSection, "update_checked", ConfigType::text, "",
                                          "Saved by the update check: when it last asked."};
inline constexpr ConfigKey update_latest{kSection, "update_latest", ConfigType::text, "",
                                         "Saved by the update check: the latest version."};
// Differs from `update_latest`: with 1.2 here and 1.5 as the latest, version 1.3 is out of date
// but may still play online.
inline constexpr ConfigKey update_min_online{
    kSection, "update_min_online", ConfigType::text, "",
    "Saved by the update check: the oldest version online play admits."};
inline constexpr ConfigKey update_url{kSection, "update_url", ConfigType::text, "",
                                      "Saved by the update check: where the latest version is."};
// Holds a version and not a yes or no, so a dismissal covers that release alone and a later one
// can be announced.
inline constexpr ConfigKey update_dismissed{
    kSection, "update_dismissed", ConfigType::text, "",
    "Saved by the update dialog: the version the player chose not to be told of again."};

// Stands after the keys because it takes their addresses. A key missing here is absent from the
// settings page and unknown to config_table_holds(), even though code that names the constant
// compiles.
inline constexpr const ConfigKey* all[] = {
    &name,
    &address,
    &server,
    &code,
    &port,
    &course,
    &laps,
    &ghost_ms,
    &car,
    &paint,
    &gearbox,
    &car_page,
    &car_page_filter,
    &mods,
    &stock_only,
    &stock_settings,
    &tire_wear,
    &max_ps,
    &car_class,
    &category,
    &drive,
    &aspiration,
    &tires,
    &liveries,
    &update_check,
    &release_host,
    &update_checked,
    &update_latest,
    &update_min_online,
    &update_url,
    &update_dismissed,
};

}  // namespace trov::config::online
