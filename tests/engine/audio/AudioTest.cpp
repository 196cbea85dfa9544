/*
 * Steps an AudioSource frame by frame through TestContext and checks when its clip and one-shots
 * start, stop, wrap and pause, and how loud the mix is. The fixture supplies a half-second clip
 * holding the constant 0.5, so a peak read from the mix shows the gain directly. Only the volume
 * test installs an output that captures samples; the timing tests read the source's own state. The
 * last test goes through the clip library by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/time/Time.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::TestContext;

namespace {

// Records what the mixer hands over, 800 frames a call (one 60 Hz frame at 48 kHz).
class RecordingOutput : public AudioOutput {
 public:
  explicit RecordingOutput(std::vector<float>& sink) : sink_(sink) {}
  int SampleRate() const override { return 48000; }
  int FramesWanted() override { return 800; }
  // A frame is two floats, one per channel. The assign replaces earlier content, so the sink holds
  // just the latest call.
  void Submit(const float* frames, int count) override { sink_.assign(frames, frames + 2 * count); }

 private:
  std::vector<float>& sink_;
};

// Gives 0 for an empty list as well as for silence.
float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

struct AudioFixture : ::testing::Test {
  TestContext ctx;
  AudioSource* source = nullptr;
  std::shared_ptr<const AudioClip> halfSecond =
      std::make_shared<AudioClip>("half", std::vector<float>(AudioClip::kSampleRate / 2, 0.5f));

  void Load(bool playOnActivation) {
    ctx.LoadScene([&](Scene& s) {
      source = &s.CreateObject("Speaker").AddComponent<AudioSource>();
      source->clip = halfSecond;
      source->playOnActivation = playOnActivation;
    });
  }
};

}  // namespace

TEST_F(AudioFixture, DeactivatingSilencesEverythingAndReactivatingRestartsThePlayOnActivationClip) {
  Load(true);
  EXPECT_TRUE(source->IsPlaying());
  source->PlayOneShot(AudioClips::Get("explosion"));
  // Six frames are 0.1 s, enough to tell a later restart at 0 from a resume.
  ctx.StepFrames(6);
  EXPECT_GT(source->PlaybackTime(), 0.09);

  source->Owner().SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->OneShotCount(), 0u);
  source->Play();  // refused while inactive
  source->PlayOneShot(AudioClips::Get("click"));
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->OneShotCount(), 0u);

  source->Owner().SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(source->PlaybackTime(), 0.0);
}

TEST_F(AudioFixture, ClipsEndOnRealTimeLoopsWrapAndOneShotsOverlap) {
  Load(false);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  source->PlayOneShot(halfSecond);
  source->PlayOneShot(AudioClips::Get("click"));  // 0.05 s
  EXPECT_EQ(source->OneShotCount(), 2u);
  Time::SetTimeScale(0.0f);  // sound runs on real time, not the game clock
  ctx.StepFrames(6);         // 0.1 s
  EXPECT_EQ(source->OneShotCount(), 1u);
  // With the first six this makes 36 frames, or 0.6 s, past the end of both half-second sounds.
  ctx.StepFrames(30);  // past 0.5 s
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->OneShotCount(), 0u);

  source->loop = true;
  source->pitch = 2.0f;  // twice as fast: 0.25 s per pass
  source->Play();
  ctx.StepFrames(18);  // 0.3 s
  EXPECT_TRUE(source->IsPlaying());
  // 0.3 s at double pitch is 0.6 s of clip; less one pass of 0.5 s, that leaves 0.1.
  EXPECT_NEAR(source->PlaybackTime(), 0.1, 1e-6);
}

TEST_F(AudioFixture, GlobalPauseHoldsPlaybackAndMasterVolumeScalesTheMix) {
  std::vector<float> mixed;
  ctx.runtime().System<AudioSystem>().SetOutput(std::make_unique<RecordingOutput>(mixed));
  ctx.LoadScene([&](Scene& s) {
    source = &s.CreateObject("Speaker").AddComponent<AudioSource>();
    source->clip = halfSecond;
    source->loop = true;
  });
  ctx.StepFrames(1);
  EXPECT_NEAR(Peak(mixed), 0.5f, 1e-5f);

  AudioListener::SetVolume(0.5f);
  source->volume = 0.5f;
  ctx.StepFrames(1);
  // Clip level, master volume and source volume multiply: 0.5 * 0.5 * 0.5 = 0.125.
  EXPECT_NEAR(Peak(mixed), 0.125f, 1e-5f);

  AudioListener::SetPause(true);
  double held = source->PlaybackTime();
  // Emptied first so that any frames submitted during the pause would show, silent ones included.
  mixed.clear();
  ctx.StepFrames(10);
  EXPECT_DOUBLE_EQ(source->PlaybackTime(), held);
  EXPECT_TRUE(mixed.empty());
  AudioListener::SetPause(false);
  ctx.StepFrames(1);
  EXPECT_GT(source->PlaybackTime(), held);

  // An out-of-range 7 is held to 1, so the silence checked below comes from mute and not from the
  // master volume.
  AudioListener::SetVolume(7.0f);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
  source->mute = true;
  ctx.StepFrames(1);
  EXPECT_FLOAT_EQ(Peak(mixed), 0.0f);
}

TEST(AudioClips, TheLibraryIsSynthesisedAndUnknownNamesGiveNothing) {
  TestContext ctx;
  for (const std::string& name : AudioClips::Names()) {
    auto clip = AudioClips::Get(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->Length(), 0.0) << name;
    float peak = Peak(clip->Samples());
    EXPECT_GT(peak, 0.05f) << name;
    EXPECT_LE(peak, 1.0f) << name;
  }
  EXPECT_NE(AudioClips::Get("click"), nullptr);
  EXPECT_EQ(AudioClips::Get("no such sound"), nullptr);
  EXPECT_TRUE(ctx.Logged("no sound named \"no such sound\""));
}
