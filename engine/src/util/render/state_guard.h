#pragma once
// What every renderer state push returns: when it ends, it restores the state below its push.
// Guards end in the reverse order of their pushes; they are moved, never copied.

#include <utility>

class Renderer;

class StateGuard {
public:
    using Restore = void (*)(Renderer&);

    StateGuard() = default;
    StateGuard(Renderer& owner, Restore restore) : owner_(&owner), restore_(restore) {}
    StateGuard(StateGuard&& other) noexcept
        : owner_(std::exchange(other.owner_, nullptr)), restore_(other.restore_) {}
    StateGuard& operator=(StateGuard&& other) noexcept {
        if (this != &other) {
            end();
            owner_ = std::exchange(other.owner_, nullptr);
            restore_ = other.restore_;
        }
        return *this;
    }
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;
    ~StateGuard() { end(); }

    // Restores now; later ends do nothing.
    void end() {
        if (Renderer* owner = std::exchange(owner_, nullptr)) restore_(*owner);
    }
    // Gives up the restore without running it.
    void dismiss() { owner_ = nullptr; }
    bool isActive() const { return owner_ != nullptr; }

private:
    Renderer* owner_ = nullptr;
    Restore restore_ = nullptr;
};
