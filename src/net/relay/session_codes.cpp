#include "net/relay/session_codes.h"

#include "core/text/strings.h"

namespace trov::net {
namespace {

constexpr std::size_t kCodeLength = 8;

}  // namespace

std::string make_code(std::uint64_t value) {
    std::string code;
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

std::string join_secret(std::string_view server, std::string_view code) {
    if (!valid_code(code) || server.empty()) {
        return {};
    }
    return std::string(code) + "|" + std::string(server);
}

bool parse_join_secret(std::string_view secret, std::string& server, std::string& code) {
    const std::size_t bar = secret.find('|');
    if (bar == std::string_view::npos || bar + 1 == secret.size()) {
        return false;
    }
    std::string normal = normalize_code(secret.substr(0, bar));
    if (!valid_code(normal)) {
        return false;
    }
    code = std::move(normal);
    server = std::string(secret.substr(bar + 1));
    return true;
}

}  // namespace trov::net
