#include "stress/Footprint.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "support/Processes.h"
#include "support/Wait.h"

#include <juce_graphics/juce_graphics.h>

#include <fstream>
#include <iostream>
#include <regex>

#include <malloc.h>

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#include <sanitizer/allocator_interface.h>
#define ATELIQ_HEAP_IS_THE_SANITIZERS
#endif

namespace ateliq::test
{
namespace
{

namespace fs = std::filesystem;

size_t heapBytesInUse()
{
#ifdef ATELIQ_HEAP_IS_THE_SANITIZERS
    return __sanitizer_get_current_allocated_bytes();
#else
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

/// JUCE keeps the layouts of the last texts that it has drawn, a megabyte for each way of drawing. Only once those
/// caches are full does a knob that shows ever new numbers stop looking like a leak.
void fillTextCaches()
{
    constexpr auto cacheSize = 128;

    const juce::Image image (juce::Image::RGB, 8, 8, true);
    juce::Graphics g (image);

    for (auto number = 0; number < cacheSize; ++number)
    {
        const juce::String text (number);
        g.drawSingleLineText (text, 0, 8);
        g.drawMultiLineText (text, 0, 8, 8);
        g.drawText (text, image.getBounds(), juce::Justification::left);
        g.drawFittedText (text, image.getBounds(), juce::Justification::left, 1);
    }
}

std::string firstLineOf (const fs::path& file)
{
    std::string line;
    std::getline (std::ifstream (file), line);
    return line;
}

/// Pipes, sockets and private copies of libraries have another number each time.
std::string withoutSerialNumber (const std::string& name)
{
    static const std::regex serialNumber (R"(:\[\d+\]|\.loading-\w+|/proc/\d+)");
    return std::regex_replace (name, serialNumber, "");
}

std::multiset<std::string> listHoldings()
{
    std::multiset<std::string> holdings;
    std::error_code hasGone;

    for (const auto& descriptor : fs::directory_iterator ("/proc/self/fd"))
        holdings.insert ("descriptor " + withoutSerialNumber (fs::read_symlink (descriptor, hasGone)));

    for (const auto& thread : fs::directory_iterator ("/proc/self/task"))
        holdings.insert ("thread " + firstLineOf (thread.path() / "comm"));

    // Mappings without a name are the allocator's, and are counted as heap.
    std::ifstream maps ("/proc/self/maps");

    for (std::string line; std::getline (maps, line);)
        if (const auto name = line.find ('/'); name != std::string::npos)
            holdings.insert ("mapping " + withoutSerialNumber (line.substr (name)));

    for (const auto id : findProcesses())
        holdings.insert ("process " + firstLineOf ("/proc/" + std::to_string (id) + "/comm"));

    for (const auto& folder : { platform::toPath (platform::projectsFolder()), fs::temp_directory_path() })
        for (const auto& file : fs::recursive_directory_iterator (folder))
            holdings.insert ("file " + file.path().string());

    return holdings;
}

} // namespace

Footprint Footprint::measure()
{
    deliverMessages();
    fillTextCaches();
    return { heapBytesInUse(), listHoldings() };
}

testing::AssertionResult hasNotGrownSince (const Footprint& before)
{
    // Less than one mini plugin, for JUCE's glyphs and for the exit handlers that AddressSanitizer adds to a load.
    constexpr std::ptrdiff_t heapAllowance = 500'000;

    std::vector<std::string> added;
    std::ptrdiff_t heapGrowth = 0;

    const auto isBack = [&]
    {
        const auto now = Footprint::measure();

        added.clear();
        std::set_difference (now.holdings.begin(), now.holdings.end(), before.holdings.begin(), before.holdings.end(),
                             std::back_inserter (added));
        heapGrowth = static_cast<std::ptrdiff_t> (now.heapBytes - before.heapBytes);
        return added.empty() && heapGrowth <= heapAllowance;
    };

    auto result = testing::AssertionResult (waitUntil (isBack, std::chrono::seconds (20)));
    std::cout << "The heap has grown by " << heapGrowth << " bytes.\n";
    return result << "the heap has grown by " << heapGrowth << " bytes; new are " << testing::PrintToString (added);
}

} // namespace ateliq::test
