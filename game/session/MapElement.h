#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/save/DataContainer.h"

namespace farmshop {

// Base of every saved, unlockable world object, addressed by a designer-given text id. Its
// content (the unlock parent) shows only while unlocked; the first unlock of a session raises
// UnlockedEvent, and the first unlock ever may ask the camera to look at it once. Unlocked(true)
// marks a first unlock ever: one the element's saved record did not hold yet.
class MapElement : public engine::Component {
public:
    struct Settings {
        std::string id{};
        bool cameraFocusOnUnlock = false;
        engine::Ref<engine::GameObject> unlockParent{};  // empty: the element's own object
        engine::Ref<engine::Transform> cameraFocus{};
    };

    void Configure(Settings settings);

    const std::string& Id() const { return _settings.id; }
    bool IsUnlocked() const { return _isUnlocked; }
    engine::Event<MapElement&> UnlockedEvent;

    void Unlock();
    virtual DataContainer Serialize() const;
    virtual void Deserialize(DataContainer data);
    virtual void InitAfterDeserialize();

protected:
    virtual void Unlocked(bool /*firstUnlock*/) {}
    // Shows or hides the content and raises the first-unlock effects; derived elements run it
    // after they change _isUnlocked themselves.
    void UpdateUnlock();

    bool _isUnlocked = false;

private:
    Settings _settings;
    bool _prevIsUnlocked = false;
    bool _cameraHasFocused = false;
    bool _restored = false;          // its record has been read
    bool _unlockedInRecord = false;  // the record read said unlocked
};

}  // namespace farmshop
