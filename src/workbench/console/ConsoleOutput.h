#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>

namespace ateliq::Code
{

/// The console's text: lines coloured by what they say, wrapped at words, and scrolled to follow the end for as long
/// as the user stays there.
///
/// Unlike a `juce::TextEditor`, it lays out only what is new and paints only what is in view, so that it is no slower
/// when full. Then the oldest lines go.
class ConsoleOutput : public juce::Viewport
{
public:
    struct Line
    {
        juce::String text; ///< Without its break.
        juce::Colour colour;
        juce::StringArray rows; ///< The text as it is wrapped.
    };

    /// The most characters that are kept, counting one for each line break.
    static constexpr int maxLength = 200'000;

    ConsoleOutput();

    /// Appends text, to the last line if that has had no break yet.
    void add (const juce::String&);

    /// Appends a line of its own.
    void addLine (const juce::String&);

    void clear();

    bool isEmpty() const { return lines.empty(); }
    const std::deque<Line>& getLines() const { return lines; }
    juce::String getText() const;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    struct Page : juce::Component
    {
        explicit Page (const ConsoleOutput& ownerToUse) : owner (ownerToUse) {}
        void paint (juce::Graphics&) override;

        const ConsoleOutput& owner;
    };

    void append (const juce::String& piece);
    void count (const Line&, int sign);
    bool isAtEnd() const;
    void fitPage (bool showEnd, int otherwiseY);

    const juce::Font font;
    const int rowHeight;
    Page page { *this };
    std::deque<Line> lines;
    bool lastLineIsOpen = false;
    int length = 0, numRows = 0, numColumns;
};

} // namespace ateliq::Code
