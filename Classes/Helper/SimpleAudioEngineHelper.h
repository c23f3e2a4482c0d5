#pragma once

#include <string_view>

namespace tarnox {

/// The one door to music and effects, so that the player's two switches are honoured everywhere.
class SimpleAudioEngineHelper {
public:
    static void setBackgroundMusicDisabled(bool off);
    /// Effects that are sounding go on.
    static void setEffectMusicDisabled(bool off);
    static bool backgroundMusicDisabled();
    static bool effectMusicDisabled();

    /// Loops the track at `path`. While music is off it is left paused, so that switching on finds the right track.
    static void broadcastBackgroundMusic(std::string_view path);
    static void broadcastEffectMusic(std::string_view path);

    /// Pauses or resumes whatever is switched on, as the window loses or gains the focus.
    static void followFocus(bool hasFocus);
};

/// These take the name of a file in "Audio/". An effect without a name plays nothing.
void playBackgroundMusic(std::string_view name);
void playEffectMusic(std::string_view name);
void playEffectMusic(const char* name);

void setBackgroundMusicDisabled(bool off);
void setEffectMusicDisabled(bool off);

}  // namespace tarnox
