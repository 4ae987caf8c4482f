/*
 * Opens the platform's haptic device with no rumble hardware attached and checks that the logging
 * device comes back, along with a single line that gives the reason.
 */
#include "engine/platform/SdlHapticDevice.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/haptics/LogHapticDevice.h"

namespace engine {
namespace {

TEST(SdlHapticDevice, FactoryWithoutARumbleDeviceGivesTheLogDevice) {
    // Capturing starts before the factory runs, so the line it logs while opening is counted.
    LogCapture log;
    std::unique_ptr<HapticDevice> device = OpenHapticDevice();
    if (dynamic_cast<LogHapticDevice*>(device.get()) == nullptr) {
        GTEST_SKIP() << "a rumble device is attached: " << device->Name();
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("No rumble device ("));
    EXPECT_TRUE(log.Lines()[0].text.ends_with("; vibrations go to the log (log haptic device)"));
}

}  // namespace
}  // namespace engine
