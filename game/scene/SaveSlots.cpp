/*
 * Loads, stores and rejects a pair of save strings, falling back to an older pair when the newest
 * fails. Load and Store remember the pair in use in _current; Store later moves that copy to the
 * previous slots, and Reject uses it to know what to drop. Each path that changes the store ends
 * by asking for a background save.
 */
#include "game/scene/SaveSlots.h"

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "game/save/DataContainer.h"

namespace farmshop {
namespace {

std::string WithSuffix(std::string_view key, std::string_view suffix) {
    return std::string(key) + std::string(suffix);
}

}  // namespace

// Parses only to see whether that throws; the result is discarded. The error text is written on
// failure alone, so a caller's preset message survives otherwise.
bool SaveSlots::Parses(std::string_view text, std::string& error) {
    try {
        DataContainer::FromString(text);
        return true;
    } catch (const SaveError& failure) {
        error = failure.what();
        return false;
    }
}

void SaveSlots::KeepDamaged(std::string_view key, const std::string& text) {
    // A damaged copy already kept is evidence: a later one goes beside it, never over it.
    std::string slot = WithSuffix(key, DamagedSuffix);
    // Tries ".damaged", then ".damaged.2", then ".damaged.3", until a slot is free. Meeting the
    // same text on the way ends the search, so repeated starts with one damaged save don't pile up
    // copies.
    for (int n = 2; _store.HasKey(slot); ++n) {
        if (_store.GetString(slot) == text) {
            return;
        }
        slot = WithSuffix(key, DamagedSuffix) + "." + std::to_string(n);
    }
    _store.SetString(slot, text);
}

bool SaveSlots::Check(std::string_view key) {
    if (!_store.HasKey(key)) {
        engine::Log::Error("Stored '{}' is missing", key);
        return false;
    }
    // Stands when HoldsString is false, because Parses is then not run and sets no message of its
    // own.
    std::string error = "a value that is not text";
    if (_store.HoldsString(key) && Parses(_store.GetString(key), error)) {
        return true;
    }
    // Read as bytes because the value may not be a string.
    KeepDamaged(key, _store.GetBytes(key));
    engine::Log::Error("Stored '{}' is damaged ({}); kept under '{}{}'", key, error, key,
                       DamagedSuffix);
    return false;
}

std::optional<SavePair> SaveSlots::Load() {
    const SavePair previous = Previous();
    // With no stored half and no previous player text this is a first start, so it returns without
    // logging an error.
    if (!_store.HasKey(MapKey) && !_store.HasKey(PlayerKey) && previous.player.empty()) {
        return std::nullopt;
    }
    // Both checks run before their results are combined; joined in one condition, a bad map would
    // leave a bad player string unlogged and not kept.
    const bool mapParses = Check(MapKey);
    const bool playerParses = Check(PlayerKey);
    if (mapParses && playerParses) {
        _current = SavePair{_store.GetString(MapKey), _store.GetString(PlayerKey)};
        return _current;
    }
    // Check may have just written damaged copies, which should reach the disk even if nothing is
    // stored later.
    _store.SaveInBackground();

    std::string ignored;
    if (!previous.player.empty() && Parses(previous.map, ignored) &&
        Parses(previous.player, ignored)) {
        engine::Log::Warning("Starting from the save before the damaged or missing one");
        // Making the fallback current means the next Store files this pair as the previous one,
        // not the damaged text still under the main keys.
        _current = previous;
        return previous;
    }
    engine::Log::Error("No usable earlier save; starting a new game");
    return std::nullopt;
}

SavePair SaveSlots::Previous() const {
    return {_store.GetString(WithSuffix(MapKey, PreviousSuffix)),
            _store.GetString(WithSuffix(PlayerKey, PreviousSuffix))};
}

void SaveSlots::Reject(std::string_view error) {
    if (!_current) {
        return;
    }
    const SavePair rejected = *_current;
    KeepDamaged(MapKey, rejected.map);
    KeepDamaged(PlayerKey, rejected.player);
    engine::Log::Error("The stored save could not be restored ({}); kept under '{}{}' and '{}{}'",
                       error, MapKey, DamagedSuffix, PlayerKey, DamagedSuffix);
    const SavePair previous = Previous();
    const bool previousIsOther = !previous.player.empty() && previous.player != rejected.player;
    // If B is stored and A is the previous pair, rejecting B moves A to the main keys. If A was
    // itself the loaded fallback, the two player strings match and the main keys are deleted
    // instead.
    if (previousIsOther && rejected.player == _store.GetString(PlayerKey)) {
        _store.SetString(MapKey, previous.map);
        _store.SetString(PlayerKey, previous.player);
    } else {
        _store.DeleteKey(MapKey);
        _store.DeleteKey(PlayerKey);
    }
    // The pair before may be the one just rejected; it must not come back as a fallback.
    _store.DeleteKey(WithSuffix(MapKey, PreviousSuffix));
    _store.DeleteKey(WithSuffix(PlayerKey, PreviousSuffix));
    _store.SaveInBackground();
    // Without this the next Store would file the rejected pair as the previous one.
    _current.reset();
}

void SaveSlots::Store(const SavePair& pair) {
    // With A current, storing B leaves A under ".previous" and B under the main keys. With no
    // current pair, the previous slots are left as they are.
    if (_current) {
        _store.SetString(WithSuffix(MapKey, PreviousSuffix), _current->map);
        _store.SetString(WithSuffix(PlayerKey, PreviousSuffix), _current->player);
    }
    _store.SetString(MapKey, pair.map);
    _store.SetString(PlayerKey, pair.player);
    _current = pair;
    _store.SaveInBackground();
}

bool SaveSlots::WaitForDisk() {
    return _store.WaitForSaves();
}

}  // namespace farmshop
