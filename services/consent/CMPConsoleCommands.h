#pragma once
// The consent platform's debug commands: forgetting the answer and choosing the geography the
// platform pretends the device is in. Each takes effect at the next start of the game. This game
// makes the object with the service but does not hand its commands to the terminal.
namespace engine {
class PreferenceStore;
}

namespace farmshop {

class ICMPBridge;

class CMPConsoleCommands {
public:
    CMPConsoleCommands(ICMPBridge& bridge, engine::PreferenceStore& store)
        : _bridge(bridge), _store(store) {}

    void CMPResetConsent();
    void CMPSetEEARegion();
    void CMPSetNotEEARegion();
    void CMPResetRegion();

private:
    void ForgetConsent();
    void SetTestMode(int mode);

    ICMPBridge& _bridge;
    engine::PreferenceStore& _store;
};

}  // namespace farmshop
