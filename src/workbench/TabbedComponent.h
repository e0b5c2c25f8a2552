#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq
{

/// JUCE's tabbed component, with the split into tab strip and content area open to derived classes.
class TabbedComponent : public juce::TabbedComponent
{
public:
    using juce::TabbedComponent::TabbedComponent;

    /// Takes the strip for the tab buttons off `content` and returns it. The outline loses its side next to the strip.
    virtual juce::Rectangle<int> getTabArea (juce::Rectangle<int>& content, juce::BorderSize<int>& outline,
                                             juce::TabbedButtonBar::Orientation);

    /// The index of the first tab with exactly that name, or -1.
    int indexOfTab (const juce::String& name) const;

    /// These hide the base's setters, whose values it keeps to itself.
    void setOutline (int thickness);
    void setIndent (int thickness);

    void paint (juce::Graphics&) override;
    void resized() override;

protected:
    struct Areas
    {
        juce::Rectangle<int> strip, content;
        juce::BorderSize<int> outline;
    };

    /// The local bounds, as `getTabArea` splits them.
    Areas getAreas();

    bool hasOutline() const { return outlineWidth > 0; }

private:
    int outlineWidth = 1, indent = 0;
};

/// Tabs at the top of a panel with rounded bottom corners, whose contents can leave room for a logo below them.
class TabbedComponent_ : public TabbedComponent
{
public:
    TabbedComponent_();

    /// Where the contents end and the logo's strip begins. With 0 they reach to the bottom, and no logo is drawn.
    void setContentBottom (int y);

    void setLogo (const juce::Image&);

    /// Told of the new tab's index and name.
    std::function<void (int, const juce::String&)> onTabChange;

    void paint (juce::Graphics&) override;
    juce::Rectangle<int> getTabArea (juce::Rectangle<int>& content, juce::BorderSize<int>& outline,
                                     juce::TabbedButtonBar::Orientation) override;
    void currentTabChanged (int newIndex, const juce::String& newName) override;

private:
    juce::Image logo;
    int contentBottom = 0;
};

} // namespace ateliq
