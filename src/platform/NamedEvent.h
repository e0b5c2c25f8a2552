#pragma once

#include <string>

#include <semaphore.h>

namespace ateliq::platform
{

/// A wake-up signal between processes of one user. Whoever created the name removes it on closing.
///
/// `wait`, `signal` and `reset` allocate nothing, so the audio thread may call them.
class NamedEvent
{
public:
    NamedEvent() = default;
    ~NamedEvent() { close(); }

    NamedEvent (const NamedEvent&) = delete;
    NamedEvent& operator= (const NamedEvent&) = delete;

    /// Makes a new event that only this user can open. Fails when the name is taken.
    bool create (const std::string& name);

    /// Opens an event that another process has made.
    bool open (const std::string& name);

    void close();

    /// Takes the name away. Those who have the event open keep it.
    static void remove (const std::string& name);

    /// Takes one signal. False when none came in time; with 0 it only looks.
    bool wait (int milliseconds);

    void signal();

    /// Forgets the signals that nobody has taken.
    void reset();

private:
    sem_t* semaphore = SEM_FAILED;
    std::string ownedName;
};

} // namespace ateliq::platform
