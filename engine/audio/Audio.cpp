/*
 * Plays one music track and overlapping effects through SDL_mixer, and keeps the same records when
 * no device is open. The functions share one `Mixer`, whose `open` flag decides whether sounds are
 * loaded and played. A play call first resolves the name to a path, then loads what it needs, and
 * notes the sound last, so one that fails to load is not recorded. Effects stay loaded until
 * `closeDevice`, while music is loaded afresh for each play.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/data/Files.h"

namespace engine {
namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int BUFFER_SAMPLES = 1024;
constexpr int EFFECT_CHANNELS = 24;
// For pausing, resuming and halting, the library takes this as every channel; for playing, as the
// first free one.
constexpr int ALL_CHANNELS = -1;
constexpr std::size_t RECENT_EFFECTS = 64;

struct Mixer {
    bool open = false;
    Mix_Music* music = nullptr;
    // A null entry marks a file that failed to load, so later plays skip it without trying again.
    std::map<std::string, Mix_Chunk*> effectsByPath;

    Audio::MusicState musicState = Audio::MusicState::Stopped;
    std::string musicName;
    bool effectsPaused = false;
    std::vector<std::string> recentEffects;
};

Mixer& mixer() {
    // Never destroyed: the device's thread may still be reading the sounds while the process exits.
    static auto* instance = new Mixer();
    return *instance;
}

std::optional<std::string> findSound(std::string_view name) {
    auto path = Files::find(name);
    if (!path) log::missing("sound", name);
    return path;
}

template <class Sound>
Sound* checked(Sound* sound, const std::string& path) {
    if (!sound) log::warning("cannot play " + path + ": " + Mix_GetError());
    return sound;
}

}  // namespace

bool Audio::openDevice() {
    if (mixer().open) return true;
    if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, 2, BUFFER_SAMPLES) != 0) {
        log::warning(std::string("playing without sound: ") + Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(EFFECT_CHANNELS);
    mixer().open = true;
    return true;
}

void Audio::closeDevice() {
    // Both stops come before the flag is cleared, as `stopEffects` halts the channels only while
    // it is set. The effects are freed after that, when no channel uses them, and before the
    // library closes.
    stopMusic();
    stopEffects();
    if (!std::exchange(mixer().open, false)) return;
    for (const auto& [path, effect] : std::exchange(mixer().effectsByPath, {})) Mix_FreeChunk(effect);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::playMusic(std::string_view name, bool loop) {
    const auto path = findSound(name);
    // Copied before `stopMusic`, which clears `musicName`: the caller may have passed that very
    // string to restart the track.
    std::string ownName(name);
    stopMusic();
    // A missing file still ends the previous track.
    if (!path) return;
    if (mixer().open) {
        mixer().music = checked(Mix_LoadMUS(path->c_str()), *path);
        if (!mixer().music) return;
        Mix_PlayMusic(mixer().music, loop ? -1 : 0);
    }
    mixer().musicName = std::move(ownName);
    mixer().musicState = MusicState::Playing;
}

void Audio::pauseMusic() {
    if (mixer().musicState != MusicState::Playing) return;
    if (mixer().music) Mix_PauseMusic();
    mixer().musicState = MusicState::Paused;
}

void Audio::resumeMusic() {
    if (mixer().musicState != MusicState::Paused) return;
    if (mixer().music) Mix_ResumeMusic();
    mixer().musicState = MusicState::Playing;
}

void Audio::stopMusic() {
    if (mixer().music) Mix_FreeMusic(std::exchange(mixer().music, nullptr));
    mixer().musicName.clear();
    mixer().musicState = MusicState::Stopped;
}

void Audio::playEffect(std::string_view name) {
    const auto path = findSound(name);
    if (!path) return;
    if (mixer().open) {
        const auto [entry, isNew] = mixer().effectsByPath.try_emplace(*path);
        if (isNew) entry->second = checked(Mix_LoadWAV(path->c_str()), *path);
        if (!entry->second) return;
        Mix_PlayChannel(ALL_CHANNELS, entry->second, 0);
    }
    auto& recent = mixer().recentEffects;
    recent.emplace_back(name);
    // The 65th entry pushes out the oldest.
    if (recent.size() > RECENT_EFFECTS) recent.erase(recent.begin());
}

void Audio::pauseEffects() {
    if (mixer().open) Mix_Pause(ALL_CHANNELS);
    mixer().effectsPaused = true;
}

void Audio::resumeEffects() {
    if (mixer().open) Mix_Resume(ALL_CHANNELS);
    mixer().effectsPaused = false;
}

void Audio::stopEffects() {
    if (mixer().open) Mix_HaltChannel(ALL_CHANNELS);
    mixer().effectsPaused = false;
}

Audio::MusicState Audio::musicState() {
    return mixer().musicState;
}

const std::string& Audio::musicName() {
    return mixer().musicName;
}

bool Audio::effectsPaused() {
    return mixer().effectsPaused;
}

const std::vector<std::string>& Audio::recentEffects() {
    return mixer().recentEffects;
}

void Audio::forgetRecentEffects() {
    mixer().recentEffects.clear();
}

}  // namespace engine
