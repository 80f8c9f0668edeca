/*
 * Checks the app's sound and vibration managers by running them on the engine's stepped clock and
 * reading volume and play state between steps. The fixture puts a source and a HomeAudioManager on
 * one object, with a volume of 0.8 and a fade time of 0.5 s, from which the expected numbers of
 * the home music tests are worked out. A fade moves only while frames run, so many checks sit just
 * before or just after the moment it should end.
 */
#include <gtest/gtest.h>

#include "base/dialogs/UIAudioHook.h"
#include "base/quality/AdaptiveSettings.h"
#include "base/settings/GameSettings.h"
#include "common/GameStaticFlag.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "engine/storage/StoredSettings.h"
#include "shell/HapticsManager.h"
#include "shell/HomeAudioManager.h"
#include "shell/PlayerMe.h"
#include "shell/ShellStartup.h"
#include "shell/UIAudioManager.h"
#include "tests/shell/ShellTestKit.h"

namespace {

// 1/64 is exact in a float, so 0.5 s is 32 whole frames and adding them up brings no rounding.
constexpr float DT = 1.0f / 64.0f;

// Twenty seconds of mono silence. That outlasts the steps of every test here, so a source that has
// gone quiet was stopped by its manager and did not reach the end of the clip.
std::shared_ptr<engine::AudioClip> Clip(const char* name) {
    auto clip = engine::AudioClip::Create(name, 48000 * 20, 1, 48000);
    clip->SetData(std::vector<float>(48000 * 20, 0.0f), 0);
    return clip;
}

class AppAudio : public shelltest::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("home");
        source = object->AddComponent<engine::AudioSource>();
        source->SetVolume(0.8f);
        home = object->AddComponent<HomeAudioManager>();
        home->SetSource(source);
        home->_fadeTime = 0.5f;
    }
    static void Step(float seconds) { engine::Engine::Get().StepSeconds(seconds, DT); }

    engine::AudioSource* source = nullptr;
    HomeAudioManager* home = nullptr;
};

}  // namespace

TEST_F(AppAudio, HomeStopByFadeTime) {
    home->Stop(0.15f);  // silent: nothing to do
    EXPECT_FALSE(home->IsPlaying());
    EXPECT_FLOAT_EQ(home->GetCurrentVolume(), 0.8f);

    home->Play(Clip("a"), nullptr);
    Step(1.0f);
    home->Stop(0.0f);
    EXPECT_FALSE(home->IsPlaying());

    home->Resume();
    Step(1.0f);
    EXPECT_NEAR(home->GetCurrentVolume(), 0.8f, 1e-4f);
    home->Stop(-1.0f);  // the component's fade time
    Step(0.25f);
    EXPECT_TRUE(home->IsPlaying());
    // Half of the 0.5 s fade leaves half of 0.8. One frame moves the volume by 0.8 / 32 = 0.025,
    // so the tolerance of 0.03 allows about one frame.
    EXPECT_NEAR(home->GetCurrentVolume(), 0.4f, 0.03f);
    Step(0.3f);
    EXPECT_FALSE(home->IsPlaying());
}

TEST_F(AppAudio, HomePlayCrossFades) {
    auto a = Clip("a");
    auto b = Clip("b");
    // From silence: one fade-in over twice the fade time.
    home->Play(a, nullptr);
    EXPECT_EQ(home->Clip(), a);
    Step(0.5f);
    EXPECT_NEAR(home->GetCurrentVolume(), 0.4f, 0.03f);
    Step(0.52f);
    EXPECT_NEAR(home->GetCurrentVolume(), 0.8f, 1e-4f);
    // While playing: out over the fade time, switch, in over the fade time.
    home->Play(b, nullptr);
    Step(0.25f);
    EXPECT_EQ(home->Clip(), a);
    // That makes 0.52 s in all, 0.02 s past the switch: the new clip is at about 0.8 * 0.02 / 0.5
    // = 0.03, hence the bound of 0.1 below.
    Step(0.27f);
    EXPECT_EQ(home->Clip(), b);
    EXPECT_LT(home->GetCurrentVolume(), 0.1f);
    Step(0.5f);
    EXPECT_NEAR(home->GetCurrentVolume(), 0.8f, 1e-4f);
    EXPECT_TRUE(home->IsPlaying());
    // A fade-out replaced by Play does not stop the source afterwards.
    home->Stop(0.3f);
    Step(0.1f);
    home->Play(a, nullptr);
    // Runs far past the 0.3 s at which the replaced fade-out would have stopped the source.
    Step(2.0f);
    EXPECT_TRUE(home->IsPlaying());
    EXPECT_EQ(home->Clip(), a);
}

TEST_F(AppAudio, HomeDimPausesAndUnpauses) {
    home->Play(Clip("a"), nullptr);
    // Lets the 1 s fade-in end first, so that the dimming starts from a settled volume.
    Step(1.1f);
    int finished = 0;
    home->DimVolume(0.0f, 0.5f, [&] { ++finished; });
    Step(0.4f);
    EXPECT_EQ(finished, 0);
    Step(0.15f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(home->IsPlaying());  // paused
    // The kept play position is what tells a pause from a stop.
    EXPECT_GT(source->time(), 0.0f);
    home->DimVolume(1.0f, 0.0f, [&] { ++finished; });
    // Playing resumes inside the call, before any frame. The target is an absolute volume: 1.0 is
    // reached below though the source began at 0.8.
    EXPECT_TRUE(home->IsPlaying());
    Step(0.55f);
    EXPECT_EQ(finished, 2);
    EXPECT_NEAR(home->GetCurrentVolume(), 1.0f, 1e-4f);
    home->SetVolume(1.7f);
    EXPECT_FLOAT_EQ(home->GetCurrentVolume(), 1.0f);
    home->SetVolume(-0.2f);
    EXPECT_FLOAT_EQ(home->GetCurrentVolume(), 0.0f);
    // The volumes set above were held to the range 0 to 1 and left the maximum at the 0.8 the
    // source came with.
    EXPECT_FLOAT_EQ(home->GetMaxVolume(), 0.8f);
}

TEST_F(AppAudio, InterfaceMusicStartsStopsAndFillsTheClickHook) {
    UIAudioManager* ui = UIAudioManager::Instance();
    ASSERT_NE(ui->Music(), nullptr);
    engine::AudioSource* music = ui->musicSource();
    music->SetClip(Clip("menu"));
    // Setting a volume while silent starts the music with a 2 s fade to it.
    ui->SetMusicVolume(0.5f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(ui->IsStartingMusic());
    Step(1.0f);
    EXPECT_NEAR(music->volume(), 0.25f, 0.02f);
    Step(1.05f);
    EXPECT_FALSE(ui->IsStartingMusic());
    EXPECT_NEAR(music->volume(), 0.5f, 1e-4f);
    // Muting twice stops once; unmuting starts again.
    ui->SetMuteMusic(true);
    EXPECT_TRUE(ui->IsStoppingMusic());
    Step(0.3f);
    ui->SetMuteMusic(true);
    // Now 0.55 s after the first mute but only 0.25 s after the second: the stop is timed from the
    // first, and the repeat does not start it over.
    Step(0.25f);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(ui->IsStoppingMusic());
    ui->PlayMusic();  // muted: nothing
    EXPECT_FALSE(music->isPlaying());
    ui->SetMuteMusic(false);
    EXPECT_TRUE(music->isPlaying());
    // A stop during the fade-in ends it and fades out.
    Step(0.5f);
    ui->StopMusic();
    EXPECT_FALSE(ui->IsStartingMusic());
    Step(0.55f);
    EXPECT_FALSE(music->isPlaying());

    ui->SetSfxVolume(0.3f);
    EXPECT_FLOAT_EQ(ui->soundSource()->volume(), 0.3f);
    ui->SetMuteSound(true);
    // With a clip in place, only the mute can keep this click silent. The check after it turns
    // that round, with sound on and no clip.
    ui->_audioBtnClick = Clip("click");
    UIAudioHook::PlayClick();  // muted: nothing, and no crash
    ui->SetMuteSound(false);
    ui->_audioBtnClick = nullptr;
    ui->PlayClick();  // no clip: nothing
    engine::Object::Destroy(ui->gameObject());
    Step(0.1f);
    UIAudioHook::PlayClick();  // the hook no longer reaches the manager
}

TEST_F(AppAudio, HapticsKindIsStored) {
    // Emptied first, since the comparison below is of the whole list.
    engine::Haptics::ClearPlayed();
    HapticsManager* haptics = HapticsManager::Instance();
    EXPECT_TRUE(engine::Haptics::IsInitialized());
    EXPECT_EQ(haptics->GetHapticType(), engine::HapticType::LightImpact);
    haptics->Haptic();
    haptics->SetHapticType(engine::HapticType::HeavyImpact);
    // The type is stored as its number, 6 for HeavyImpact; the default of -1 makes a missing entry
    // fail.
    EXPECT_EQ(engine::StoredSettings::GetInt(HapticsManager::PREF_CACHE_HAPTIC, -1), 6);
    haptics->Haptic();
    haptics->HapticByType(engine::HapticType::Selection);
    EXPECT_EQ(engine::Haptics::Played(),
              (std::vector<engine::HapticType>{engine::HapticType::LightImpact, engine::HapticType::HeavyImpact,
                                               engine::HapticType::Selection}));
    haptics->SetEnabled(false);
    EXPECT_FALSE(engine::Haptics::IsInitialized());
}

TEST_F(AppAudio, StartUpInstallsTheProfileAndTheInterfaceSounds) {
    ShellStartup::Start();
    EXPECT_TRUE(PlayerMe::Instance()->Loaded());
    // Asked before this test calls Instance(), so the manager found here is the one start-up made.
    ASSERT_TRUE(UIAudioManager::IsInstanceValid());
    UIAudioManager* ui = UIAudioManager::Instance();
    ASSERT_TRUE(ui->_audioBtnClick);
    EXPECT_GT(ui->_audioBtnClick->length(), 0.0f);
    EXPECT_TRUE(ui->_audioPopupClose);
    EXPECT_TRUE(ui->_audioStopLoading);
    UIAudioHook::PlayClick();
    Step(0.1f);
    // The build's settings and the device's quality settings are there for the whole run:
    // on this desktop the play shows its background pattern.
    ASSERT_NE(GameSettings::Instance(), nullptr);
    ASSERT_TRUE(AdaptiveSettings::IsInstanceValid());
    EXPECT_TRUE(GameStaticFlag::IsShowActionPhaseBackgroundPattern);
    // The window keeps its own pixels.
    EXPECT_EQ(AdaptiveSettings::CurrentDpi(), 0);
    // The new scene builds nothing, so settings found after the change have survived it.
    engine::SceneManager::RegisterScene("scene_after_start_up", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("scene_after_start_up");
    Step(0.1f);
    EXPECT_NE(GameSettings::Instance(), nullptr);
    EXPECT_TRUE(AdaptiveSettings::IsInstanceValid());
}
