#pragma once
// A registry of designer records found by id, in authoring order.
//
//   const ItemData* wheat = economy.Items.Get("wheat");   // null (and logged) when unknown
//   const ItemData* maybe = economy.Items.Find(id);       // null, not logged
//   for (const ItemData& item : economy.Items.Items()) { ... }
//
// The id map is built on the first lookup. Records are handed out by address, so a collection
// is never copied: the records it hands out stay where they are for its whole life (moving the
// collection keeps them in place too). Ids are unique by the time data is loaded; should a
// collection made in code hold one twice, the first record wins and the clash is logged.
#include <concepts>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/economy/IRegisterable.h"

namespace farmshop {

template <std::derived_from<IRegisterable> T>
class RegisterableCollection {
public:
    RegisterableCollection() = default;
    explicit RegisterableCollection(std::vector<T> items) : _items(std::move(items)) {}
    RegisterableCollection(const RegisterableCollection&) = delete;
    RegisterableCollection& operator=(const RegisterableCollection&) = delete;
    RegisterableCollection(RegisterableCollection&&) noexcept = default;
    RegisterableCollection& operator=(RegisterableCollection&&) noexcept = default;

    const std::vector<T>& Items() const { return _items; }

    const T* Get(std::string_view id) const {
        const T* found = Find(id);
        if (found == nullptr) {
            engine::Log::Error(
                "Trying to get item with id: {} from Registerable Collection, but it "
                "cannot be found!",
                id);
        }
        return found;
    }
    // Get without the error line, for callers that report a missing id themselves.
    const T* Find(std::string_view id) const {
        if (!_built) {
            Build();
        }
        auto found = _dictionary.find(std::string(id));
        return found != _dictionary.end() ? found->second : nullptr;
    }

private:
    void Build() const {
        _built = true;
        for (const T& item : _items) {
            if (!_dictionary.try_emplace(item.Id(), &item).second) {
                engine::Log::Error(
                    "Registerable Collection holds id '{}' more than once; the first "
                    "record is used",
                    item.Id());
            }
        }
    }

    std::vector<T> _items;
    mutable std::unordered_map<std::string, const T*> _dictionary;
    mutable bool _built = false;
};

}  // namespace farmshop
