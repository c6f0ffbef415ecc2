// Event - a typed list of callbacks raised synchronously in subscription order.
//
// A handler is subscribed and unsubscribed by the same identity: an owner pointer with a member function,
// or an owner pointer with a callable. Raising calls a snapshot of the list, so subscriptions changed by a
// handler take effect at the next raising. An event is a value: a record that holds one copies its list,
// and later changes to either copy do not touch the other.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    // Appends `owner->method` to the list.
    template <class C>
    void Subscribe(C* owner, void (C::*method)(Args...)) {
        Add(Key::Of(owner, method), [owner, method](Args... args) { (owner->*method)(args...); });
    }
    // Removes the latest subscription of `owner->method`; nothing when it is not subscribed.
    template <class C>
    void Unsubscribe(C* owner, void (C::*method)(Args...)) {
        Remove(Key::Of(owner, method));
    }
    // A callable identified by `owner` alone (one per owner, for lambdas and free functions).
    void Subscribe(const void* owner, Callback callback) { Add(Key::Of(owner), std::move(callback)); }
    void Unsubscribe(const void* owner) { Remove(Key::Of(owner)); }

    // Calls every subscriber in subscription order; nothing when there are none.
    void Raise(Args... args) const {
        if (!list_) return;
        auto snapshot = list_;
        for (const auto& entry : *snapshot) entry.callback(args...);
    }

    std::size_t Count() const { return list_ ? list_->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() { list_.reset(); }

private:
    struct Key {
        const void* owner = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool hasMethod = false;

        template <class C, class M>
        static Key Of(C* owner, M method) {
            static_assert(sizeof(M) <= sizeof(Key::method), "member function pointer larger than expected");
            Key k;
            k.owner = owner;
            std::memcpy(k.method.data(), &method, sizeof(M));
            k.hasMethod = true;
            return k;
        }
        static Key Of(const void* owner) {
            Key k;
            k.owner = owner;
            return k;
        }
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        Callback callback;
    };

    void Add(Key key, Callback callback) {
        auto next = list_ ? std::make_shared<std::vector<Entry>>(*list_) : std::make_shared<std::vector<Entry>>();
        next->push_back({key, std::move(callback)});
        list_ = std::move(next);
    }
    void Remove(const Key& key) {
        if (!list_) return;
        for (auto i = list_->size(); i-- > 0;) {
            if ((*list_)[i].key == key) {
                auto next = std::make_shared<std::vector<Entry>>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
        }
    }

    // Copy-on-write: raising holds the old list alive while handlers change the event.
    std::shared_ptr<const std::vector<Entry>> list_;
};
