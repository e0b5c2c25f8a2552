/*
 * Builds tiny pictures in memory and passes them to decodePictureFile, first whole and then
 * damaged. The helpers encode the same two pixels as PNG or JPEG, or return a fixed GIF, so
 * nothing is read from disk. One test compares colours and alpha, the other wants every call to
 * return and an oversized picture to come back null.
 */
#include "workbench/editor/PictureFile.h"

#include <gtest/gtest.h>

namespace ateliq::Code
{
namespace
{

const juce::Colour orange (0xffff8000);

/// Two pixels side by side: an orange one, and one that is half transparent where the format allows it.
juce::MemoryBlock fileIn (juce::ImageFileFormat&& format)
{
    juce::Image picture (juce::Image::ARGB, 2, 1, true);
    picture.setPixelAt (0, 0, orange);
    picture.setPixelAt (1, 0, format.usesFileExtension (juce::File ("/a.png")) ? orange.withAlpha (0.5f) : orange);

    juce::MemoryOutputStream file;
    format.writeImageToStream (picture, file);
    return file.getMemoryBlock();
}

/// The same, with the second pixel wholly transparent.
juce::MemoryBlock gifFile()
{
    juce::MemoryBlock file;
    file.loadFromHexString ("474946383961 0200 0100 800000 ff8000 0000ff 21f9040100000100 2c 00000000 0200 0100 00"
                            "02 02 440a 00 3b");
    return file;
}

TEST (PictureFile, EachFormatKeepsItsColoursAndItsTransparency)
{
    const std::pair<juce::MemoryBlock, int> cases[] { { fileIn (juce::PNGImageFormat()), 128 },
                                                      { fileIn (juce::JPEGImageFormat()), 255 },
                                                      { gifFile(), 0 } };

    for (const auto& [file, alpha] : cases)
    {
        const auto picture = decodePictureFile (file);
        ASSERT_EQ (picture.getBounds(), juce::Rectangle (2, 1));

        const auto first = picture.getPixelAt (0, 0), second = picture.getPixelAt (1, 0);
        EXPECT_NEAR (first.getRed(), orange.getRed(), 4);
        EXPECT_NEAR (first.getGreen(), orange.getGreen(), 4);
        EXPECT_NEAR (first.getBlue(), orange.getBlue(), 4);
        EXPECT_NEAR (second.getAlpha(), alpha, 1);
        // A pixel with alpha 0 keeps no colour to compare, so green is expected to be 0 there.
        EXPECT_NEAR (second.getGreen(), alpha > 0 ? orange.getGreen() : 0, 4);
    }
}

TEST (PictureFile, NoDamageCrashesAndNoSizeIsTakenOnTrust)
{
    for (const auto& file : { fileIn (juce::PNGImageFormat()), fileIn (juce::JPEGImageFormat()), gifFile() })
    {
        // Position 0 is left out: the first byte stays intact, and the shortest cut file is one
        // byte long. No result is checked, since it is enough that each call returns.
        for (size_t position = 1; position < file.getSize(); ++position)
        {
            auto damaged = file;
            damaged[position] = '\xf0';

            decodePictureFile (damaged);
            decodePictureFile ({ file.getData(), position });
        }
    }

    auto huge = fileIn (juce::JPEGImageFormat());
    const auto frameHeader = std::string_view (huge.begin(), huge.getSize()).find ("\xff\xc0");
    // In a JPEG frame header the height's high byte is 5 bytes after the marker's start, and the
    // width's is 7. Height 1 and width 2 thus become 0xf001 and 0xf002, or 61441 by 61442 pixels.
    huge[frameHeader + 5] = huge[frameHeader + 7] = '\xf0';
    EXPECT_TRUE (decodePictureFile (huge).isNull());
}

} // namespace
} // namespace ateliq::Code
