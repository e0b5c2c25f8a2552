#pragma once

#include "platform/NamedEvent.h"
#include "platform/SharedBlock.h"

#include <string>
#include <utility>

namespace ateliq::Debug
{

using Event = platform::NamedEvent;

/// One record that several processes share under a name, with the two events by which they take turns on it.
template <typename Record>
class SharedMemory
{
public:
    explicit SharedMemory (std::string blockName) : name (std::move (blockName)) {}

    /// Makes the record, all zeros, and its events. They go again with `close` or with this object.
    bool create()
    {
        return keepIf (block.create (name, sizeof (Record)) && request.create (requestName())
                       && reply.create (replyName()));
    }

    /// Joins the process that called `create`.
    bool open()
    {
        return keepIf (block.open (name, sizeof (Record)) && request.open (requestName()) && reply.open (replyName()));
    }

    void close()
    {
        block.close();
        request.close();
        reply.close();
    }

    /// Once everybody has joined, the names can go. Then nothing is left behind, whoever is killed and however.
    void removeNames() const
    {
        platform::SharedBlock::remove (name);
        Event::remove (requestName());
        Event::remove (replyName());
    }

    /// Null until `create` or `open` has worked.
    Record* getState() const { return static_cast<Record*> (block.getAddress()); }

    const std::string name;
    Event request; ///< The plug-in has put work into the record.
    Event reply;   ///< The other process has done it.

private:
    std::string requestName() const { return name + "-request"; }
    std::string replyName() const { return name + "-reply"; }

    bool keepIf (bool isComplete)
    {
        if (! isComplete)
            close();

        return isComplete;
    }

    platform::SharedBlock block;
};

} // namespace ateliq::Debug
