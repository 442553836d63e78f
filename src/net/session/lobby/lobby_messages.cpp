/*
 * Writes the roster and settings field by field and reads them back in the same order, so each
 * writer and its reader must change together. The writers put a type byte first, which must
 * already be consumed when a handler runs. Both handlers fill local values and replace the lobby's
 * state only if the reader is still ok, so a cut message leaves the old state whole. Trailing
 * groups are read only when enough bytes remain; otherwise their defaults stay.
 */
#include <algorithm>

#include "core/text/outside_text.h"
#include "net/relay/relay_codec.h"
#include "net/session/links/messages.h"
#include "net/session/lobby/lobby.h"

// The roster and settings messages: what the host writes and how a client reads them, with the
// optional groups that older programs leave out.

namespace trov::net {
namespace {

constexpr std::uint8_t kReadyBit = 0x01;
constexpr std::uint8_t kLoadedBit = 0x02;

void write_player(Writer& w, const Player& p) {
    w.u8_(p.id);
    w.str(p.name);
    w.str(p.car);
    w.u8_(p.paint);
    std::uint8_t flags = p.ready ? kReadyBit : 0;
    if (p.loaded) {
        flags |= kLoadedBit;
    }
    w.u8_(flags);
    w.u16_(p.ping);
    put_endpoints(w, p.endpoints, kMaxEndpoints);
}

Player read_player(Reader& r) {
    Player p;
    p.id = r.u8_();
    p.name = outside_text(r.str());
    p.car = outside_text(r.str());
    p.paint = r.u8_();
    const std::uint8_t flags = r.u8_();
    // Only the two known bits are tested, so others in the byte are ignored.
    p.ready = (flags & kReadyBit) != 0;
    p.loaded = (flags & kLoadedBit) != 0;
    p.ping = r.u16_();
    p.endpoints = get_endpoints(r, kMaxEndpoints);
    return p;
}

}  // namespace

Writer Lobby::roster_msg(const RelayWait& wait) const {
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::roster));
    w.u8_(static_cast<std::uint8_t>(roster_.size()));
    for (const Player& p : roster_) {
        write_player(w, p);
    }
    w.u8_(wait.waiting ? 1 : 0);
    w.u16_(static_cast<std::uint16_t>(std::clamp(wait.position, 0, 65535)));
    // Negative seconds travel as 0xFFFF and come back as -1. Real times stop at 0xFFFE so that
    // they cannot be mistaken for it: 70000 is sent as 65534.
    w.u16_(wait.seconds < 0 ? 0xFFFF : static_cast<std::uint16_t>(std::min(wait.seconds, 0xFFFE)));
    return w;
}

std::optional<RelayWait> Lobby::handle_roster(Reader& reader) {
    const std::uint8_t n = reader.u8_();
    std::vector<Player> players;
    // Checking `ok` ends the loop early when the message holds fewer players than its count
    // claims.
    for (std::uint8_t i = 0; i < n && reader.ok; ++i) {
        players.push_back(read_player(reader));
    }
    RelayWait wait;
    // The group takes one byte and two 16-bit numbers, five bytes in all.
    if (reader.remaining() >= 5) {
        wait.waiting = (reader.u8_() & 1) != 0;
        wait.position = reader.u16_();
        const std::uint16_t seconds = reader.u16_();
        wait.seconds = seconds == 0xFFFF ? -1 : seconds;
    }
    if (!reader.ok) {
        return std::nullopt;
    }
    roster_ = std::move(players);
    return wait;
}

Writer Lobby::settings_msg() const {
    const Settings& s = settings_;
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::settings));
    w.str(s.course);
    w.u8_(static_cast<std::uint8_t>(s.laps));
    w.u8_(s.mods ? 1 : 0);
    w.u16_(s.ghost_ms);
    w.u8_(s.stock_only ? 1 : 0);
    w.u16_(s.max_ps);
    w.u8_(s.car_class);
    w.u8_(s.category);
    w.u8_(s.drive);
    w.u8_(s.aspiration);
    w.u16_(s.tires);
    w.u8_(s.tire_wear ? 1 : 0);
    w.u8_(s.stock_settings ? 1 : 0);
    w.u8_(s.cpu_ahead);
    // One byte is enough because `set_settings` cuts the list to `kMaxCpuCars`.
    w.u8_(static_cast<std::uint8_t>(s.cpu_cars.size()));
    for (const Settings::CpuCar& cpu : s.cpu_cars) {
        w.u8_(cpu.paint);
        w.u8_(cpu.skill);
        w.bytes(cpu.driver);
    }
    return w;
}

void Lobby::handle_settings(Reader& r) {
    Settings s;
    // The host's course id is shown and logged here when this disc lacks that course.
    s.course = outside_text(r.str());
    s.laps = r.u8_();
    s.mods = (r.u8_() & 1) != 0;
    s.ghost_ms = r.u16_();
    s.stock_only = (r.u8_() & 1) != 0;
    s.max_ps = r.u16_();
    // Each group is nested in the one before, so a message can leave out only a tail of groups.
    // With 6 bytes left, the first group takes 4; the remaining 2 are too few for the tires group,
    // so everything from there on keeps its default. A new group must therefore go at the end.
    if (r.remaining() >= 4) {
        s.car_class = r.u8_();
        s.category = r.u8_();
        s.drive = r.u8_();
        s.aspiration = r.u8_();
        if (r.remaining() >= 3) {
            s.tires = r.u16_();
            s.tire_wear = (r.u8_() & 1) != 0;
            if (r.remaining() >= 1) {
                s.stock_settings = (r.u8_() & 1) != 0;
                if (r.remaining() >= 2) {
                    s.cpu_ahead = r.u8_();
                    // Only as many cars as a race takes are read; a longer count reads as full.
                    const std::size_t n = std::min<std::size_t>(r.u8_(), kMaxCpuCars);
                    // Cars beyond the cap stay unread, so a field placed after this list would be
                    // read from their bytes when the count is too long.
                    for (std::size_t i = 0; i < n && r.ok; ++i) {
                        Settings::CpuCar cpu;
                        cpu.paint = r.u8_();
                        cpu.skill = r.u8_();
                        const ByteSpan driver = r.bytes(cpu.driver.size());
                        std::copy(driver.begin(), driver.end(), cpu.driver.begin());
                        s.cpu_cars.push_back(cpu);
                    }
                }
            }
        }
    }
    if (!r.ok) {
        return;
    }
    // Limits the number to the cars really read: 5 ahead with 3 cars becomes 3, and without any
    // cars it is 0.
    s.cpu_ahead = static_cast<std::uint8_t>(std::min<std::size_t>(s.cpu_ahead, s.cpu_cars.size()));
    settings_ = std::move(s);
    Event event = event_of(Event::settings_arrived);
    // Taken from `settings_` because `s` has just been moved from.
    event.detail = settings_.course;
    event.laps = settings_.laps;
    events_.push_back(std::move(event));
}

}  // namespace trov::net
