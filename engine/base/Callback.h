#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>

#include "engine/base/Object.h"

namespace engine {

/// Tells one member function or lambda expression from every other, so that a timer can be found again.
class CallbackKey {
public:
    CallbackKey() = default;

    template <class F>
    static CallbackKey of([[maybe_unused]] const F& function) {
        CallbackKey key;
        if constexpr (std::is_member_function_pointer_v<F>) {
            static_assert(sizeof function <= sizeof key.bytes_);
            std::memcpy(key.bytes_.data(), &function, sizeof function);
        } else {
            static char marker;
            const char* address = &marker;
            std::memcpy(key.bytes_.data(), &address, sizeof address);
        }
        return key;
    }

    bool operator==(const CallbackKey&) const = default;

private:
    std::array<char, 2 * sizeof(void*)> bytes_{};
};

namespace detail {

/// Calls `function` with all the arguments, or with only the first, or with none: whichever it takes.
template <class F, class... Args>
void callWithWhatItTakes(F& function, Args&&... args) {
    if constexpr (std::is_invocable_v<F&, Args...>) {
        function(std::forward<Args>(args)...);
    } else if constexpr (std::is_invocable_v<F&>) {
        function();
    } else {
        [&](auto&& first, auto&&...) { function(std::forward<decltype(first)>(first)); }(std::forward<Args>(args)...);
    }
}

}  // namespace detail

/// A target and what to call on it: `{this, &Screen::tapped}` or `{this, [this] { ... }}`.
///
/// It does not keep the target alive and does nothing once the target is gone, but holds it for the length of a call.
/// The function may take all of `Args`, only the first, or none.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class T, class F>
    Callback(T* target, F function) : target_(target), key_(CallbackKey::of(function)) {
        if constexpr (std::is_member_function_pointer_v<F>) {
            function_ = [target, function](Args... args) {
                auto bound =
                    [&](auto&&... taken) -> decltype((target->*function)(std::forward<decltype(taken)>(taken)...)) {
                    return (target->*function)(std::forward<decltype(taken)>(taken)...);
                };
                detail::callWithWhatItTakes(bound, std::forward<Args>(args)...);
            };
        } else {
            function_ = [function = std::move(function)](Args... args) mutable {
                detail::callWithWhatItTakes(function, std::forward<Args>(args)...);
            };
        }
    }

    void operator()(Args... args) const {
        const Ref<Object> held = target_.lock();
        if (!held) return;
        // A copy, because the call may replace or destroy this callback.
        const auto function = function_;
        function(std::forward<Args>(args)...);
    }

    /// True while there is something to call.
    explicit operator bool() const { return target_.get() != nullptr; }

    Object* target() const { return target_.get(); }
    const CallbackKey& key() const { return key_; }

    bool operator==(const Callback& other) const { return target() == other.target() && key_ == other.key_; }

private:
    WeakRef<Object> target_;
    CallbackKey key_;
    std::function<void(Args...)> function_;
};

}  // namespace engine
