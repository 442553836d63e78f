#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "net/wire/car_snapshot.h"
#include "net/wire/named_package.h"

namespace trov::net {

/// Player ids: the host is 0, clients 1 to 15; 0x80 + index are the host's CPU cars.
inline constexpr std::uint8_t kHostId = 0;
inline constexpr std::uint8_t kFirstCpuId = 0x80;
inline constexpr std::uint8_t kLastCpuId = 0x9E;
inline constexpr std::size_t kMaxPlayers = 16;
inline constexpr std::size_t kMaxCpuCars = 31;

constexpr bool is_cpu_id(int id) {
    return id >= kFirstCpuId && id <= kLastCpuId;
}

/// One roster entry.
struct Player {
    std::uint8_t id = 0;
    std::string name;
    std::string car;  ///< the car's label
    std::uint8_t paint = 0;
    bool ready = false;
    bool loaded = false;
    std::uint16_t ping = 0;              ///< ms, as the host measures it
    bool supports_wear = false;          ///< known to the host only
    std::vector<std::string> endpoints;  ///< where the player may be reached directly
};

/// The race the host has chosen. The rule fields carry the host's car rules.
struct Settings {
    struct CpuCar {
        std::uint8_t paint = 0;
        std::uint8_t skill = 0;
        std::array<std::uint8_t, 16> driver{};

        bool operator==(const CpuCar&) const = default;
    };

    std::string course;
    std::int32_t laps = 2;
    bool mods = true;
    std::uint16_t ghost_ms = 150;
    bool stock_only = false;
    std::uint16_t max_ps = 0;
    std::uint8_t car_class = 0;
    std::uint8_t category = 0;
    std::uint8_t drive = 0;
    std::uint8_t aspiration = 0;
    std::uint16_t tires = 0x0FFF;
    bool tire_wear = false;
    bool stock_settings = false;
    std::vector<CpuCar> cpu_cars;
    std::uint8_t cpu_ahead = 0;

    bool operator==(const Settings&) const = default;
};

/// What the session reports to the screens.
struct Event {
    enum Kind : std::int32_t {
        joined = 0,
        refused = 1,
        lobby_changed = 2,
        settings_arrived = 3,
        link_changed = 4,
        car_changed = 5,
        package_received = 6,
        package_failed = 7,
        contact = 8,
        flag_report = 9,
        load = 10,
        go = 11,
        finished = 12,
        player_left = 13,
        back_to_lobby = 14,
        relay_notice = 15,
        disconnected = 16,
    };

    struct Hit {
        std::uint32_t step = 0;
        float point_x = 0;
        float point_z = 0;
        float impulse_x = 0;  ///< N s
        float impulse_z = 0;
    };

    std::int32_t kind = joined;
    std::string text;
    std::uint8_t player = 0;
    std::uint8_t other = 0;
    double total = 0;
    double best_lap = -1;
    std::string detail;
    std::int32_t laps = 0;
    Bytes data;
    double start = 0;
    Hit hit;
    std::uint8_t flag = 1;
    float value = 0;
    std::uint8_t reporter = 0;
};

/// How this machine reaches a player.
struct Link {
    bool up = false;
    bool direct = false;
    bool via_relay = false;
    double rtt = 0;
};

}  // namespace trov::net
