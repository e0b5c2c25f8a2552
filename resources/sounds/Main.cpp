// Synthesises every sound and piece that the plug-in ships. The same sources always give the same bytes.

#include "Formats.h"
#include "Pieces.h"
#include "Recipes.h"
#include "Voices.h"
#include "engine/TestSounds.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>

namespace
{

void write (const std::filesystem::path& file, const std::string& bytes)
{
    // The flush comes before the test, so that a failure to write out buffered bytes is noticed
    // too. Binary mode keeps bytes that look like line ends unchanged. The folder has to exist
    // already.
    if (! (std::ofstream (file, std::ios::binary) << bytes << std::flush))
        throw std::runtime_error ("Cannot write " + file.string());
}

void makeAll (const std::filesystem::path& folder, const std::filesystem::path& rendering)
{
    using namespace sounds;
    namespace names = ateliq::TestSounds;

    // This one takes as long as all the others together.
    auto rendered = std::async (std::launch::async, [] { return wavFile (recording (song (names::renderedPiece))); });

    for (const auto* name : names::sounds)
        write (folder / name, wavFile (testSound (name)));

    for (const auto* name : names::voices)
        write (folder / name, wavFile (voice (name)));

    // The index picks both the file name and the music, so the names must stand in the order that
    // `song` uses.
    for (size_t piece = 0; piece < names::pieces.size(); ++piece)
        write (folder / names::pieces[piece], midiFile (song (piece)));

    // `get` waits for the other thread and rethrows whatever it threw, so a failed rendering
    // reaches `main` as well.
    write (rendering, rendered.get());
}

} // namespace

int main (int argc, char** argv)
{
    try
    {
        if (argc != 3)
            throw std::invalid_argument ("Usage: make_sounds <resources folder> <WAV file for the rendered piece>");

        makeAll (argv[1], argv[2]);
        return 0;
    }
    catch (const std::exception& error)
    {
        // Any failure ends the run with 1, so that a calling build can stop.
        std::cerr << error.what() << '\n';
        return 1;
    }
}
