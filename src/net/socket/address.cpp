/*
 * Converts between text, raw bytes and the system's socket address structures, with Address as the
 * common form. Text goes through one resolver path, whose flags decide whether names may be looked
 * up. Comparisons come in two kinds: operator== works family by family, while same_host,
 * same_network and is_loopback first bring both families to 16 bytes, where an IPv4 address and
 * its mapped form are equal.
 */
#include "net/socket/address.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

#include "core/text/strings.h"

namespace trov::net {
namespace {

constexpr std::uint8_t kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};

// Copies instead of casting because the byte array has no alignment to suit the structure. The
// caller must have checked that the family matches Sockaddr.
template <typename Sockaddr>
Sockaddr copy_out(const Address& a) {
    Sockaddr value{};
    std::memcpy(&value, a.storage.data(), sizeof value);
    return value;
}

// Setting the length is also what makes the address count as set.
template <typename Sockaddr>
Address copy_in(const Sockaddr& value) {
    Address a;
    std::memcpy(a.storage.data(), &value, sizeof value);
    a.length = sizeof value;
    return a;
}

std::string ipv4_text(const std::uint8_t* bytes, std::uint16_t port) {
    return strprintf("%u.%u.%u.%u:%u", bytes[0], bytes[1], bytes[2], bytes[3], port);
}

struct HostPort {
    std::string host;
    std::string port;
};

/// Splits the text into host and port text, or gives false with the message.
bool split_host_port(std::string_view text, std::uint16_t default_port, HostPort& out,
                     std::string* error) {
    // The whole text as host with the default port is the answer unless a case below finds a port.
    out.host = std::string(text);
    out.port = std::to_string(default_port);
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) {
            if (error) {
                *error = "missing ']' in " + std::string(text);
            }
            return false;
        }
        // "[::1]:9000" has its bracket at index 4, so the host is the 3 characters from index 1,
        // "::1", and the port text starts at index 6.
        out.host = std::string(text.substr(1, close - 1));
        if (close + 1 < text.size() && text[close + 1] == ':') {
            out.port = std::string(text.substr(close + 2));
        }
        return true;
    }
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos && text.find(':', colon + 1) == std::string_view::npos) {
        out.host = std::string(text.substr(0, colon));
        out.port = std::string(text.substr(colon + 1));
    }
    return true;
}

bool resolve_with(std::string_view text, std::uint16_t default_port, int flags, Address& out,
                  std::string* error) {
    HostPort parts;
    if (!split_host_port(text, default_port, parts, error)) {
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps the resolver from listing each address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = flags;
    addrinfo* results = nullptr;
    const int status = getaddrinfo(parts.host.c_str(), parts.port.c_str(), &hints, &results);
    if (status != 0 || results == nullptr) {
        if (error) {
            *error = "cannot resolve " + std::string(text) + ": " +
                     (status != 0 ? gai_strerror(status) : "no address");
        }
        if (results) {
            freeaddrinfo(results);
        }
        return false;
    }
    // The resolver's first result stands unless an IPv4 one turns up later in the list.
    const addrinfo* chosen = results;
    for (const addrinfo* r = results; r; r = r->ai_next) {
        if (r->ai_family == AF_INET) {
            chosen = r;
            break;
        }
    }
    // Failures above leave the caller's address as it was; from here on it is replaced, and stays
    // unset if the result is larger than the storage.
    out = Address{};
    const bool fits = chosen->ai_addrlen <= out.storage.size();
    if (fits) {
        std::memcpy(out.storage.data(), chosen->ai_addr, chosen->ai_addrlen);
        out.length = static_cast<std::uint32_t>(chosen->ai_addrlen);
    } else if (error) {
        *error = "unsupported address for " + std::string(text);
    }
    // `chosen` points into this list, so it may be freed only after the copy.
    freeaddrinfo(results);
    return fits;
}

}  // namespace

int Address::family() const {
    if (!set()) {
        return 0;
    }
    return reinterpret_cast<const sockaddr*>(storage.data())->sa_family;
}

std::uint16_t Address::port() const {
    switch (family()) {
    case AF_INET:
        return ntohs(copy_out<sockaddr_in>(*this).sin_port);
    case AF_INET6:
        return ntohs(copy_out<sockaddr_in6>(*this).sin6_port);
    default:
        return 0;
    }
}

std::string Address::to_string() const {
    if (family() == AF_INET) {
        const sockaddr_in v4 = copy_out<sockaddr_in>(*this);
        return ipv4_text(reinterpret_cast<const std::uint8_t*>(&v4.sin_addr), port());
    }
    if (family() != AF_INET6) {
        return "(none)";
    }
    const sockaddr_in6 v6 = copy_out<sockaddr_in6>(*this);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&v6.sin6_addr);
    // A dual-stack socket reports IPv4 senders in mapped form; they print as plain IPv4 here, from
    // the last four bytes.
    if (std::memcmp(bytes, kMappedPrefix, sizeof kMappedPrefix) == 0) {
        return ipv4_text(bytes + 12, port());
    }
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    // The brackets keep the port apart from the address's own colons, in the form that
    // split_host_port reads back.
    return "[" + std::string(text) + "]:" + std::to_string(port());
}

void Address::ip16(std::uint8_t out[16]) const {
    std::memset(out, 0, 16);
    if (family() == AF_INET) {
        const sockaddr_in v4 = copy_out<sockaddr_in>(*this);
        std::memcpy(out, kMappedPrefix, sizeof kMappedPrefix);
        std::memcpy(out + 12, &v4.sin_addr, 4);
    } else if (family() == AF_INET6) {
        const sockaddr_in6 v6 = copy_out<sockaddr_in6>(*this);
        std::memcpy(out, &v6.sin6_addr, 16);
    }
}

bool same_host(const Address& a, const Address& b) {
    std::uint8_t first[16];
    std::uint8_t second[16];
    a.ip16(first);
    b.ip16(second);
    return std::memcmp(first, second, sizeof first) == 0;
}

// IPv4 needs all 16 bytes compared, since the first 8 are zero in every mapped address. For IPv6
// the first 8 decide: 2001:db8:1:2::5 and 2001:db8:1:2::9 are one network.
bool same_network(const Address& a, const Address& b) {
    std::uint8_t first[16];
    std::uint8_t second[16];
    a.ip16(first);
    b.ip16(second);
    const bool ipv4 = std::memcmp(first, kMappedPrefix, sizeof kMappedPrefix) == 0;
    const std::size_t network = ipv4 ? sizeof first : 8;
    return std::memcmp(first, second, network) == 0;
}

bool is_loopback(const Address& address) {
    std::uint8_t bytes[16];
    address.ip16(bytes);
    if (std::memcmp(bytes, kMappedPrefix, sizeof kMappedPrefix) == 0) {
        // Byte 12 is the first number of the IPv4 address, so all of 127.x.x.x counts.
        return bytes[12] == 127;
    }
    constexpr std::uint8_t kIpv6Loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return address.family() == AF_INET6 && std::memcmp(bytes, kIpv6Loopback, 16) == 0;
}

// Compares the fields rather than the raw storage, so flow labels and scope ids make no
// difference. An unset address equals only another unset one. A sender read from a dual-stack
// socket is in mapped form and so never equals the plain IPv4 address; same_host matches the two.
bool Address::operator==(const Address& other) const {
    if (!set() || !other.set()) {
        return !set() && !other.set();
    }
    if (family() != other.family() || port() != other.port()) {
        return false;
    }
    if (family() == AF_INET) {
        const sockaddr_in a = copy_out<sockaddr_in>(*this);
        const sockaddr_in b = copy_out<sockaddr_in>(other);
        return std::memcmp(&a.sin_addr, &b.sin_addr, 4) == 0;
    }
    if (family() == AF_INET6) {
        const sockaddr_in6 a = copy_out<sockaddr_in6>(*this);
        const sockaddr_in6 b = copy_out<sockaddr_in6>(other);
        return std::memcmp(&a.sin6_addr, &b.sin6_addr, 16) == 0;
    }
    return false;
}

// The address bytes are already in network order, so only the port is converted.
Address Address::ipv4(const std::uint8_t bytes[4], std::uint16_t port) {
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(port);
    std::memcpy(&v4.sin_addr, bytes, 4);
    return copy_in(v4);
}

// The scope id stays 0, so a link-local address made here names no interface.
Address Address::ipv6(const std::uint8_t bytes[16], std::uint16_t port) {
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(port);
    std::memcpy(&v6.sin6_addr, bytes, 16);
    return copy_in(v6);
}

bool resolve(std::string_view text, std::uint16_t default_port, Address& out, std::string* error) {
    return resolve_with(text, default_port, 0, out, error);
}

// The flags refuse service names as well as host names, so a port such as "http" fails too.
bool resolve_numeric(std::string_view text, std::uint16_t default_port, Address& out,
                     std::string* error) {
    return resolve_with(text, default_port, AI_NUMERICHOST | AI_NUMERICSERV, out, error);
}

std::vector<std::string> local_addresses() {
    std::vector<std::string> texts;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return texts;
    }
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface without an address has a null ifa_addr, so that is tested before the family
        // is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) {
            continue;
        }
        char text[INET_ADDRSTRLEN] = {};
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        const std::string_view view(text);
        if (view.starts_with("127.") || view.starts_with("169.254.")) {
            continue;
        }
        texts.emplace_back(view);
    }
    freeifaddrs(list);
    return texts;
}

}  // namespace trov::net
