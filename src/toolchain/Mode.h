#pragma once

namespace ateliq::Code
{

/// The language of a project: C++ in a ".cpp" and a ".h", or the Brumo dialect in a ".k".
enum class Mode { cpp = 0, brumo = 1 };

constexpr Mode otherThan (Mode language)
{
    return language == Mode::cpp ? Mode::brumo : Mode::cpp;
}

/// What kind of build is wanted, or loaded.
struct BuildMode
{
    Mode language = Mode::brumo;
    bool debug = false;

    bool operator== (const BuildMode&) const = default;
};

} // namespace ateliq::Code
