/*
 * Makes, checks and formats session codes, and packs a code, a server and an optional host key
 * into one secret split by bars. Typed text must pass through normalize_code before valid_code,
 * which takes neither lower case nor the dash that format_code adds. parse_join_secret does this
 * itself; join_secret does not.
 */
#include "net/relay/session_codes.h"

#include "core/text/strings.h"

namespace trov::net {
namespace {

constexpr std::size_t kCodeLength = 8;
constexpr std::size_t kKeyTextLength = 64;

}  // namespace

std::string make_code(std::uint64_t value) {
    std::string code;
    // A fixed count of digits pads small values: 32 gives 1, then 1, then six zeros, so
    // "33222222". Values that differ by a multiple of 31 to the 8th power share a code.
    for (std::size_t i = 0; i < kCodeLength; ++i) {
        code += kCodeAlphabet[value % kCodeAlphabet.size()];
        value /= kCodeAlphabet.size();
    }
    return code;
}

bool valid_code(std::string_view code) {
    if (code.size() != kCodeLength) {
        return false;
    }
    for (const char c : code) {
        if (kCodeAlphabet.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

std::string normalize_code(std::string_view text) {
    std::string code;
    for (const char c : text) {
        if (c != ' ' && c != '-') {
            code += to_upper(c);
        }
    }
    return code;
}

std::string format_code(std::string_view code) {
    if (!valid_code(code)) {
        return std::string(code);
    }
    return std::string(code.substr(0, 4)) + "-" + std::string(code.substr(4));
}

bool valid_key_text(std::string_view text) {
    if (text.size() != kKeyTextLength) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string join_secret(std::string_view server, std::string_view code, std::string_view host_key) {
    if (!valid_code(code) || server.empty()) {
        return {};
    }
    std::string secret = std::string(code) + "|" + std::string(server);
    if (!host_key.empty()) {
        secret += "|" + std::string(host_key);
    }
    return secret;
}

bool parse_join_secret(std::string_view secret, std::string& server, std::string& code,
                       std::string* host_key) {
    const std::size_t bar = secret.find('|');
    // Refuses text with no bar, and text that ends at its first bar and so names no server.
    if (bar == std::string_view::npos || bar + 1 == secret.size()) {
        return false;
    }
    std::string normal = normalize_code(secret.substr(0, bar));
    if (!valid_code(normal)) {
        return false;
    }
    std::string_view rest = secret.substr(bar + 1);
    std::string_view key;
    // A key comes last, after the server, which names a host and a port and holds no bar.
    if (const std::size_t last = rest.rfind('|'); last != std::string_view::npos) {
        key = rest.substr(last + 1);
        rest = rest.substr(0, last);
        // A trailing bar, as in "code|server|", yields an empty key and fails the length check;
        // "code||key" fails because no server is left.
        if (!valid_key_text(key) || rest.empty()) {
            return false;
        }
    }
    // The secret must not be a view into code or server: both are overwritten while rest and key
    // still point into it.
    code = std::move(normal);
    server = std::string(rest);
    if (host_key) {
        *host_key = std::string(key);
    }
    return true;
}

}  // namespace trov::net
