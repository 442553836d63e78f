/*
 * Checks compression and hashing against independent tools, python3 and sha256sum, which must both
 * be on the path. Test data goes through a temporary file to a child process, and its output is
 * compared with our own result.
 */
#include "core/bytes/compression.h"

#include <gtest/gtest.h>

#include "core/bytes/sha256.h"
#include "tests/support/format_error_of.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

// The bytes repeat every 23, so they compress well and are the same on each run.
Bytes pattern(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 % 23);
    }
    return bytes;
}

TEST(Compression, PythonReadsOurStreamsAndWeReadIts) {
    const test::TempDir dir;
    const Bytes data = pattern(100'000);
    const char* script = R"(
import sys, zlib
data = zlib.decompress(open(sys.argv[1], 'rb').read(), int(sys.argv[2]))
packer = zlib.compressobj(9, zlib.DEFLATED, int(sys.argv[2]))
sys.stdout.buffer.write(packer.compress(data) + packer.flush()))";
    // The window bits tell Python and inflate_with alike which framing to expect: raw, zlib or
    // gzip.
    for (const auto& [bits, packed] : {std::pair{kRawWindowBits, deflate_raw(data, 1)},
                                       {kZlibWindowBits, deflate_zlib(data, 6)},
                                       {kGzipWindowBits, deflate_gzip(data, 9)}}) {
        const test::ProcessResult python =
            test::run({"python3", "-c", script, dir.write("packed", packed), std::to_string(bits)});
        ASSERT_EQ(python.status, 0) << python.err;
        EXPECT_EQ(inflate_with(as_bytes(python.out), data.size(), bits), data);
    }
}

TEST(Compression, InflatingInsistsOnTheExpectedSize) {
    const Bytes packed = deflate_raw(pattern(5000), 6);
    const auto error = [](ByteSpan in, std::size_t expected) {
        return test::format_error_of([&] { inflate_raw(in, expected); });
    };
    const char* mismatch = "inflate failed or size mismatch";
    // One byte too few or too many is refused like a wildly wrong size, and SIZE_MAX has to end in
    // the same error.
    for (const std::size_t wrong : {0ul, 4999ul, 5001ul, SIZE_MAX}) {
        EXPECT_EQ(error(packed, wrong), mismatch) << wrong;
    }
    EXPECT_EQ(error(ByteSpan(packed).first(packed.size() / 2), 5000), mismatch);
    EXPECT_EQ(error(deflate_gzip(pattern(9), 6), 9), mismatch);
    EXPECT_EQ(error({}, 0), mismatch);
    // An empty input is no stream at all, but compressing nothing yields a short valid stream that
    // inflates to 0 bytes.
    EXPECT_EQ(error(deflate_raw({}, 6), 0), "");
}

TEST(Sha256, AgreesWithSha256sumAroundThePaddingBoundaries) {
    const test::TempDir dir;
    // Padding needs one byte plus an 8-byte length: 55 bytes still fit into a 64-byte block, 56
    // spill into a second.
    for (const std::size_t size : {0, 3, 55, 56, 63, 64, 65, 1000}) {
        const Bytes data = pattern(size);
        const std::string digest = test::run({"sha256sum", dir.write("f", data)}).out.substr(0, 64);
        EXPECT_EQ(sha256_hex(data), digest) << size;

        // The split at a third, such as 21 + 44 for 65, makes the hash carry a partly filled block
        // between updates.
        Sha256 pieces;
        pieces.update(slice(data, 0, size / 3));
        pieces.update(slice(data, size / 3));
        EXPECT_EQ(to_hex(pieces.finish()), digest) << size;
    }
}

}  // namespace
}  // namespace trov
