/*
 * Serialises the sound structures into the byte layouts of the disc's formats. Most writers
 * reserve a header with with_header(), append the variable parts, and go back to patch in counts
 * and offsets once these are known. An offset is taken from the output's current end, so
 * point_here() must come right before the data it refers to. Sequences also pack their events into
 * delta-timed bytes, and streams are encoded and interleaved by channel.
 */
#include "sample/sound/writers.h"

#include <algorithm>

#include "audio/files/ads_stream.h"
#include "core/bytes/byte_writer.h"

namespace trov::sample {
namespace {

using sound::SeqOp;

constexpr std::uint32_t kAdsInterleave = 0x800;

// The header size must cover every field that is patched later, because the content is appended
// right behind it.
ByteWriter with_header(std::string_view magic, std::size_t header_size) {
    ByteWriter out;
    out.fixed_string(magic, header_size);
    return out;
}

/// Makes the word at `at` point to what is written next.
void point_here(ByteWriter& out, std::size_t at, std::size_t base = 0) {
    // Offsets count from the start of the file unless a base is given.
    out.patch_u32(at, out.size() - base);
}

void add_bank_data(ByteWriter& out, const Bytes& data) {
    // Aligning must come before the offset is taken, or the offset would point at the padding.
    // Both kinds of bank keep the data's size at 16 and its offset at 20.
    out.align(kAdpcmFrameBytes);
    out.patch_u32(16, data.size());
    point_here(out, 20);
    out.bytes(data);
}

// Fills one offset word per text, from `at` on. Those words must already be reserved, as the texts
// themselves go to the end of the output.
void add_strings(ByteWriter& out, std::size_t at, std::initializer_list<std::string_view> texts) {
    for (const std::string_view text : texts) {
        point_here(out, at);
        out.cstring(text);
        at += 4;
    }
    out.align(4);
}

void add_region(ByteWriter& out, const sound::InstRegion& r) {
    // The address is stored in units of 8 bytes, so it must be a multiple of 8: 4096 is written as
    // 512.
    out.u32(r.address / 8);
    out.zeros(2);
    out.s16(r.volume);
    out.u16(r.center);
    out.u16(r.reserved);
    out.bytes(Bytes{r.priority, r.pan, r.flags, 0, r.low_key, r.high_key, r.bend_down, r.bend_up});
    out.u16(r.adsr1);
    out.u16(r.adsr2);
}

void add_markers(ByteWriter& out, const sound::MadsMarkers& markers) {
    const std::size_t block = out.size();
    out.u32(0);
    out.u32(markers.rate);
    out.u32(markers.length);
    for (const auto& list : markers.tracks) {
        out.u32(list.size());
    }
    const std::size_t offsets = out.size();
    out.zeros(4 * markers.tracks.size());
    for (std::size_t list = 0; list < markers.tracks.size(); ++list) {
        // These offsets count from the start of the marker block, not of the file. An empty list
        // still gets one, equal to that of the list after it.
        point_here(out, offsets + 4 * list, block);
        for (const std::uint32_t time : markers.tracks[list]) {
            out.u32(time);
        }
    }
}

void add_emitter(ByteWriter& out, const sound::CrssEmitter& emitter) {
    out.u32(emitter.points.size());
    out.zeros(12);
    for (const Vec3 end : {emitter.a, emitter.b}) {
        out.write<Vec3>(end);
        out.zeros(4);
    }
    for (const sound::CrssPoint& point : emitter.points) {
        out.write<Vec3>(point.position);
        out.f32(point.level);
    }
}

// Writes seven bits per byte, highest first, with the top bit set on all bytes but the last. The
// recursion puts out the higher bits first: 200 becomes 0x81 0x48.
void add_number(ByteWriter& out, std::uint32_t number, std::uint8_t more_follows = 0) {
    if (number > 0x7F) {
        add_number(out, number >> 7, 0x80);
    }
    out.u8((number & 0x7F) | more_follows);
}

void add_event(ByteWriter& out, const sound::SeqEvent& e) {
    switch (e.op) {
    case SeqOp::note:
        // The top bit tells a note from the other events, which leaves seven bits for the key.
        out.u8(0x80 | e.key);
        out.u8(e.velocity);
        return add_number(out, e.length);
    case SeqOp::bend:
        // A bend from -8192 to 8191 is shifted to 0 to 16383, which fits the 14 bits below the
        // tag. No bend gives 0x6000. Big-endian order puts the tag in the first byte.
        return out.u16be(0x4000 | (e.bend + 8192));
    case SeqOp::loop:
        return out.bytes(Bytes{1, e.value});
    case SeqOp::loop_end:
        return out.u8(2);
    case SeqOp::program:
        return out.bytes(Bytes{3, e.value});
    case SeqOp::volume:
        return out.bytes(Bytes{4, e.value});
    case SeqOp::pan:
        return out.bytes(Bytes{5, e.value});
    case SeqOp::tempo:
        // The code 6 takes the top byte, so the tempo must fit in 24 bits: 500000 is written as 06
        // 07 A1 20.
        return out.u32be(6 << 24 | e.tempo);
    case SeqOp::nop:
        return out.u8(e.value);
    case SeqOp::end:
        return out.u8(0);
    }
}

void add_track(ByteWriter& out, std::vector<TimedEvent> events) {
    // A stable sort keeps events of the same tick in the order given, so a program change placed
    // before a note still precedes it.
    std::ranges::stable_sort(events, {}, &TimedEvent::tick);
    // The end falls on the tick of the last event; a track without events is just an end at tick
    // 0.
    events.push_back({events.empty() ? 0 : events.back().tick, {SeqOp::end}});
    std::uint32_t now = 0;
    for (const auto& [tick, event] : events) {
        // Times are stored as differences: ticks 0, 480 and 720 give 0, 480 and 240. The sort
        // keeps this unsigned subtraction from wrapping.
        add_number(out, tick - now);
        add_event(out, event);
        now = tick;
    }
}

}  // namespace

Bytes write_inst_bank(const sound::InstBank& bank) {
    ByteWriter out = with_header("INST", 40);
    out.patch_u32(24, bank.regions.size());
    point_here(out, 28);
    for (const sound::InstRegion& region : bank.regions) {
        add_region(out, region);
    }
    out.patch_u32(32, bank.programs.size());
    point_here(out, 36);
    const std::size_t table = out.size();
    // Programs differ in length, so a table of offsets is reserved first and filled as each one is
    // written.
    out.zeros(4 * bank.programs.size());
    for (std::size_t i = 0; i < bank.programs.size(); ++i) {
        point_here(out, table + 4 * i);
        // The count takes one byte, so a program can have at most 255 regions.
        out.u8(bank.programs[i].regions.size());
        out.u8(bank.programs[i].pan);
        out.s16(bank.programs[i].volume);
        out.bytes(bank.programs[i].regions);
    }
    add_bank_data(out, *bank.data);
    return out.take();
}

Bytes write_engine_bank(const sound::EngineBank& bank) {
    ByteWriter out = with_header("ENGN", 48);
    out.patch_u32(24, bank.layers.size());
    point_here(out, 28);
    out.patch_u32(40, bank.header_a);
    out.patch_u32(44, bank.header_b);
    for (const sound::EngineLayer& layer : bank.layers) {
        out.u16(layer.base_rpm);
        out.s16(layer.low_rpm);
        out.s16(layer.high_rpm);
        out.s16(layer.volume);
        out.u32(layer.pitch);
        out.u32(layer.offset);
    }
    add_bank_data(out, *bank.data);
    return out.take();
}

Bytes write_se_index(std::span<const sound::SoundEffect> effects) {
    ByteWriter out = with_header("ZVSE", 16 + 8 * effects.size());
    out.patch_u32(12, effects.size());
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const sound::SoundEffect& effect = effects[i];
        add_strings(out, 16 + 8 * i, {effect.name});
        // Packs the bank into the top 8 bits and the first and last numbers into 12 bits each, so
        // both must stay below 4096. Bank 1 with 2 to 5 gives 0x01002005.
        out.patch_u32(20 + 8 * i, effect.bank << 24 | effect.first << 12 | effect.last);
    }
    return out.take();
}

Bytes write_music_index(std::span<const sound::MusicEntry> entries) {
    // The last entry has the highest group, given the required order.
    const std::size_t groups = entries.empty() ? 0 : entries.back().group + 1;
    const std::size_t records = 20 + 8 * groups;
    ByteWriter out = with_header("MSEQ", records + 20 * entries.size());
    out.patch_u32(12, groups);
    for (std::size_t group = 0, first = 0; group < groups; ++group) {
        const std::size_t count = std::ranges::count(entries, group, &sound::MusicEntry::group);
        // Running totals place each group's records. With two entries in group 0 and one in group
        // 1, records start at 36, and group 1 at 36 + 20 * 2 = 76.
        out.patch_u32(20 + 8 * group, records + 20 * first);
        out.patch_u32(24 + 8 * group, count);
        first += count;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const sound::MusicEntry& e = entries[i];
        add_strings(out, records + 20 * i, {e.name, e.alt_name, e.title, e.subtitle});
        out.patch_u32(records + 20 * i + 16, e.sequence);
    }
    return out.take();
}

Bytes write_mads_index(const sound::MadsIndex& index) {
    ByteWriter out = with_header("MADS", 16 + 8 * sound::kMadsGroups);
    for (std::size_t group = 0; group < index.groups.size(); ++group) {
        const std::vector<sound::MadsTrack>& tracks = index.groups[group];
        point_here(out, 16 + 8 * group);
        out.patch_u32(20 + 8 * group, tracks.size());
        std::size_t record = out.size();
        // All records of the group are reserved together, since their strings and markers follow
        // them. A track without markers keeps a zero offset.
        out.zeros(20 * tracks.size());
        for (const sound::MadsTrack& track : tracks) {
            add_strings(out, record, {track.name, track.file, track.title, track.artist});
            if (track.markers.any()) {
                point_here(out, record + 16);
                add_markers(out, track.markers);
            }
            record += 20;
        }
    }
    return out.take();
}

Bytes write_crss(const sound::CrssData& data) {
    ByteWriter out = with_header("CRSS", 40);
    for (std::size_t kind = 0; kind < data.lists.size(); ++kind) {
        const std::vector<sound::CrssEmitter>& emitters = data.lists[kind];
        // The offsets of the lists run from 20 to the header's end at 40, which leaves room for
        // five lists.
        point_here(out, 20 + 4 * kind);
        out.u32(emitters.size());
        const std::size_t table = out.size();
        out.zeros(4 * emitters.size());
        for (std::size_t i = 0; i < emitters.size(); ++i) {
            point_here(out, table + 4 * i);
            add_emitter(out, emitters[i]);
        }
    }
    return out.take();
}

Bytes write_ads(std::span<const std::int16_t> samples, std::uint32_t channels, std::uint32_t rate) {
    // A block of 0x800 bytes holds 128 frames of 16 bytes, and at 28 samples a frame that makes
    // 3584 samples of one channel.
    constexpr std::size_t kBlockSamples = kAdsInterleave / kAdpcmFrameBytes * kAdpcmFrameSamples;
    std::vector<Bytes> encoded;
    for (std::size_t channel = 0; channel < channels; ++channel) {
        Samples alone;
        for (std::size_t i = channel; i < samples.size(); i += channels) {
            alone.push_back(samples[i]);
        }
        // Padding to whole blocks lets the loop below cut full slices: 44100 samples grow to
        // 46592, or 13 blocks.
        alone.resize(align_up(alone.size(), kBlockSamples));
        encoded.push_back(ps_adpcm_encode(alone));
    }

    ByteWriter out;
    out.text("SShd");
    for (const std::uint32_t word :
         {24u, AdsHeader::kAdpcm, rate, channels, kAdsInterleave, ~0u, 0u}) {
        out.u32(word);
    }
    out.text("SSbd");
    out.u32(encoded[0].size() * channels);
    // Channels take turns block by block. The first channel's size bounds the loop for all of
    // them, so they must be equally long.
    for (std::size_t at = 0; at < encoded[0].size(); at += kAdsInterleave) {
        for (const Bytes& channel : encoded) {
            out.bytes(slice(channel, at, kAdsInterleave));
        }
    }
    return out.take();
}

Bytes write_seq_bank(std::span<const SequenceDraft> sequences) {
    ByteWriter out = with_header("SEQG", 12 + 72 * sequences.size());
    out.patch_u32(8, sequences.size());
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        // A record has two words and then 16 track offsets, 72 bytes in all, so a sequence can
        // have at most 16 tracks.
        const std::size_t record = 12 + 72 * i;
        out.patch_u32(record, sound::kUnitVolume);
        out.patch_u32(record + 4, sequences[i].tempo);
        for (std::size_t track = 0; track < sequences[i].tracks.size(); ++track) {
            point_here(out, record + 8 + 4 * track);
            add_track(out, sequences[i].tracks[track]);
        }
    }
    return out.take();
}

}  // namespace trov::sample
