#pragma once

#include "workbench/help/Help.h"

namespace ateliq::Code
{

/// The page that greets a new user in place of the controls, while no mini plugin is loaded.
class Start final : public juce::Component
{
public:
    /// A click on a link calls `revealHelp`, which opens the code panel and its help view, and then turns to `help`.
    Start (Help& help, std::function<void()> revealHelp);

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    enum Tab { build, examples, learn, support };

    void paintTab (juce::Graphics&, juce::Rectangle<float> area, Tab) const;
    void followLinkAt (juce::Point<float>);

    Help& help;
    std::function<void()> revealHelp;
    juce::Image image;
    Tab selected = build;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Start)
};

} // namespace ateliq::Code
