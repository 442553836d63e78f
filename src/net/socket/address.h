#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trov::net {

/// One IPv4 or IPv6 socket address, copied by value. A default one is unset.
struct Address {
    std::array<std::uint8_t, 28> storage{};  ///< the system's socket address structure
    std::uint32_t length = 0;                ///< valid bytes of `storage`; 0 when unset

    bool set() const { return length != 0; }
    /// The system's AF_INET or AF_INET6, 0 when unset.
    int family() const;
    /// In host order; 0 when unset.
    std::uint16_t port() const;
    /// "192.168.1.20:47630", "[fe80::1]:47630", or "(none)". An IPv4-mapped IPv6 address reads
    /// as its IPv4 address.
    std::string to_string() const;
    /// The address as 16 bytes, IPv4 as its mapped IPv6 form; zeros when unset.
    void ip16(std::uint8_t out[16]) const;

    /// Family, port and address; an IPv6 scope id is not compared, and an IPv4 address differs
    /// from its mapped IPv6 form.
    bool operator==(const Address& other) const;

    static Address ipv4(const std::uint8_t bytes[4], std::uint16_t port);
    static Address ipv6(const std::uint8_t bytes[16], std::uint16_t port);
};

/// Whether the two name the same machine, whatever their ports; an IPv4 address and its mapped
/// IPv6 form name the same one.
bool same_host(const Address& a, const Address& b);

/// Whether the two belong to one subscriber, for the limits a host sets on what one machine may
/// take: one IPv4 address, or one IPv6 /64, which a provider hands out whole to a single line.
bool same_network(const Address& a, const Address& b);

/// Whether the address is this machine's own loopback (127.0.0.0/8 or ::1, also IPv4-mapped).
bool is_loopback(const Address& address);

/// Resolves "host", "host:port", "[v6]" or "[v6]:port" (a bare IPv6 address has no port) through
/// the system's resolver, which may block. IPv4 wins when the name has both.
bool resolve(std::string_view text, std::uint16_t default_port, Address& out,
             std::string* error = nullptr);

/// The same for numeric addresses only, which never touches the network: for endpoint texts
/// that come from peers and from the relay server.
bool resolve_numeric(std::string_view text, std::uint16_t default_port, Address& out,
                     std::string* error = nullptr);

/// This machine's IPv4 addresses in interface order, loopback and link-local ones left out.
std::vector<std::string> local_addresses();

}  // namespace trov::net
