#include "engine/audio/OpenAlDevice.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Runs on machines with and without a sound card: whichever device opens must behave as one.
TEST(OpenAudioDevice, HandsOutAWorkingDeviceAndSaysWhichInOneLine) {
    LogCapture log;
    std::unique_ptr<AudioDevice> device = OpenAudioDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Info), 1u);

    const ClipPtr clip = AudioClip::Make("hum", 22050, std::vector<std::int16_t>(22050, 0));
    const VoiceId voice = device->Start(*clip, {0.0f, 1.0f, true});
    ASSERT_NE(voice, NoVoice);
    EXPECT_EQ(device->State(voice), VoiceState::Playing);
    device->Pause(voice);
    EXPECT_EQ(device->State(voice), VoiceState::Paused);
    device->Stop(voice);
    EXPECT_EQ(device->State(voice), VoiceState::Stopped);
    device->SetGain(voice, 1.0f);  // a dead id is ignored
}

}  // namespace
}  // namespace engine
