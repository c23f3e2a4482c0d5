#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

class Object;

namespace detail {

/// Outlives its object for as long as a weak reference points at it.
struct Lifeline {
    Object* object;
    int holders;
};

}  // namespace detail

/// Base of everything that is reference counted. Objects live on the main thread only.
///
/// Make one with `make<T>()` (which every `create` does) and hold it with `Ref` or `WeakRef`.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int referenceCount() const { return references_; }

    /// The number of objects that exist, for leak checks.
    static std::size_t liveCount();

private:
    template <class T>
    friend class Ref;
    template <class T>
    friend class WeakRef;
    friend class ReleasePool;

    void retain() { ++references_; }
    void release();
    detail::Lifeline* lifeline();
    static void drop(detail::Lifeline* lifeline);

    // The first reference is the maker's, so `this` can be handed out while the object is still being built.
    int references_ = 1;
    detail::Lifeline* lifeline_ = nullptr;
};

/// Holds the first reference of every new object until the end of the frame.
class ReleasePool {
public:
    static void adopt(Object* object);

    /// Keeps an existing object alive until the end of the frame.
    static void hold(Object* object);

    static void drain();
};

/// Keeps an object alive. `T` may be incomplete where the `Ref` is declared, and may be an interface that is
/// no `Object` itself, as long as the pointer it is made from is both.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(U* pointer) : Ref(pointer, pointer) {}
    Ref(const Ref& other) : Ref(other.pointer_, other.object_) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.pointer_, other.object_) {}
    Ref(Ref&& other) noexcept
        : pointer_(std::exchange(other.pointer_, nullptr)), object_(std::exchange(other.object_, nullptr)) {}
    ~Ref() {
        if (object_) object_->release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(pointer_, other.pointer_);
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    T& operator*() const { return *pointer_; }
    operator T*() const { return pointer_; }

private:
    template <class U>
    friend class Ref;
    template <class U>
    friend class WeakRef;

    Ref(T* pointer, Object* object) : pointer_(pointer), object_(object) {
        if (object_) object_->retain();
    }

    T* pointer_ = nullptr;
    Object* object_ = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

/// Points at an object without keeping it alive, and reads as null once it is gone. It takes the same `T` as `Ref`,
/// which makes it the way to hold a delegate: `if (auto delegate = delegate_.lock()) delegate->tell();`.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    template <class U>
    requires std::convertible_to<U*, T*> WeakRef(U* pointer)
        : WeakRef(pointer, pointer ? static_cast<Object*>(pointer)->lifeline() : nullptr) {}
    template <class U>
    requires std::convertible_to<U*, T*> WeakRef(const Ref<U>& strong)
        : WeakRef(strong.pointer_, strong.object_ ? strong.object_->lifeline() : nullptr) {}
    WeakRef(const WeakRef& other) : WeakRef(other.pointer_, other.lifeline_) {}
    WeakRef(WeakRef&& other) noexcept
        : pointer_(std::exchange(other.pointer_, nullptr)), lifeline_(std::exchange(other.lifeline_, nullptr)) {}
    ~WeakRef() {
        if (lifeline_) Object::drop(lifeline_);
    }

    WeakRef& operator=(WeakRef other) noexcept {
        std::swap(pointer_, other.pointer_);
        std::swap(lifeline_, other.lifeline_);
        return *this;
    }

    T* get() const { return lifeline_ && lifeline_->object ? pointer_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

    Ref<T> lock() const { return get() ? Ref<T>(pointer_, lifeline_->object) : Ref<T>(); }

private:
    WeakRef(T* pointer, detail::Lifeline* lifeline) : pointer_(pointer), lifeline_(lifeline) {
        if (lifeline_) ++lifeline_->holders;
    }

    T* pointer_ = nullptr;
    detail::Lifeline* lifeline_ = nullptr;
};

template <class T>
WeakRef(T*) -> WeakRef<T>;

/// Makes an object that goes at the end of the frame unless something holds it by then.
///
/// The arguments go to the class's `bool init(...)` when it has one that takes them, and a false answer gives null.
/// Otherwise they go to its constructor.
template <class T, class... Args>
T* make(Args&&... args) {
    if constexpr (requires(T & object) { object.init(std::forward<Args>(args)...); }) {
        T* object = new T();
        ReleasePool::adopt(object);
        return object->init(std::forward<Args>(args)...) ? object : nullptr;
    } else {
        static_assert(
            sizeof...(Args) > 0 || !requires { &T::init; }, "T::init needs arguments");
        T* object = new T(std::forward<Args>(args)...);
        ReleasePool::adopt(object);
        return object;
    }
}

}  // namespace engine
