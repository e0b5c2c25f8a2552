#pragma once

#include <cstddef>
#include <string>

namespace ateliq::platform
{

/// Memory that several processes of one user map under a name. Whoever created the name removes it on closing.
class SharedBlock
{
public:
    SharedBlock() = default;
    ~SharedBlock() { close(); }

    SharedBlock (const SharedBlock&) = delete;
    SharedBlock& operator= (const SharedBlock&) = delete;

    /// A name that starts with the prefix and that nobody else uses or can guess.
    static std::string makePrivateName (const std::string& prefix);

    /// Makes a new block of zeros that only this user can open. Fails when the name is taken.
    bool create (const std::string& name, std::size_t size);

    /// Maps a block that another process has made. Fails unless it has exactly this size.
    bool open (const std::string& name, std::size_t size);

    void close();

    /// Takes the name away. Those who have the block mapped keep it.
    static void remove (const std::string& name);

    /// Null while there is no block.
    void* getAddress() const { return address; }

private:
    bool map (int descriptor, std::size_t size);

    void* address = nullptr;
    std::size_t mappedSize = 0;
    std::string ownedName;
};

} // namespace ateliq::platform
