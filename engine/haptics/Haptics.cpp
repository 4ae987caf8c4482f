/*
 * Starts with a logging device and refuses a null replacement, so _device is never null and the
 * play calls can dereference it unchecked.
 */
#include "engine/haptics/Haptics.h"

#include "engine/core/Log.h"
#include "engine/haptics/LogHapticDevice.h"

namespace engine {

Haptics::Haptics(World& /*world*/) : _device(std::make_unique<LogHapticDevice>()) {}

void Haptics::UseDevice(std::unique_ptr<HapticDevice> device) {
    if (device == nullptr) {
        Log::Error("Haptics::UseDevice was given no device; keeping '{}'", _device->Name());
        return;
    }
    _device = std::move(device);
}

}  // namespace engine
