// Counted objects and the two pointers to them.
//
// Ownership is in the types: a RefPtr keeps its object alive, a WeakPtr turns null when the object goes, and a raw
// pointer is for the length of a call, or for a descendant that its holder never removes.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    /// A copy is a new object, with holders of its own.
    Ref(const Ref&) {}
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    int referenceCount() const { return count_; }

private:
    template <class T>
    friend class RefPtr;
    template <class T>
    friend class WeakPtr;

    void retain() { ++count_; }
    void release();
    const std::shared_ptr<bool>& aliveFlag();

    int count_ = 0;
    std::shared_ptr<bool> alive_;
};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object), counted_(object) {
        if (counted_) counted_->retain();
    }
    RefPtr(const RefPtr& other) : object_(other.object_), counted_(other.counted_) {
        if (counted_) counted_->retain();
    }
    RefPtr(RefPtr&& other) noexcept { swap(other); }
    template <class U>
        requires std::convertible_to<U*, T*>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() {
        if (counted_) counted_->release();
    }

    RefPtr& operator=(RefPtr other) noexcept {
        swap(other);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.object_ == b.object_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.object_ == b; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return !a.object_; }

private:
    void swap(RefPtr& other) noexcept {
        std::swap(object_, other.object_);
        std::swap(counted_, other.counted_);
    }

    T* object_ = nullptr;
    Ref* counted_ = nullptr;  // The same object; with it a header can hold a RefPtr to a class that it only declares.
};

template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(std::nullptr_t) {}
    WeakPtr(T* object) : object_(object), alive_(object ? static_cast<Ref*>(object)->aliveFlag() : nullptr) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    WeakPtr(const RefPtr<U>& object) : WeakPtr(object.get()) {}

    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    T* object_ = nullptr;
    std::shared_ptr<bool> alive_;
};

template <class T, class... Args>
RefPtr<T> make(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

/// Two-step creation: a new T whose `init(args...)` has succeeded, or null.
template <class T, class... Args>
RefPtr<T> makeAndInit(Args&&... args) {
    RefPtr<T> object = make<T>();
    return object->init(std::forward<Args>(args)...) ? object : nullptr;
}

}  // namespace engine
