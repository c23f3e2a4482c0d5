/*
 * Takes music and effects through the switches, a loss of window focus and missing files, once
 * with a sound device and once without. Both runs must give the same results, which are read from
 * the engine's state and not from any output. The steps build on one another, so their order
 * matters.
 */
#include <gmock/gmock.h>

#include "Helper/SimpleAudioEngineHelper.h"
#include "HostEntry.h"
#include "engine/audio/Audio.h"
#include "tests/engine/Sandbox.h"

namespace tarnox {
namespace {

using engine::Audio;
using ::testing::ElementsAre;
using enum Audio::MusicState;

/// The parameter says whether there is a sound device, in which case the pack's files are really decoded.
class Sound : public engine::Sandbox, public ::testing::WithParamInterface<bool> {
protected:
    Sound() {
        engine::Files::setResourceRoot(TARNOX_PACK_DIR);
        // Must come before the device is opened, which goes by this variable.
        setenv("SDL_AUDIODRIVER", GetParam() ? "dummy" : "none", 1);
        EXPECT_EQ(Audio::openDevice(), GetParam());
        Audio::forgetRecentEffects();
        complaints.clear();
    }
    ~Sound() override { Audio::closeDevice(); }
};

TEST_P(Sound, TheSwitchesAndTheFocusDecideWhatIsHeard) {
    playBackgroundMusic("battle.mp3");
    EXPECT_EQ(Audio::musicState(), Playing);
    setBackgroundMusicDisabled(true);
    EXPECT_EQ(Audio::musicState(), Paused);
    // A track asked for while music is off becomes the current one but stays paused.
    playBackgroundMusic("main.mp3");
    HostEntry::handleOnWindowFocusChanged(false);
    EXPECT_TRUE(Audio::effectsPaused());
    HostEntry::handleOnWindowFocusChanged(true);
    EXPECT_FALSE(Audio::effectsPaused());
    // Regaining the focus resumes the effects, but not music that the switch holds back.
    EXPECT_EQ(Audio::musicState(), Paused);
    setBackgroundMusicDisabled(false);
    EXPECT_EQ(Audio::musicState(), Playing);
    EXPECT_EQ(Audio::musicName(), "Audio/main.mp3");

    setEffectMusicDisabled(true);
    // Dropped and not kept for later: it does not show up once effects are on again.
    playEffectMusic("levelup.mp3");
    setEffectMusicDisabled(false);
    playEffectMusic("button.mp3");
    playEffectMusic(nullptr);
    playEffectMusic("absent.mp3");
    EXPECT_THAT(Audio::recentEffects(), ElementsAre("Audio/button.mp3"));
    EXPECT_THAT(complaints, ElementsAre("missing sound: Audio/absent.mp3"));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutADevice, Sound, ::testing::Bool());

}  // namespace
}  // namespace tarnox
