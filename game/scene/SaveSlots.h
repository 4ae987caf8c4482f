#pragma once
// Where the session's two save strings live in the preference store, and how a damaged pair is
// recovered: the pair written before the last save stays under ".previous", and a stored string
// that does not parse, or a value that is not a string at all, is kept under ".damaged" (never
// overwritten) before the session falls back; so is a missing half of a pair.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace farmshop {

struct SavePair {
    std::string map;
    std::string player;
};

class SaveSlots {
public:
    static constexpr std::string_view MapKey = "MapSaveData";
    static constexpr std::string_view PlayerKey = "PlayerSaveData";
    static constexpr std::string_view PreviousSuffix = ".previous";
    static constexpr std::string_view DamagedSuffix = ".damaged";

    explicit SaveSlots(engine::PreferenceStore& store) : _store(store) {}

    // The stored pair, or the previous pair when the stored one is damaged or half missing, or
    // nothing: a first start when the store holds no pair at all, else with an error logged.
    std::optional<SavePair> Load();
    // Writes the pair, keeping the pair it replaces as the previous one, in one transaction on
    // the store's writer thread: it returns before the pair is on the disk.
    void Store(const SavePair& pair);
    // Waits until every pair stored so far is on the disk; true when it is.
    bool WaitForDisk();
    // The pair Load gave parsed but could not be restored: it is kept under ".damaged" and
    // dropped, so the next Load falls back to the pair before it, or to a first start.
    void Reject(std::string_view error);

private:
    static bool Parses(std::string_view text, std::string& error);
    // True when the string under `key` parses; otherwise logs why and keeps what is there.
    bool Check(std::string_view key);
    void KeepDamaged(std::string_view key, const std::string& text);
    SavePair Previous() const;

    engine::PreferenceStore& _store;
    std::optional<SavePair> _current;  // the last pair known to parse
};

}  // namespace farmshop
