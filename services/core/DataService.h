#pragma once
// The framework's store for small typed records that live in files of their own, one file per
// record type, in the persistent data folder (beside the preference store).
//
//   struct MonotonicClockData {
//       static constexpr TypeTag Tag{"Velkor.Tessel.TimeService.Runtime", "MonotonicClockData",
//                                    "Velkor.Tessel.TimeService.Runtime"};
//       std::int64_t MonotonicTimeSnapshot = 0;
//       nlohmann::ordered_json ToJson() const;                          // fields only, in order
//       static MonotonicClockData FromJson(const engine::DataReader&);  // absent fields: defaults
//   };
//   DataService data(folders.persistent, applicationVersion);
//   std::shared_ptr<MonotonicClockData> clock = data.Get<MonotonicClockData>();
//   clock->MonotonicTimeSnapshot = uptime;
//   data.Save<MonotonicClockData>();
//
// The first Get, Set or GetFileMetadata of a type loads <folder>/<Tag.Name>.data, or, when there
// is no such file, creates the default record (RegisterDefault's function, else T{}) and writes it
// at once with SaveOperationNumber 1. Every Set, Save and Update writes the file again and adds 1.
// The file is one compact UTF-8 JSON object:
//   {"$type":"<wrapper tag>","FileMetadata":{"$type":"<metadata tag>","LastSaveDate":...,
//    "LastSaveApplicationVersion":...,"SaveOperationNumber":...},"Value":{"$type":"<T's tag>",...}}
// A write goes to a temporary file that is flushed and renamed over the old one, so a failed or
// interrupted write leaves the previous content whole; the failure throws engine::FileIoError
// "Tried to save <n>B. <reason>" and the cached record keeps the new value.
//
// Traps:
// - A malformed file, or one whose "$type" tags name other types, throws engine::DataFileError
//   (an unreadable one engine::FileIoError) from the call that loads it; nothing is cached and
//   nothing is written, so the next call tries the file again.
// - Get hands out the cached object itself: change it in place, then Save. ResetCache drops the
//   cache; objects taken before stay alive but are no longer the service's.
// - Not synchronised: the main thread only.
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/storage/DataFile.h"
#include "engine/storage/DataReader.h"
#include "services/core/FileMetadata.h"
#include "services/core/IsoDateTime.h"
#include "services/core/TypeTag.h"

namespace farmshop {

template <class T>
concept PersistentRecord = std::default_initializable<T> && std::copyable<T> &&
    requires(const T& record, const engine::DataReader& object) {
    { T::Tag } -> std::convertible_to<TypeTag>;
    { record.ToJson() } -> std::convertible_to<nlohmann::ordered_json>;
    { T::FromJson(object) } -> std::same_as<T>;
};

inline constexpr TypeTag FileDataWrapperTag{"Velkor.Tessel.PersistentData.Runtime",
                                            "FileDataWrapper",
                                            "Velkor.Tessel.PersistentData.Runtime"};

// The content of one file: the record and what the file says about its last write.
template <PersistentRecord T>
struct FileDataWrapper {
    farmshop::FileMetadata FileMetadata;
    T Value;
};

class DataService {
public:
    using Clock = std::function<UtcTime()>;

    DataService(std::filesystem::path folder, std::string applicationVersion, Clock now = UtcNow);

    template <PersistentRecord T>
    void RegisterDefault(std::function<T()> create) {
        _defaults[typeid(T)] = std::make_shared<std::function<T()>>(std::move(create));
    }

    template <PersistentRecord T>
    std::shared_ptr<T> Get() {
        std::shared_ptr<FileDataWrapper<T>> wrapper = Load<T>();
        return std::shared_ptr<T>(wrapper, &wrapper->Value);
    }

    template <PersistentRecord T>
    void Set(const T& value) {
        std::shared_ptr<FileDataWrapper<T>> wrapper = Load<T>();
        wrapper->Value = value;
        wrapper->FileMetadata.LastSaveDate = _now();
        wrapper->FileMetadata.SaveOperationNumber += 1;
        wrapper->FileMetadata.LastSaveApplicationVersion = _applicationVersion;
        Write(*wrapper);
    }

    // Writes the cached record again, after changing it in place.
    template <PersistentRecord T>
    void Save() {
        Set<T>(*Get<T>());
    }

    template <PersistentRecord T, std::invocable<T&> Action>
    void Update(Action&& action) {
        std::shared_ptr<T> record = Get<T>();
        std::invoke(std::forward<Action>(action), *record);
        Set<T>(*record);
    }

    template <PersistentRecord T>
    FileMetadata GetFileMetadata() {
        return Load<T>()->FileMetadata;
    }

    void ResetCache() { _cache.clear(); }

private:
    template <PersistentRecord T>
    std::shared_ptr<FileDataWrapper<T>> Load();

    template <PersistentRecord T>
    T CreateDefault() const {
        auto found = _defaults.find(typeid(T));
        if (found == _defaults.end()) {
            return T{};
        }
        return (*std::static_pointer_cast<std::function<T()>>(found->second))();
    }

    template <PersistentRecord T>
    void Write(const FileDataWrapper<T>& wrapper) const {
        WriteFile(T::Tag, wrapper.FileMetadata, wrapper.Value.ToJson());
    }

    std::filesystem::path FileFor(const TypeTag& tag) const;
    // The parsed file, or nothing when it does not exist.
    std::optional<engine::DataFile> ReadFile(const TypeTag& tag) const;
    // Checks the wrapper's and the metadata's tags and reads the metadata.
    static FileMetadata ReadMetadata(const engine::DataReader& wrapper);
    void WriteFile(const TypeTag& tag, const FileMetadata& metadata,
                   const nlohmann::ordered_json& fields) const;

    std::unordered_map<std::type_index, std::shared_ptr<void>> _cache;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _defaults;
    std::filesystem::path _folder;
    std::string _applicationVersion;
    Clock _now;
};

template <PersistentRecord T>
std::shared_ptr<FileDataWrapper<T>> DataService::Load() {
    if (auto found = _cache.find(typeid(T)); found != _cache.end()) {
        return std::static_pointer_cast<FileDataWrapper<T>>(found->second);
    }
    if (std::optional<engine::DataFile> file = ReadFile(T::Tag)) {
        engine::DataReader wrapper = file->Reader();
        FileMetadata metadata = ReadMetadata(wrapper);
        engine::DataReader value = wrapper.Object("Value");
        ExpectTypeTag(value, T::Tag);
        auto loaded = std::make_shared<FileDataWrapper<T>>(
            FileDataWrapper<T>{std::move(metadata), T::FromJson(value)});
        _cache[typeid(T)] = loaded;
        return loaded;
    }
    auto created = std::make_shared<FileDataWrapper<T>>(
        FileDataWrapper<T>{{_now(), _applicationVersion, 1}, CreateDefault<T>()});
    _cache[typeid(T)] = created;
    Write(*created);
    return created;
}

}  // namespace farmshop
