/*
 * Paints a welcome picture with a tabbed panel on top, and answers clicks on the tabs and on the
 * links in their text. A click first picks a tab and is then tried against the links of the tab
 * now selected. `selected` is the state that both sides share: painting reads it for the colours
 * and the text, the mouse code to decide which links count. The links' areas are kept apart from
 * the text they belong to, so a change to the wording or its position needs a matching change
 * there.
 */
#include "window/Start.h"

#include "window/Pictures.h"

#include <array>

namespace ateliq::Code
{
namespace
{

const juce::Colour accent { 0xff025e80 };
const juce::Colour panelColour { 0xff333333 };
// In the page's own coordinates, like the tabs. Its top, 109, is where the tabs end (89 + 20), and
// its right edge, 360, is also that of the last tab (270 + 90).
const juce::Rectangle<float> panelArea { 20, 109, 340, 106 };

/// The picture, and the links with it, leave this much of the page's height free.
constexpr int bottomMargin = 8;

constexpr auto coursePage = "https://ocw.mit.edu/courses/res-6-008-digital-signal-processing-spring-2011/";

struct TabButton
{
    const char* label;
    float x, width;

    juce::Rectangle<float> area() const { return { x, 89, width, 20 }; }
};

// In the order of `Tab`, because an index into this array is compared with `selected` and cast to
// a `Tab`.
constexpr std::array<TabButton, 4> tabButtons {
    { { "BUILD", 20, 70 }, { "EXAMPLES", 95, 95 }, { "LEARN", 195, 70 }, { "SUPPORT", 270, 90 } }
};

/// A piece of text in one style.
struct Run
{
    const char* text;
    int style = juce::Font::plain;
    juce::Colour colour = juce::Colours::black;
    bool inDefaultFont = false;
};

constexpr int bold = juce::Font::bold;

Run unstyled (const char* text)
{
    return { .text = text, .inDefaultFont = true };
}

void drawRuns (juce::Graphics& g, juce::Rectangle<float> box, float fontHeight, std::initializer_list<Run> runs)
{
    juce::AttributedString text;

    // The texts hold characters beyond ASCII, such as the "»" marks, hence `fromUTF8`. A run in
    // the default font ignores both `fontHeight` and its own style, but keeps its colour.
    for (const auto& run : runs)
        text.append (juce::String::fromUTF8 (run.text),
                     run.inDefaultFont ? juce::Font() : juce::Font (fontHeight, run.style), run.colour);

    text.draw (g, box);
}

void drawSteps (juce::Graphics& g, juce::Rectangle<float> area, std::initializer_list<Run> second,
                std::initializer_list<Run> third)
{
    // `translated` moves the box without shrinking it, so it reaches past the panel's right and
    // bottom edges. Nothing here clips or wraps the text at the frame: each step has to be short
    // enough to fit.
    drawRuns (g, area.translated (20, 20), 16, { { "1. Expand the plugin UI to reveal the ateliq." } });
    drawRuns (g, area.translated (20, 45), 16, second);
    drawRuns (g, area.translated (20, 70), 16, third);
}

void fillWithRoundBottom (juce::Graphics& g, juce::Rectangle<float> area, float corner)
{
    g.fillRoundedRectangle (area, corner);
    // Covers the rounded corners of the upper half, so that the panel meets the tabs with a
    // straight edge.
    g.fillRect (area.withHeight (area.getHeight() / 2));
}

} // namespace

Start::Start (Help& helpView, std::function<void()> reveal)
    : help (helpView),
      revealHelp (std::move (reveal)),
      image (Pictures::startPage())
{
    // The picture and the links scale with this size, but the tabs and the panel are at fixed
    // coordinates. Another size would move them apart.
    setBounds (10, 7, 380, 237);
}

void Start::paint (juce::Graphics& g)
{
    g.drawImage (image, getLocalBounds().withTrimmedBottom (bottomMargin).toFloat());

    g.setColour (panelColour);
    fillWithRoundBottom (g, panelArea, 10);
    g.setColour (juce::Colours::white);
    fillWithRoundBottom (g, panelArea.reduced (3), 8);

    for (size_t index = 0; index < tabButtons.size(); ++index)
    {
        const auto area = tabButtons[index].area();

        g.setColour (index == selected ? accent : juce::Colours::darkgrey);
        g.fillRoundedRectangle (area, 5);
        // Squares the lower corners, where the tab stands on the panel.
        g.fillRect (area.withTrimmedTop (10));

        g.setColour (index == selected ? juce::Colours::white : juce::Colours::black);
        g.setFont (juce::Font (14, bold));
        g.drawText (tabButtons[index].label, area, juce::Justification::centred, true);
    }

    paintTab (g, panelArea, selected);
}

void Start::paintTab (juce::Graphics& g, juce::Rectangle<float> area, Tab tab) const
{
    // `Run` holds a plain C string, so what `data()` points to has to end in a null character.
    constexpr std::string_view contact = ATELIQ_CONTACT_ADDRESS;

    switch (tab)
    {
        case build:
            drawSteps (g, area, { { "2. Select " }, { "Edit C++", bold }, { " to open the code editor." } },
                       { { "3. Hit " }, { "Build", bold }, { " to build and run the plugin!" } });
            break;

        case examples:
            drawSteps (g, area, { { "2. Select the " }, { "Settings", bold }, { " tab." } },
                       { { "3. Choose an example from the " }, { "Project", bold }, { " list." } });
            break;

        case learn:
            drawRuns (g, area.translated (15, 7), 13,
                      { { "In development:\n", bold, accent },
                        { "» Integrated " },
                        { "tutorials", bold },
                        { " on synthesis and effects DSP.\n" },
                        unstyled ("» "),
                        { "dspguide.com", bold },
                        { ": a DSP reference library.\n" },
                        unstyled ("» Courses at "),
                        { "MIT OpenCourseWare", bold },
                        unstyled (", free of charge:\n"),
                        unstyled ("      Signals and Systems\n"),
                        unstyled ("      Digital Signal Processing\n"),
                        { "      See " },
                        { "https://ocw.mit.edu", juce::Font::plain, accent },
                        { " for details" } });
            break;

        case support:
            drawRuns (
                g, area.translated (15, 7), 13,
                { { "You can support the project in many ways:\n\n", bold, accent },
                  { "technically, socially, literarally, conspicuously,\nfinancially... or simply emotionally!\n\n",
                    bold },
                  { "See the FAQ in the Help documentation or contact us at\n" },
                  { contact.empty() ? "our issue tracker" : contact.data(), bold },
                  { " - or use the " },
                  { "Help > Feedback", bold, accent },
                  { " form." } });
            break;
    }
}

void Start::mouseDown (const juce::MouseEvent& event)
{
    for (size_t index = 0; index < tabButtons.size(); ++index)
    {
        if (tabButtons[index].area().contains (event.position))
        {
            selected = static_cast<Tab> (index);
            repaint();
        }
    }

    // Comes after the loop, so that it sees the tab just chosen. Such a click cannot also hit a
    // link, as the tabs end at 109 and the highest link starts at about 172.
    followLinkAt (event.position);
}

void Start::followLinkAt (juce::Point<float> position)
{
    struct Link
    {
        Tab tab;
        juce::Rectangle<float> proportion;
        const char* address;
        bool isOutside;
    };

    // Proportions of the picture's area, 380 by 229. The first link thus covers x from 68 to 277
    // and y from 195 to 218. Links of one tab must not overlap, because the loop below goes on
    // after a hit and would follow both.
    static const std::array<Link, 3> links { { { learn, { 0.18f, 0.85f, 0.55f, 0.1f }, coursePage, true },
                                               { support, { 0.18f, 0.75f, 0.1f, 0.1f }, "faq.html", false },
                                               { support, { 0.55f, 0.85f, 0.4f, 0.1f }, "feedback.html", false } } };

    const auto page = getLocalBounds().withTrimmedBottom (bottomMargin).toFloat();

    for (const auto& link : links)
    {
        if (link.tab != selected || ! page.getProportion (link.proportion).contains (position))
            continue;

        revealHelp();

        if (link.isOutside)
            help.open (link.address);
        else
            help.navigate (link.address);
    }
}

} // namespace ateliq::Code
