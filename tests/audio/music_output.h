#pragma once

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

namespace trov::test {

/// SDL's audio on its dummy driver and one stream of `spec` that takes what a music channel
/// plays, as the engine's music output does.
class MusicOutputTest : public testing::Test {
protected:
    explicit MusicOutputTest(const SDL_AudioSpec& spec) : spec_(spec) {}

    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        ASSERT_TRUE(SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
        output = SDL_CreateAudioStream(&spec_, &spec_);
        ASSERT_TRUE(output) << SDL_GetError();
    }

    void TearDown() override {
        SDL_DestroyAudioStream(output);
        SDL_Quit();
    }

    SDL_AudioStream* output = nullptr;

private:
    SDL_AudioSpec spec_;
};

}  // namespace trov::test
