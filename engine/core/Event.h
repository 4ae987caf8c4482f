#pragma once
// A multicast event: handlers subscribe and unsubscribe in pairs; Raise calls each in order.
//
//   Event<int, int> CashChangedEvent;                 // (new value, old value)
//   auto id = CashChangedEvent.Subscribe([](int now, int was) { ... });
//   CashChangedEvent.Unsubscribe(id);
//   CashChangedEvent.Subscribe(this, &PlayerUI::OnCashChanged);
//   CashChangedEvent.Unsubscribe(this, &PlayerUI::OnCashChanged);
//
// The handler list is an immutable snapshot swapped by compare-and-swap, so handlers may subscribe
// or unsubscribe (themselves or others) while the event is being raised: the running Raise keeps
// calling the snapshot it started with. A handler subscribed twice runs twice; Unsubscribe removes
// the most recent matching subscription. Traps: an object must unsubscribe its member handlers
// before it dies (pair them in enable/disable or create/destroy); lambda subscriptions are only
// removable through their id.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using SubscriptionId = std::uint64_t;

// Which object and member function a callback calls, comparable, so a callback made from them
// can be found again; empty for a plain callable.
struct CallbackKey {
    const void* object = nullptr;
    std::array<unsigned char, 16> method{};
    bool operator==(const CallbackKey&) const = default;

    template <class T, class M>
    static CallbackKey Of(T* target, M function) {
        static_assert(sizeof(M) <= sizeof(method), "member function pointer too large");
        CallbackKey key;
        key.object = target;
        std::memcpy(key.method.data(), &function, sizeof(M));
        return key;
    }
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionId Subscribe(Handler handler) { return Add(Key{}, std::move(handler)); }

    template <class T>
    SubscriptionId Subscribe(T* object, void (T::*method)(Args...)) {
        return Add(MakeKey(object, method),
                   [object, method](Args... args) { (object->*method)(args...); });
    }

    void Unsubscribe(SubscriptionId id) {
        Remove([id](const Entry& entry) { return entry.id == id; });
    }

    template <class T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) {
        Key key = MakeKey(object, method);
        Remove([&key](const Entry& entry) { return entry.key == key; });
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = _handlers.load();
        if (!snapshot) {
            return;
        }
        for (const Entry& entry : *snapshot) {
            entry.handler(args...);
        }
    }

    bool HasSubscribers() const {
        std::shared_ptr<const List> snapshot = _handlers.load();
        return snapshot && !snapshot->empty();
    }

    std::size_t SubscriberCount() const {
        std::shared_ptr<const List> snapshot = _handlers.load();
        return snapshot ? snapshot->size() : 0;
    }

    void Clear() { _handlers.store(nullptr); }

private:
    using Key = CallbackKey;
    struct Entry {
        SubscriptionId id;
        Key key;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <class T, class M>
    static Key MakeKey(T* object, M method) {
        return CallbackKey::Of(object, method);
    }

    static SubscriptionId NextId() {
        static std::atomic<SubscriptionId> next{1};
        return next++;
    }

    SubscriptionId Add(Key key, Handler handler) {
        SubscriptionId id = NextId();
        std::shared_ptr<const List> current = _handlers.load();
        std::shared_ptr<const List> replacement;
        do {
            auto list = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            list->push_back({id, key, handler});
            replacement = std::move(list);
        } while (!_handlers.compare_exchange_weak(current, replacement));
        return id;
    }

    template <class Match>
    void Remove(Match match) {
        std::shared_ptr<const List> current = _handlers.load();
        std::shared_ptr<const List> replacement;
        do {
            if (!current) {
                return;
            }
            auto found = std::find_if(current->rbegin(), current->rend(), match);
            if (found == current->rend()) {
                return;
            }
            auto list = std::make_shared<List>(*current);
            list->erase(list->begin() + (std::distance(found, current->rend()) - 1));
            replacement = std::move(list);
        } while (!_handlers.compare_exchange_weak(current, replacement));
    }

    std::atomic<std::shared_ptr<const List>> _handlers;
};

}  // namespace engine
