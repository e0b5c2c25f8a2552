/*
 * Pins down the byte format of the debug log, from writing entries to reading them back one by
 * one. Memory appends tagged entries to a fixed array, and MemoryIterator walks over them without
 * trusting that they are complete.
 */
#include "engine/debug/Memory.h"

#include <gmock/gmock.h>

namespace ateliq::Debug
{
namespace
{

using namespace std::string_view_literals;

TEST (DebugMemory, GivesBackWhatWasWritten)
{
    Memory<16384> log {};
    log.addNumber (Tag::byte, std::uint8_t { 200 }).addNumber (Tag::integer, -7).addNumber (Tag::single, 0.1f);
    log.addNumber (Tag::real, 1e-300).add ("").add (std::string (300, 'x'));
    // The numbers take a tag each and 1, 4, 4 and 8 bytes, which makes 21. A string takes a tag, a
    // length byte and its text, which is cut to the 255 that the byte can tell.
    EXPECT_EQ (log.used, 21u + 2 + 2 + 255);
    EXPECT_EQ (log.count, 6u);

    auto reader = log.read();
    std::string text = "old";
    // Asking for the wrong type does not move the reader, so the byte can still be read.
    EXPECT_EQ (reader.get (text), 0);
    EXPECT_EQ (reader.get<int> (Tag::integer), std::nullopt);
    EXPECT_EQ (reader.get<std::uint8_t> (Tag::byte), 200);
    EXPECT_EQ (reader.get<int> (Tag::integer), -7);
    EXPECT_EQ (reader.get<float> (Tag::single), 0.1f);
    EXPECT_EQ (reader.get<double> (Tag::real), 1e-300);
    // The result is the length plus one, since 0 means that no string was read.
    EXPECT_EQ (reader.get (text), 1);
    EXPECT_EQ (text, "");
    EXPECT_EQ (reader.get (text), 256);
    EXPECT_EQ (text, std::string (255, 'x'));
    EXPECT_TRUE (reader.isAtEnd());
    EXPECT_EQ (reader.index, 6u);
}

TEST (DebugMemory, KeepsItsLastByteFreeAndDistrustsItsOwnSize)
{
    Memory<8> log {};
    // Two bytes and six characters would fill all 8.
    log.add ("123456");
    EXPECT_EQ (log.count, 0u);
    log.add ("12345");
    EXPECT_EQ (log.used, 7u);

    // With such a size, adding must be refused and reading must stop at the end of the array.
    log.used = ~std::uint64_t { 0 };
    log.add ("1");
    EXPECT_EQ (log.count, 1u);
    EXPECT_EQ (log.read().end, log.data + 8);

    log.clear();
    EXPECT_THAT (log.data, testing::Each (0));
}

TEST (DebugMemory, NeverReadsPastTheEnd)
{
    // Each entry goes with the bytes that skip() moves over. A string that claims 7 characters but
    // has 2 ends after 4 bytes, and an unknown tag moves nothing.
    const std::pair<std::string_view, int> steps[] = { { "A\3abcS", 5 },    { "@xS", 2 },   { "C1234S", 5 },
                                                       { "d123456789", 9 }, { "S\7ab", 4 }, { "V", 1 },
                                                       { "i12", 3 },        { "?abc", 0 } };

    for (const auto& [bytes, length] : steps)
    {
        MemoryIterator reader (bytes);
        EXPECT_EQ (reader.skip(), length != 0) << bytes;
        EXPECT_EQ (reader.position - reader.begin, length) << bytes;
    }

    MemoryIterator number ("i12"sv);
    EXPECT_EQ (number.get<int> (Tag::integer), std::nullopt);
    // The tag matched and was passed before the number turned out too short.
    EXPECT_EQ (number.position - number.begin, 1);

    for (const auto bytes : { ""sv, "S"sv, "S\7ab"sv })
    {
        std::string text = "old";
        EXPECT_EQ (MemoryIterator (bytes).get (text), 0);
        EXPECT_EQ (text, "old");
    }
}

} // namespace
} // namespace ateliq::Debug
