// The one way to have a single instance: `class Sound : public Singleton<Sound>`.
//
// An instance is made on first use. resetSingletons() destroys them all, newest first, which is how a test launches the
// game again in one process.
#pragma once

#include <utility>

namespace engine {

namespace detail {
void listSingleton(void (*destroy)());
}

void resetSingletons();

template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& getInstance() {
        if (!instance_) {
            instance_ = new T();
            detail::listSingleton(&destroyInstance);
        }
        return *instance_;
    }

    /// The instance, if there is one now. For destructors, and for code that must not bring one about.
    static T* existing() { return instance_; }

    static void destroyInstance() { delete std::exchange(instance_, nullptr); }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline T* instance_ = nullptr;
};

}  // namespace engine
