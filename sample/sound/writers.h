#pragma once

#include <span>
#include <vector>

#include "audio/files/banks/engine_bank.h"
#include "audio/files/banks/inst_bank.h"
#include "audio/files/banks/seq_bank.h"
#include "audio/files/crss.h"
#include "audio/files/mads_index.h"
#include "audio/files/music_index.h"
#include "audio/files/se_index.h"

// The disc's sound formats, written from what their readers give.

namespace trov::sample {

Bytes write_inst_bank(const sound::InstBank& bank);
Bytes write_engine_bank(const sound::EngineBank& bank);
Bytes write_se_index(std::span<const sound::SoundEffect> effects);
/// Entries of a group must follow one another, from group 0.
Bytes write_music_index(std::span<const sound::MusicEntry> entries);
/// Groups beyond those given are empty.
Bytes write_mads_index(const sound::MadsIndex& index);
Bytes write_crss(const sound::CrssData& data);
/// `samples` are interleaved, and are filled up to whole blocks with silence.
Bytes write_ads(std::span<const std::int16_t> samples, std::uint32_t channels = 2,
                std::uint32_t rate = sound::kSampleRate);

struct TimedEvent {
    std::uint32_t tick = 0;
    sound::SeqEvent event;
};

struct SequenceDraft {
    std::uint32_t tempo = 500000;
    /// Each is sorted by time and given its end event.
    std::vector<std::vector<TimedEvent>> tracks{};
};

Bytes write_seq_bank(std::span<const SequenceDraft> sequences);

}  // namespace trov::sample
