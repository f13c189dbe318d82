#pragma once

#include <cassert>

// The host's service tables are plain C function pointers with no room for context, so each
// service class has one active instance that its table entries reach. Derive as
// `class X : public SingleActive<X>`; constructing a second X while one lives is a
// programmer error.
template <class T>
class SingleActive {
public:
    SingleActive(const SingleActive&) = delete;
    SingleActive& operator=(const SingleActive&) = delete;

    // The live instance, or null.
    static T* Active() { return static_cast<T*>(active_); }

protected:
    SingleActive() {
        assert(active_ == nullptr && "only one instance may be active");
        // Kept as the base: the derived object does not exist yet.
        active_ = this;
    }
    ~SingleActive() { active_ = nullptr; }

private:
    static inline SingleActive* active_ = nullptr;
};
