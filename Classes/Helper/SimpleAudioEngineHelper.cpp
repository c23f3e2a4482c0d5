/*
 * Plays sound through `Audio` and obeys two stored switches, one for music and one for effects.
 * The free functions take bare file names, put the folder in front and pass on to the class, which
 * takes whole paths. The switches are read from `Settings` at each use, so there is no second copy
 * to keep in step.
 */
#include "Helper/SimpleAudioEngineHelper.h"

#include "Helper/Prelude.h"
#include "engine/audio/Audio.h"
#include "engine/data/Settings.h"

namespace tarnox {
namespace {

constexpr std::string_view MUSIC_OFF = "BACKGROUND_MUSIC_DISABLED";
constexpr std::string_view EFFECTS_OFF = "EFFECT_MUSIC_DISABLED";

std::string audioPath(std::string_view name) {
    return "Audio/" + std::string(name);
}

}  // namespace

// The track is paused, not stopped, so that `resumeMusic` has one to go on with.
void SimpleAudioEngineHelper::setBackgroundMusicDisabled(bool off) {
    if (off) {
        Audio::pauseMusic();
    } else {
        Audio::resumeMusic();
    }
    Settings::setBool(MUSIC_OFF, off);
}

void SimpleAudioEngineHelper::setEffectMusicDisabled(bool off) {
    Settings::setBool(EFFECTS_OFF, off);
}

bool SimpleAudioEngineHelper::backgroundMusicDisabled() {
    return Settings::getBool(MUSIC_OFF);
}

bool SimpleAudioEngineHelper::effectMusicDisabled() {
    return Settings::getBool(EFFECTS_OFF);
}

void SimpleAudioEngineHelper::broadcastBackgroundMusic(std::string_view path) {
    Audio::playMusic(path, true);
    if (backgroundMusicDisabled()) Audio::pauseMusic();
}

void SimpleAudioEngineHelper::broadcastEffectMusic(std::string_view path) {
    if (!effectMusicDisabled()) Audio::playEffect(path);
}

// Reads the switches but never writes them, so a change of focus leaves the player's choice alone.
void SimpleAudioEngineHelper::followFocus(bool hasFocus) {
    if (!hasFocus) {
        Audio::pauseMusic();
        Audio::pauseEffects();
        return;
    }
    if (!backgroundMusicDisabled()) Audio::resumeMusic();
    if (!effectMusicDisabled()) Audio::resumeEffects();
}

void playBackgroundMusic(std::string_view name) {
    SimpleAudioEngineHelper::broadcastBackgroundMusic(audioPath(name));
}

void playEffectMusic(std::string_view name) {
    // Tested before the folder is added, since "Audio/" alone would no longer be empty.
    if (!name.empty()) SimpleAudioEngineHelper::broadcastEffectMusic(audioPath(name));
}

void playEffectMusic(const char* name) {
    // A `std::string_view` must not be built from a null pointer, so null ends here.
    if (name) playEffectMusic(std::string_view(name));
}

void setBackgroundMusicDisabled(bool off) {
    SimpleAudioEngineHelper::setBackgroundMusicDisabled(off);
}

void setEffectMusicDisabled(bool off) {
    SimpleAudioEngineHelper::setEffectMusicDisabled(off);
}

}  // namespace tarnox
