/*
 * Checks the plain functions under the Discord client, which need no socket: they build the JSON
 * messages, wrap them in frames, pick values out of replies and list the places where the socket
 * may be. Messages are compared as whole strings, so the order of their fields is part of what is
 * tested. The frame tests cover both directions, building a frame and finding the size of one that
 * has arrived only in part.
 */
#include <gmock/gmock.h>

#include <map>

#include "app/platform/presence/desktop_entry.h"
#include "app/platform/presence/discord_frames.h"
#include "app/platform/presence/discord_messages.h"
#include "app/platform/presence/discord_paths.h"
#include "app/platform/presence/discord_reader.h"
#include "core/bytes/byte_writer.h"

namespace trov::platform::discord {
namespace {

using testing::ElementsAre;

// Checks the envelope around an activity and returns only the part inside, so that the tests below
// need not repeat it. The process id 4242 and the nonce 7 are fixed here, which is why 4242 turns
// up in a party id further down.
std::string activity_of(const DiscordActivity& activity) {
    const std::string json = activity_json(activity, 4242, 7);
    const std::string head = R"({"cmd":"SET_ACTIVITY","args":{"pid":4242,"activity":)";
    const std::string tail = R"(},"nonce":"7"})";
    EXPECT_TRUE(json.starts_with(head) && json.ends_with(tail)) << json;
    return json.substr(head.size(), json.size() - head.size() - tail.size());
}

TEST(DiscordMessages, EscapesControlBytesAndPassesUtf8) {
    EXPECT_EQ(json_escape("a\x01"), "a\\u0001");
    // Tab, line feed and carriage return have short escapes; other control bytes are written as
    // four hex digits.
    EXPECT_EQ(json_escape("\x1f\t\n\r\"\\"), "\\u001f\\t\\n\\r\\\"\\\\");
    // Bytes from 0x7F upwards pass through unchanged, so UTF-8 text is not escaped.
    EXPECT_EQ(json_escape("caf\xC3\xA9 \x7F"), "caf\xC3\xA9 \x7F");
}

TEST(DiscordMessages, HandshakeAndSubscription) {
    EXPECT_EQ(handshake_json("42"), R"({"v":1,"client_id":"42"})");
    EXPECT_EQ(subscribe_json("ACTIVITY_JOIN", 1),
              R"({"cmd":"SUBSCRIBE","evt":"ACTIVITY_JOIN","args":{},"nonce":"1"})");
    // No activity is written as null, the form that clears what is shown.
    EXPECT_EQ(activity_json(std::nullopt, 9, 3),
              R"({"cmd":"SET_ACTIVITY","args":{"pid":9,"activity":null},"nonce":"3"})");
}

TEST(DiscordMessages, AWholeActivityInItsOrder) {
    const DiscordActivity activity{.details = "Arcade race",
                                   .state = "Lap \"1\"",
                                   .start = 1700000000,
                                   .large_image = "logo",
                                   .large_text = "Trovale 0.9.5",
                                   .party_size = 1,
                                   .party_max = 4,
                                   .join_secret = "ABCD-EFGH|127.0.0.1:5000",
                                   .public_party = true};
    // No party id was given, so one is made from the process id. The privacy field is there
    // because the party is public.
    EXPECT_EQ(activity_of(activity),
              R"({"details":"Arcade race","state":"Lap \"1\"","timestamps":{"start":1700000000},)"
              R"("assets":{"large_image":"logo","large_text":"Trovale 0.9.5"},)"
              R"("party":{"id":"trov-4242","size":[1,4],"privacy":1},)"
              R"("secrets":{"join":"ABCD-EFGH|127.0.0.1:5000"},"instance":false})");
}

TEST(DiscordMessages, WhatIsTooShortOrTooLongIsLeftOutOrCut) {
    // A text of one character is left out together with its field. A one-character image is
    // dropped too, but its empty `assets` object stays.
    EXPECT_EQ(activity_of({.details = "x"}), R"({"instance":false})");
    EXPECT_EQ(activity_of({.large_image = "x"}), R"({"assets":{},"instance":false})");

    // A party of 2 with room for 1 is dropped whole, and its secret goes with it.
    const DiscordActivity over_full{
        .party_size = 2, .party_max = 1, .join_secret = "secret", .public_party = true};
    EXPECT_EQ(activity_of(over_full), R"({"instance":false})");

    // A secret of 129 bytes is left out while the party stays. This party is not public, so it has
    // no privacy field.
    const DiscordActivity long_secret{
        .party_size = 1, .party_max = 2, .party_id = "p", .join_secret = std::string(129, 's')};
    EXPECT_EQ(activity_of(long_secret), R"({"party":{"id":"p","size":[1,2]},"instance":false})");

    // Bytes 127 and 128 are one character, which is cut whole.
    const std::string long_text = std::string(127, 'a') + "\xC3\xA9" + "b";
    // The text is 127 + 2 + 1 = 130 bytes long. A cut at 128 would split the two-byte character,
    // so only the 127 letters are kept.
    EXPECT_EQ(activity_of({.details = long_text}),
              R"({"details":")" + std::string(127, 'a') + R"(","instance":false})");
}

TEST(DiscordFrames, HeaderThenPayload) {
    // The header is two 32-bit numbers, lowest byte first: the op, then the length of the payload
    // without the header.
    EXPECT_THAT(frame(Op::pong, "{}"), ElementsAre(4, 0, 0, 0, 2, 0, 0, 0, '{', '}'));

    const auto header = [](std::uint32_t length) {
        ByteWriter writer;
        writer.u32(1);
        writer.u32(length);
        return writer.take();
    };
    // 0 means that more bytes are needed, here because the 8-byte header is not complete. A length
    // above 65536 gives -1 from the header alone, before any payload is waited for.
    EXPECT_EQ(frame_size(Bytes(7)), 0);
    EXPECT_EQ(frame_size(header(65537)), -1);
    Bytes full = header(65536);
    EXPECT_EQ(frame_size(full), 0);
    // Three bytes of a following frame are already there. The result covers only the first frame:
    // 8 + 65536 = 65544.
    full.resize(8 + 65536 + 3);
    EXPECT_EQ(frame_size(full), 65544);
}

TEST(DiscordReader, TakesStringValuesAndEvents) {
    const std::string join =
        R"({"cmd":"DISPATCH","data":{"secret":"A"},"evt":"ACTIVITY_JOIN","nonce":null})";
    EXPECT_EQ(event_name(join), "ACTIVITY_JOIN");
    EXPECT_EQ(join_secret(join), "A");

    EXPECT_TRUE(is_ready(R"({"cmd":"DISPATCH","data":{"v":1},"evt":"READY"})"));
    // READY counts only as the value of `evt`, not wherever the word appears.
    EXPECT_FALSE(is_ready(R"({"evt":null,"x":"READY"})"));
    EXPECT_EQ(event_name(R"({"cmd":"SET_ACTIVITY","evt":"ERROR","data":{"message":"m"}})"),
              "ERROR");
    EXPECT_EQ(event_name(R"({"cmd":"DISPATCH","evt": "ERROR"})"), "ERROR");
    // With a space after the colon the name is read from a DISPATCH message but not from this
    // reply; the reply above, written without a space, does give its name.
    EXPECT_EQ(event_name(R"({"cmd":"SET_ACTIVITY","evt": "ERROR"})"), "");

    // An escape loses its backslash and keeps the next character, so `\n` becomes a plain n. A
    // number or a string that never closes gives an empty text, and the first `message` wins even
    // when it is nested.
    const std::map<std::string, std::string> values = {
        {R"({"message" : "say \"hi\"\n"})", R"(say "hi"n)"},
        {R"({"message":12})", ""},
        {R"({"message":"open)", ""},
        {R"({"data":{"message":"inner"},"message":"outer"})", "inner"},
        {R"({"message":)", ""},
    };
    for (const auto& [json, value] : values) {
        EXPECT_EQ(error_message(json), value) << json;
    }
}

TEST(DiscordPaths, RuntimeAndTemporaryFoldersThenTmp) {
    const std::map<std::string, std::string> env = {
        {"XDG_RUNTIME_DIR", "/run/user/1000/"}, {"TMPDIR", "/tmp//"}, {"TEMP", ""}};
    // Answers as `getenv` does, with null for a name that is not set. The strings belong to `env`,
    // which outlives the call.
    const std::vector<std::string> paths = socket_paths([&](const char* name) -> const char* {
        const auto found = env.find(name);
        return found == env.end() ? nullptr : found->second.c_str();
    });
    // Two folders, three layouts and ten socket numbers make 60. The trailing slashes of `/tmp//`
    // are dropped, so it counts as one folder with the `/tmp` fallback. The layout changes
    // slowest: both folders are tried plainly before the application subfolders.
    ASSERT_EQ(paths.size(), 60u);
    EXPECT_EQ(paths[0], "/run/user/1000/discord-ipc-0");
    EXPECT_EQ(paths[9], "/run/user/1000/discord-ipc-9");
    EXPECT_EQ(paths[10], "/tmp/discord-ipc-0");
    EXPECT_EQ(paths[20], "/run/user/1000/app/com.discordapp.Discord/discord-ipc-0");
    EXPECT_EQ(paths[59], "/tmp/snap.discord/discord-ipc-9");

    // Without a lookup function only `/tmp` is left: one folder, three layouts and ten numbers.
    const std::vector<std::string> bare = socket_paths({});
    ASSERT_EQ(bare.size(), 30u);
    EXPECT_EQ(bare[0], "/tmp/discord-ipc-0");
}

TEST(DiscordDesktopEntry, NamesTheJoinLinkScheme) {
    EXPECT_EQ(desktop_entry("42", "trov --join"),
              "[Desktop Entry]\nName=Game 42\nExec=trov --join\nType=Application\n"
              "NoDisplay=true\nCategories=Discord;Games;\nMimeType=x-scheme-handler/discord-42;\n");
    // With no launch command there is nothing to start, yet registering still reports success.
    EXPECT_EQ(launch_command(), "");
    EXPECT_TRUE(register_launch("42"));
}

}  // namespace
}  // namespace trov::platform::discord
