#pragma once
// DataContainer: the string-keyed record every saved object writes its state into and restores it
// from. Values keep the kind they were written as (boolean, 32-bit integer, 32-bit float, text,
// list, map, null); a typed read of another kind logs the mismatch and answers the caller's
// default, so a damaged or outdated save degrades to defaults instead of failing.
//
//   DataContainer Shop::Serialize() const {
//       DataContainer data;
//       data.Set("IsUnlocked", _isUnlocked);
//       data.SetList("Items", _itemIds);          // std::vector<std::string>
//       return data;
//   }
//   void Shop::Deserialize(DataContainer data) {
//       _isUnlocked = data.Get("IsUnlocked", false);
//       _itemIds = data.GetList<std::string>("Items");
//   }
//
// A container is a handle: DataContainer() owns a new map, DataContainer(map) wraps an existing
// one without copying, and copies of a container share its map. Traps: a wrapping container does
// not keep its map alive, and adding keys to the map's parent may move the map, so use a wrapping
// container at once and drop it. Reads of absent lists and maps store an empty value under the
// key. Doubles and 64-bit integers do not compile: the save has no kind for them (write 1.5f).
#include <chrono>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/save/SaveError.h"
#include "game/save/SaveValue.h"

namespace farmshop {

class DataContainer;

// An object that writes itself into a container and restores itself from one.
template <class T>
concept Storable = requires(const T& value, T& target, DataContainer data) {
    { value.Serialize() } -> std::same_as<DataContainer>;
    target.Deserialize(data);
};

// A range of (key, storable) pairs: std::map, std::vector<std::pair<...>>, OrderedMap.
template <class R>
concept StorableEntries = requires(const R& entries) {
    {std::string_view(entries.begin()->first)};
    { entries.begin()->second.Serialize() } -> std::same_as<DataContainer>;
};

class DataContainer {
public:
    using DateTime = std::chrono::system_clock::time_point;

    DataContainer();
    explicit DataContainer(SaveMap& map) : _data(&map) {}

    // Parses a save string; throws SaveError on damaged text.
    static DataContainer FromString(std::string_view text);
    static std::string ToString(const DataContainer& container);

    const SaveMap& Data() const { return *_data; }
    bool ContainsKey(std::string_view key) const { return _data->Contains(key); }

    // Each write replaces the key's value; a replaced key keeps its first position.
    void Set(std::string_view key, bool value) { _data->Set(key, value); }
    void Set(std::string_view key, std::int32_t value) { _data->Set(key, value); }
    void Set(std::string_view key, float value) { _data->Set(key, value); }
    void Set(std::string_view key, std::string value) { _data->Set(key, std::move(value)); }
    // A null pointer stores null.
    void Set(std::string_view key, const char* value) { _data->Set(key, SaveValue(value)); }
    void Set(std::string_view key, SaveValue value) { _data->Set(key, std::move(value)); }
    // Stored as text "MM/dd/yyyy HH:mm:ss", whole seconds.
    void Set(std::string_view key, DateTime value);
    // Stores the container's map (moved when this was its only handle, else copied).
    void Set(std::string_view key, DataContainer value);
    template <Storable T>
    void Set(std::string_view key, const T& value) {
        Set(key, value.Serialize());
    }
    // A map from each key to the record of its storable.
    template <StorableEntries R>
    void Set(std::string_view key, const R& entries) {
        SaveMap map;
        for (const auto& [entryKey, entryValue] : entries) {
            map.Set(entryKey, TakeMap(entryValue.Serialize()));
        }
        _data->Set(key, std::move(map));
    }
    void Set(std::string_view key, double value) = delete;
    void Set(std::string_view key, std::int64_t value) = delete;

    template <class R>
    void SetList(std::string_view key, const R& values) {
        SaveList list;
        list.reserve(std::size(values));
        for (const auto& value : values) {
            list.emplace_back(value);
        }
        _data->Set(key, std::move(list));
    }
    template <class R>
    void SetDictionary(std::string_view key, const R& entries) {
        SaveMap map;
        map.reserve(std::size(entries));
        for (const auto& [entryKey, entryValue] : entries) {
            map.Set(entryKey, SaveValue(entryValue));
        }
        _data->Set(key, std::move(map));
    }
    template <class R>
    void SetStorableList(std::string_view key, const R& values) {
        SaveList list;
        list.reserve(std::size(values));
        for (const auto& value : values) {
            list.emplace_back(TakeMap(value.Serialize()));
        }
        _data->Set(key, std::move(list));
    }

    // The stored value if it is of kind T; the default if the key is absent or (logged) if the
    // value is of another kind.
    template <SaveKindType T>
    T Get(std::string_view key, T defaultValue) const {
        const SaveValue* value = _data->Find(key);
        if (value == nullptr) {
            return defaultValue;
        }
        if (const T* typed = value->As<T>()) {
            return *typed;
        }
        LogMismatch(key, value->Kind(), KindOf<T>());
        return defaultValue;
    }
    std::string Get(std::string_view key, const char* defaultValue) const {
        return Get<std::string>(key, defaultValue);
    }
    // Throws SaveFormatError if the text under the key is not a date.
    DateTime GetDateTime(std::string_view key, DateTime defaultValue) const;

    // A fresh T restored from the map under the key. Without one (absent or of another kind):
    // the default, first restored from an empty record if deserializeDefaultValue.
    template <Storable T>
    T GetStorable(std::string_view key, T defaultValue, bool deserializeDefaultValue) {
        if (SaveMap* map = FindMap(key)) {
            T value{};
            value.Deserialize(DataContainer(*map));
            return value;
        }
        if (deserializeDefaultValue) {
            defaultValue.Deserialize(DataContainer());
        }
        return defaultValue;
    }
    // GetStorable(key, T{}, true) for objects that cannot be copied or moved (those with events):
    // restores the target in place, from an empty record when the key holds no map.
    template <Storable T>
    void GetStorableInto(std::string_view key, T& target) {
        target.Deserialize(GetRecord(key));
    }
    // The map under the key wrapped without a copy (mind the traps above), for records too large
    // to copy; an empty container of its own when the key holds no map.
    DataContainer GetRecord(std::string_view key) {
        SaveMap* map = FindMap(key);
        return map != nullptr ? DataContainer(*map) : DataContainer();
    }

    // The elements up to the first one of another kind (logged). An absent key first gets an
    // empty list; a value that is not a list throws SaveTypeError.
    template <SaveKindType T>
    std::vector<T> GetList(std::string_view key) {
        std::vector<T> result;
        for (const SaveValue& element : ListAt(key)) {
            const T* typed = element.As<T>();
            if (typed == nullptr) {
                engine::Log::Error("An entry in the list is not of type '{}'!",
                                   KindName(KindOf<T>()));
                break;
            }
            result.push_back(*typed);
        }
        return result;
    }
    // The entries up to the first one of another kind (logged). An absent key first gets an
    // empty map; a value that is not a map throws SaveTypeError.
    template <SaveKindType T>
    OrderedMap<T> GetDictionary(std::string_view key) {
        OrderedMap<T> result;
        for (const auto& [entryKey, entryValue] : MapAt(key)) {
            const T* typed = entryValue.template As<T>();
            if (typed == nullptr) {
                engine::Log::Error("An entry in the dictionary is not of type '{}!",
                                   KindName(KindOf<T>()));
                break;
            }
            result.TryAdd(entryKey, *typed);
        }
        return result;
    }
    template <Storable T>
    std::vector<T> GetStorableList(std::string_view key) {
        SaveList& list = ListAt(key);
        std::vector<T> result;
        for (SaveValue& element : list) {
            SaveMap* map = element.As<SaveMap>();
            if (map == nullptr) {
                engine::Log::Error("An entry in the list is not of type '{}'!",
                                   KindName(SaveKind::Map));
                break;
            }
            result.emplace_back().Deserialize(DataContainer(*map));
        }
        return result;
    }
    template <Storable T>
    OrderedMap<T> GetStorableDictionary(std::string_view key) {
        SaveMap& map = MapAt(key);
        OrderedMap<T> result;
        for (std::size_t position = 0; position < map.size(); ++position) {
            SaveMap* record = map.ValueAt(position).As<SaveMap>();
            if (record == nullptr) {
                engine::Log::Error("An entry in the dictionary is not of type '{}!",
                                   KindName(SaveKind::Map));
                break;
            }
            T value{};
            value.Deserialize(DataContainer(*record));
            result.TryAdd(map.At(position).first, std::move(value));
        }
        return result;
    }

private:
    static SaveMap TakeMap(DataContainer container);
    static void LogMismatch(std::string_view key, SaveKind stored, SaveKind requested);

    SaveMap* FindMap(std::string_view key);
    SaveList& ListAt(std::string_view key);
    SaveMap& MapAt(std::string_view key);

    // Set only when this handle (and its copies) own the map; null when wrapping.
    std::shared_ptr<SaveMap> _owner;
    SaveMap* _data;
};

}  // namespace farmshop
