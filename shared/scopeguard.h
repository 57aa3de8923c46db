#pragma once

// Runs an undo step when a scope is left, unless the work it guards was kept: the guard for a
// multi-step change that must leave things as they were when a later step raises.
//
//   ScopeGuard reopen([&] { Dealer.open(); });   // runs on every way out
//   ScopeGuard drop([&] { Rooms.cancel(); });     // drop.dismiss() once the row is posted

#include <utility>

template <class Undo> class ScopeGuard
{
public:
    explicit ScopeGuard(Undo undo) : m_undo(std::move(undo)) {}
    ScopeGuard(const ScopeGuard &) = delete;
    ScopeGuard &operator=(const ScopeGuard &) = delete;
    // The undo step runs here; what it raises is dropped, as a destructor must not raise.
    ~ScopeGuard()
    {
        if (m_active) {
            try {
                m_undo();
            } catch (...) {
            }
        }
    }
    // The guarded work is kept: the undo step does not run.
    void dismiss() { m_active = false; }

private:
    Undo m_undo;
    bool m_active = true;
};
