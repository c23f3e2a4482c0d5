#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One track of music and any number of sound effects, by resource name.
///
/// Until the host has opened a sound device it is silent, but keeps its state and reports missing files all the same.
class Audio {
public:
    enum class MusicState { Stopped, Playing, Paused };

    /// False, with a log line, on a machine that cannot play sound.
    static bool openDevice();
    /// Stops everything and frees the device.
    static void closeDevice();

    /// Replaces the current track.
    static void playMusic(std::string_view name, bool loop);
    static void pauseMusic();
    static void resumeMusic();
    static void stopMusic();

    static void playEffect(std::string_view name);
    /// Holds the effects that are sounding; later ones play as usual.
    static void pauseEffects();
    static void resumeEffects();
    static void stopEffects();

    static MusicState musicState();
    /// Empty when the music is stopped.
    static const std::string& musicName();
    static bool effectsPaused();
    /// The last few dozen effects played, oldest first.
    static const std::vector<std::string>& recentEffects();
    static void forgetRecentEffects();
};

}  // namespace engine
