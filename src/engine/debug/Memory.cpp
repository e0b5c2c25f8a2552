/*
 * Steps through tagged records by checking each size against the bytes left, so a text or skipped
 * record that is cut off moves `position` to `end` and no further.
 */
#include "engine/debug/Memory.h"

namespace ateliq::Debug
{

MemoryIterator::MemoryIterator (std::span<const char> records)
    : begin (records.data()),
      position (begin),
      end (begin + records.size())
{
}

int MemoryIterator::get (std::string& text)
{
    if (peek() != Tag::text)
        return 0;

    if (++position == end)
        return 0;

    // Where char is signed, a length byte of 200 would otherwise become -56 and pass the check
    // below.
    const int length = static_cast<unsigned char> (*position++);

    if (length > end - position)
    {
        position = end;
        return 0;
    }

    text.assign (position, static_cast<std::size_t> (length));
    position += length;
    ++index;
    // The extra one tells an empty text, which gives 1, from a failure.
    return length + 1;
}

bool MemoryIterator::skip()
{
    const auto left = end - position;
    std::ptrdiff_t size = 0;

    switch (peek())
    {
        case Tag::scope:
        case Tag::byte: size = 2; break;

        case Tag::childCount:
        case Tag::integer:
        case Tag::single: size = 5; break;

        case Tag::real: size = 9; break;

        case Tag::text:
        case 'A':
        case 'F':
        case 'P':
        case 'T':
        // With a length byte of 3 the size is 5; a lone tag has no length byte to read.
        case 'V': size = 2 + (left > 1 ? static_cast<unsigned char> (position[1]) : 0); break;

        default: return false;
    }

    position += std::min (size, left);
    return true;
}

} // namespace ateliq::Debug
