#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ateliq::Debug
{

/// The first byte of a record in a `Memory`, which tells what follows it.
namespace Tag
{
inline constexpr char byte = 'b';       ///< 1 byte
inline constexpr char integer = 'i';    ///< 4 bytes
inline constexpr char single = 'f';     ///< 4 bytes
inline constexpr char real = 'd';       ///< 8 bytes
inline constexpr char childCount = 'C'; ///< 4 bytes
inline constexpr char scope = '@';      ///< 1 byte
inline constexpr char text = 'S';       ///< A length byte and that many bytes, as after "A", "F", "P", "T" and "V".
} // namespace Tag

/// Reads the records of a `Memory` in order. Whatever the bytes are, it never reads past the last one in use.
class MemoryIterator
{
public:
    explicit MemoryIterator (std::span<const char> records);

    bool isAtEnd() const { return position >= end; }

    /// The tag of the next record, or 0 at the end.
    char peek() const { return isAtEnd() ? '\0' : *position; }

    /// Reads a text record and returns its length plus one. Anything else gives 0 and leaves `text` as it was.
    int get (std::string& text);

    /// Reads a numeric record that has this tag. One that is cut off gives nothing, and only its tag is passed.
    template <typename Number>
    std::optional<Number> get (char tag)
    {
        if (peek() != tag || end - ++position < static_cast<std::ptrdiff_t> (sizeof (Number)))
            return {};

        Number value;
        std::memcpy (&value, position, sizeof value);
        position += sizeof value;
        ++index;
        return value;
    }

    /// Moves past one record. False, without moving, at the end or at a tag that it does not know.
    bool skip();

    const char* begin;
    std::uint32_t index = 0; ///< How many records have been read.
    const char* position;
    const char* end;
};

/// A log of tagged records in N bytes, which one process writes and another reads. All zeros is an empty log.
template <std::size_t N>
struct Memory
{
    using Iterator = MemoryIterator;

    static constexpr std::size_t maxLength = 255;

    /// Appends a record with a length byte, cut to `maxLength`. A record that does not fit is dropped.
    Memory& add (char tag, const void* bytes, std::size_t size)
    {
        const auto length = std::min (size, maxLength);
        const char header[] = { tag, static_cast<char> (length) };
        return append (header, bytes, length);
    }

    Memory& add (std::string_view text) { return add (Tag::text, text.data(), text.size()); }

    /// Appends a numeric record, which has no length byte.
    template <typename Number>
    Memory& addNumber (char tag, Number value)
    {
        return append ({ &tag, 1 }, &value, sizeof value);
    }

    Iterator read() const { return Iterator ({ data, size() }); }

    /// The bytes in use. The other process may have written anything into `used`.
    std::size_t size() const { return std::min<std::uint64_t> (std::uint64_t { used }, N); }

    void clear()
    {
        std::fill_n (data, size(), '\0');
        used = 0;
        count = 0;
    }

    char data[N];
    std::uint64_t used;
    std::uint32_t count;
    std::uint32_t reserved;

private:
    Memory& append (std::span<const char> header, const void* bytes, std::size_t length)
    {
        const auto start = size();
        const auto next = start + header.size() + length;

        // The last byte stays free, so that a zero always follows the records.
        if (next < N)
        {
            std::copy_n (static_cast<const char*> (bytes), length,
                         std::copy (header.begin(), header.end(), data + start));
            used = next;
            ++count;
        }

        return *this;
    }
};

} // namespace ateliq::Debug
