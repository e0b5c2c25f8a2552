// A project's "Background", which may come with somebody else's project, through to the picture in its editor.

#include "fuzz/Target.h"
#include "support/Pixels.h"
#include "support/Wait.h"
#include "toolchain/Background.h"
#include "workbench/editor/Editor.h"

namespace ateliq::fuzz
{
namespace
{

std::string pictureAs (juce::ImageFileFormat&& format)
{
    juce::Image picture (juce::Image::ARGB, 8, 6, true);
    picture.clear ({ 1, 1, 4, 3 }, juce::Colours::orange);

    juce::MemoryOutputStream file;
    format.writeImageToStream (picture, file);
    return { static_cast<const char*> (file.getData()), file.getDataSize() };
}

class Backgrounds final : public Target
{
public:
    Backgrounds() { editor.setSize (60, 30); }

private:
    std::vector<std::string> makeSeeds() override
    {
        using namespace std::string_literals;
        const auto png = pictureAs (juce::PNGImageFormat());

        return { png, pictureAs (juce::JPEGImageFormat()),
                 "GIF89a\1\0\1\0\x80\0\0\0\0\0\xff\xff\xff,\0\0\0\0\1\0\1\0\0\2\2D\1\0;"s,
                 Code::encodeBackground ({ png.data(), png.size() }).toStdString() };
    }

    /// Bytes that begin as the text does are the text. Any others are a file that is dropped on the window.
    void run (std::string_view bytes) override
    {
        auto text = Code::decode (bytes, Code::encodingOf (bytes));

        if (! Code::isBackground (text))
        {
            juce::MemoryBlock file;
            file.append (bytes.data(), bytes.size());
            text = Code::encodeBackground (file);

            const auto back = Code::decodeBackground (text);
            require (std::equal (back.begin(), back.end(), bytes.begin(), bytes.end()),
                     "a file comes back as it went in");
        }

        project.background.document.loadText (text, true);
        editor.updatePicture();

        if (editor.isShowingPicture())
            test::picture (editor);

        test::deliverMessages();
    }

    Code::Project project { IPlugin::Type::effect };
    Code::Editor editor { project.background, project, nullptr };
};

} // namespace

std::unique_ptr<Target> makeTarget()
{
    return std::make_unique<Backgrounds>();
}

} // namespace ateliq::fuzz
