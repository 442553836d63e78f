/*
 * Writes the chat application's messages by hand, member by member, through a small object
 * builder. Nested objects are built and closed first, then put into their parent as raw text, so
 * an activity ends up inside the arguments of its command. Optional parts are left out rather than
 * sent empty or out of range, and texts are escaped on their way in.
 */
#include "app/platform/presence/discord_messages.h"

#include "core/text/strings.h"
#include "core/text/utf8.h"

namespace trov::platform::discord {
namespace {

/// Joins `"key":value` members with commas.
class ObjectText {
public:
    // The value goes in as it stands, so it must already be JSON. Empty text marks the first
    // member: "v" with "1" starts the object as {"v":1 and later members follow a comma.
    void raw(std::string_view key, std::string_view value) {
        text_ += text_.empty() ? "{" : ",";
        text_ += '"';
        text_ += key;
        text_ += "\":";
        text_ += value;
    }
    void string(std::string_view key, std::string_view value) {
        raw(key, '"' + json_escape(value) + '"');
    }
    std::string close() const { return text_.empty() ? "{}" : text_ + "}"; }

private:
    std::string text_;
};

/// Texts of one byte or none are not shown at all.
void add_text(ObjectText& object, std::string_view key, std::string_view value) {
    // The length test below applies to what is left after the cut.
    const std::string_view cut = utf8::cut(value, kMaxText);
    if (cut.size() >= 2) {
        object.string(key, cut);
    }
}

// A size of 0, or 5 of at most 4, makes no party; passing both tests also means that the maximum
// is above 0.
bool has_party(const DiscordActivity& activity) {
    return activity.party_size > 0 && activity.party_size <= activity.party_max;
}

std::string party_json(const DiscordActivity& activity, std::int64_t pid) {
    ObjectText party;
    // Process 42 gives "trov-42", so the party always has an id.
    const std::string id = activity.party_id.empty()
                               ? "trov-" + std::to_string(pid)
                               : std::string(utf8::cut(activity.party_id, kMaxText));
    party.string("id", id);
    party.raw("size", "[" + std::to_string(activity.party_size) + "," +
                          std::to_string(activity.party_max) + "]");
    if (activity.public_party) {
        party.raw("privacy", "1");
    }
    return party.close();
}

std::string activity_object(const DiscordActivity& activity, std::int64_t pid) {
    ObjectText object;
    add_text(object, "details", activity.details);
    add_text(object, "state", activity.state);
    if (activity.start > 0) {
        object.raw("timestamps", "{\"start\":" + std::to_string(activity.start) + "}");
    }
    // The tooltip belongs to the image, so without an image it is dropped too.
    if (!activity.large_image.empty()) {
        ObjectText assets;
        add_text(assets, "large_image", activity.large_image);
        add_text(assets, "large_text", activity.large_text);
        object.raw("assets", assets.close());
    }
    // The join secret is sent only along with a party.
    if (has_party(activity)) {
        object.raw("party", party_json(activity, pid));
        const std::size_t secret = activity.join_secret.size();
        // A secret of unfit length is left out, not cut like the other texts: a shortened one
        // would be a different secret.
        if (secret >= 2 && secret <= kMaxText) {
            ObjectText secrets;
            secrets.string("join", activity.join_secret);
            object.raw("secrets", secrets.close());
        }
    }
    object.raw("instance", "false");
    return object.close();
}

}  // namespace

std::string json_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += strprintf("\\u%04x", static_cast<unsigned>(c));
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string handshake_json(std::string_view app_id) {
    ObjectText object;
    object.raw("v", "1");
    object.string("client_id", app_id);
    return object.close();
}

std::string subscribe_json(std::string_view event, std::uint32_t nonce) {
    ObjectText object;
    object.string("cmd", "SUBSCRIBE");
    object.string("evt", event);
    object.raw("args", "{}");
    // The number travels as a JSON string, hence string() and not raw().
    object.string("nonce", std::to_string(nonce));
    return object.close();
}

std::string activity_json(const std::optional<DiscordActivity>& activity, std::int64_t pid,
                          std::uint32_t nonce) {
    ObjectText args;
    args.raw("pid", std::to_string(pid));
    // The word null must stay unquoted, so both cases go through raw().
    args.raw("activity", activity ? activity_object(*activity, pid) : "null");
    ObjectText object;
    object.string("cmd", "SET_ACTIVITY");
    object.raw("args", args.close());
    object.string("nonce", std::to_string(nonce));
    return object.close();
}

}  // namespace trov::platform::discord
