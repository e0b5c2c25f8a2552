#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ateliq::fuzz
{

/// Something that reads bytes from outside. It lives for the whole run, in a scratch `HOME` and without a display.
class Target
{
public:
    virtual ~Target() = default;

    /// A few good inputs, for libFuzzer to start from.
    virtual std::vector<std::string> makeSeeds() = 0;

    virtual void run (std::string_view bytes) = 0;
};

/// Each fuzzer defines this.
std::unique_ptr<Target> makeTarget();

/// Makes the input a finding unless the promise is kept.
inline void require (bool isKept, const char* promise)
{
    if (isKept)
        return;

    std::fprintf (stderr, "Broken promise: %s\n", promise);
    std::abort();
}

} // namespace ateliq::fuzz
