/*
 * Vets addresses that come from outside and reduces them to a bare lower-case host that can be
 * compared. is_release_link first tests the scheme and characters, then matches web_host's answer
 * against the configured host. An empty host stands for "none" throughout.
 */
#include "app/updates/web_address.h"

#include <algorithm>

#include "core/text/strings.h"

namespace trov {

bool is_web_address(std::string_view address) {
    if (!address.starts_with("https://") && !address.starts_with("http://")) {
        return false;
    }
    return std::none_of(address.begin(), address.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as a control
        // byte without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x21 || byte == 0x7F;
    });
}

namespace {

/// The host part of "host", "host:port", "[v6]" or "[v6]:port", in lower case.
std::string host_of_authority(std::string_view authority) {
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string()
                                               : to_lower(authority.substr(0, close + 1));
    }
    return to_lower(authority.substr(0, authority.find(':')));
}

}  // namespace

std::string web_host(std::string_view address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) {
        return {};
    }
    std::string_view authority = address.substr(scheme + 3);
    // Cutting here first means that an '@' in a path or query does not count as a user part.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) {
        return {};
    }
    return host_of_authority(authority);
}

std::string server_host(std::string_view server) {
    return host_of_authority(server);
}

bool is_release_link(std::string_view address, std::string_view trusted_host) {
    if (!is_web_address(address) || trusted_host.empty()) {
        return false;
    }
    const std::string host = web_host(address);
    // Only case is folded on the trusted side, so it must come without a port.
    return !host.empty() && host == to_lower(trusted_host);
}

}  // namespace trov
