#pragma once

#include <string>

#include "core/bytes/bytes.h"
#include "net/session/links/messages.h"
#include "net/wire/game_version.h"
#include "net/wire/writer.h"

namespace trov::test {

/// The hello of a stranger who speaks the wire by hand: this program's protocol and version, a
/// car, and a disc that races as the sample disc does.
inline Bytes stranger_hello(const std::string& name, const std::string& car) {
    net::Writer w;
    w.u8_(static_cast<std::uint8_t>(net::Msg::hello));
    w.u16_(net::kSessionProtocol);
    w.str(name);
    w.str(car);
    w.u8_(0);
    w.str(net::this_game_version().to_string());
    w.u8_(0);
    w.u8_(1);
    w.str("zv3");
    w.str("a Duvaro 3 release");
    return w.buf;
}

}  // namespace trov::test
