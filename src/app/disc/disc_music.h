#pragma once

namespace trov {

class AudioEngine;
class Vfs;

namespace race {
class MusicLibrary;
}

/// Registers the disc's race songs with the music library, which measures them, in place of an
/// earlier disc's. Without sound nothing changes.
void reload_disc_music(AudioEngine* audio, race::MusicLibrary& library, const Vfs& vfs);
/// Stops the disc's music and forgets its songs.
void drop_disc_music(AudioEngine* audio, race::MusicLibrary& library);

}  // namespace trov
