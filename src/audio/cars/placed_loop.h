#pragma once

#include "audio/cars/sound_laws.h"
#include "audio/effects/loop_effect.h"
#include "core/maths/vec.h"

namespace trov::race {

/// A loop that comes from somewhere around the listener.
struct PlacedLoop {
    LoopEffect loop;
    SurroundCue cue;
    /// What was last sent, for display.
    EffectLevels sent;

    /// `offset` is to the right and ahead.
    const EffectLevels& place(const VoiceMixer& mixer, Vec2 offset, Tone tone) {
        return place(mixer, voice_place(offset.x, offset.y), tone);
    }

    const EffectLevels& place(const VoiceMixer& mixer, const VoicePlace& where, Tone tone) {
        const PlacedVoice placed = place_voice(where, tone.volume);
        sent = {placed.left, placed.right, tone.pitch, placed.priority};
        cue.follow(mixer, placed.pan_x, placed.front);
        cue.apply(sent.left, sent.right);
        return sent;
    }

    void update(VoiceMixer& mixer, Vec2 offset, Tone tone) {
        loop.update(mixer, place(mixer, offset, tone));
    }

    void update(VoiceMixer& mixer, const VoicePlace& where, Tone tone) {
        loop.update(mixer, place(mixer, where, tone));
    }

    void stop(VoiceMixer& mixer) {
        loop.stop(mixer);
        cue = {};
        sent = {};
    }
};

}  // namespace trov::race
