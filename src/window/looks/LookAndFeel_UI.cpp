/*
 * Paints buttons, menus, labels, bars and knobs as flat shapes when JUCE asks for them. The
 * colours are looked up in the component at each call, and then changed in brightness or opacity
 * to show hovering, pressing, switching off or disabling. Nothing is kept between calls, so a
 * change of state shows at the next repaint. Frames are made by filling a shape in one colour and
 * a slightly smaller one over it.
 */
#include "window/looks/LookAndFeel_UI.h"

#include "window/looks/MenuArrows.h"

#include <algorithm>

namespace ateliq
{
namespace
{

constexpr float corner = 3.0f;
constexpr float largestRoundKnobRadius = 12.0f;
const juce::Colour disabledGrey { 0x80808080 };

/// Also true over a child, such as a slider's text box, for which JUCE does not tell the component itself.
bool isUnderPointer (const juce::Component& component)
{
    // The test is one of bounds on the screen, so it holds whatever lies on top. Asking isShowing
    // first rules out a component on a hidden page.
    return component.isShowing() && component.getScreenBounds().contains (juce::Desktop::getMousePosition());
}

float hoverAlpha (bool hovered)
{
    return hovered ? 1.0f : 0.8f;
}

// A button that does not toggle is never off, and so keeps its full colour.
bool isSwitchedOff (const juce::Button& button)
{
    return button.getClickingTogglesState() && ! button.getToggleState();
}

juce::Font twoLower (const juce::Font& font)
{
    return font.withHeight (font.getHeight() - 2.0f);
}

/// What the two shapes of knob have in common.
struct Knob
{
    juce::Rectangle<float> square;
    // In radians, clockwise from the top as JUCE counts them. The middle one belongs to the
    // current value and lies between the other two.
    float startAngle, angle, endAngle;
    // A reference, so a Knob must not outlive the draw call that makes it.
    const juce::Slider& slider;

    juce::Colour shade() const { return slider.findColour (juce::Slider::trackColourId).withBrightness (0.5f); }
    juce::Colour orGrey (juce::Colour colour) const { return slider.isEnabled() ? colour : disabledGrey; }

    // The alpha replaces the colour's own instead of scaling it. Dragging counts as hovering, so
    // the knob stays lit when the pointer leaves it during a drag.
    juce::Colour lit (int colourId) const
    {
        return orGrey (slider.findColour (colourId).withAlpha (hoverAlpha (slider.isMouseOverOrDragging())));
    }
};

void drawArcKnob (juce::Graphics& g, const Knob& knob)
{
    // The hole's share of the diameter, which leaves a ring as thick as a fifth of the knob's
    // width.
    constexpr auto hole = 0.6f;

    juce::Path range, value;
    range.addPieSegment (knob.square, knob.startAngle, knob.endAngle, hole);
    value.addPieSegment (knob.square, knob.startAngle, knob.angle, hole);

    // The whole range is filled first, the part up to the value covers it, and the outline goes on
    // last so that neither hides it.
    g.setColour (knob.orGrey (knob.shade()));
    g.fillPath (range);
    g.setColour (knob.lit (juce::Slider::trackColourId));
    g.fillPath (value);
    g.setColour (knob.shade());
    g.strokePath (range, juce::PathStrokeType (1.0f));
}

void drawRoundKnob (juce::Graphics& g, const Knob& knob)
{
    // The body gives up a tenth on each side, but the pointer runs to the edge of the square. In a
    // square of 20 the body is 16 wide, and the pointer is 10 long, 2 thick and sticks out by 2.
    const auto tenth = knob.square.getWidth() * 0.1f;
    const auto body = knob.square.reduced (tenth);

    g.setColour (knob.orGrey (knob.shade()));
    g.fillEllipse (body);
    g.setColour (knob.lit (juce::Slider::rotarySliderFillColourId));
    g.fillEllipse (body.reduced (1.0f));
    g.setColour (knob.orGrey (knob.shade()));
    g.drawLine (juce::Line<float>::fromStartAndAngle (body.getCentre(), knob.square.getWidth() / 2.0f, knob.angle),
                tenth);
}

} // namespace

void LookAndFeel_UI::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool over,
                                           bool down)
{
    const auto area = button.getLocalBounds().toFloat();

    if (area.isEmpty())
        return;

    const auto base = button.findColour (juce::TextButton::buttonColourId);
    // A toggle that is off is dimmed to a brightness of 0.6, or 0.7 under the pointer. One that is
    // on looks like a plain button.
    const auto face = isSwitchedOff (button) ? base.withBrightness (over ? 0.7f : 0.6f) : base;

    g.setColour (base.withBrightness (0.5f).withAlpha (0.8f));
    g.fillRoundedRectangle (area, corner);
    // The face lets the darker fill below shine through at rest, and more so while pressed, when
    // 0.5 takes precedence over hovering.
    g.setColour (face.withAlpha (down ? 0.5f : hoverAlpha (over || isUnderPointer (button))));
    g.fillRoundedRectangle (area.reduced (1.0f), corner);
}

void LookAndFeel_UI::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The margin above and below shrinks with a low button: 3 at a height of 10, and 4 from 14
    // upwards.
    const auto area = button.getLocalBounds().reduced (4, std::min (4, button.proportionOfHeight (0.3f)));

    if (area.getWidth() < 1)
        return;

    g.setFont (twoLower (getTextButtonFont (button, button.getHeight())));
    // Pale text goes with the dimmed face of a toggle that is off, and in that state does not show
    // whether the button is enabled.
    g.setColour (isSwitchedOff (button) ? juce::Colour (0xc0ffffff)
                                        : juce::Colours::black.withAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.drawFittedText (button.getButtonText(), area, juce::Justification::centred, 2);
}

void LookAndFeel_UI::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int buttonY, int,
                                   int buttonHeight, juce::ComboBox& box)
{
    const auto area = juce::Rectangle (width, height).toFloat();
    const auto focused = box.isEnabled() && box.hasKeyboardFocus (false);
    const auto hovered = box.isEnabled() && (box.isMouseOver() || isUnderPointer (box));

    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.fillRoundedRectangle (area, corner);
    // Focus wins over hovering, and its colour is taken with the alpha that the box gave it.
    g.setColour (focused ? box.findColour (juce::ComboBox::buttonColourId)
                         : box.findColour (juce::ComboBox::backgroundColourId).withAlpha (hoverAlpha (hovered)));
    g.fillRoundedRectangle (area.reduced (1.0f), corner);

    // The arrows get a square at the right end, made from the button's height alone. In a box 100
    // wide with a button 20 high, it starts at 80.
    drawMenuArrows (g, { width - buttonHeight, buttonY, buttonHeight, buttonHeight }, box);
}

void LookAndFeel_UI::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label covers the whole box but for its frame, arrows included, so a long text may reach
    // them.
    label.setBounds (box.getLocalBounds().reduced (1));
    label.setFont (getComboBoxFont (box));
}

void LookAndFeel_UI::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Drawn before the check for editing, so that the panel stays behind the open editor.
    if (const auto panel = label.findColour (juce::Label::backgroundColourId); ! panel.isTransparent())
    {
        g.setColour (panel.withBrightness (0.9f).withAlpha (0.5f));
        g.fillRoundedRectangle (label.getLocalBounds().reduced (0, 1).toFloat(), corner);
    }

    // The editor shows the text itself by now, and drawing it here as well would double it.
    if (label.isBeingEdited())
        return;

    const auto font = twoLower (label.getFont());
    const auto justification = label.getJustificationType();
    // Centred text may use the full bounds, while other text keeps the label's border.
    const auto area = justification == juce::Justification::centred
                          ? label.getLocalBounds()
                          : label.getBorderSize().subtractedFrom (label.getLocalBounds());
    // A height of 40 with a font of 12 gives 3 lines. A label lower than its font still gets one.
    const auto lines = std::max (1, static_cast<int> (static_cast<float> (area.getHeight()) / font.getHeight()));

    g.setFont (font);
    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (label.isEnabled() ? 1.0f : 0.5f));
    // The last argument lets the text be squeezed to 0.7 of its width before it is cut short.
    g.drawFittedText (label.getText(), area, justification, lines, 0.7f);
}

void LookAndFeel_UI::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                       float minPosition, float maxPosition, juce::Slider::SliderStyle style,
                                       juce::Slider& slider)
{
    // For other styles, the track comes from the override below and the thumb from the inherited
    // look.
    if (! slider.isBar())
    {
        drawLinearSliderBackground (g, x, y, width, height, position, minPosition, maxPosition, style, slider);
        drawLinearSliderThumb (g, x, y, width, height, position, minPosition, maxPosition, style, slider);
        return;
    }

    const auto area = juce::Rectangle (x, y, width, height).toFloat();
    // The position is a coordinate, not a length. A horizontal bar runs from the left edge to it,
    // and a vertical one from it downwards, so a smaller position means a taller bar.
    const auto bar = slider.isHorizontal() ? area.withRight (position)
                                           : area.withY (position).withHeight (area.getHeight() + 1.0f - position);
    const auto hovered = slider.isEnabled() && (slider.isMouseOverOrDragging() || isUnderPointer (slider));

    g.setColour (slider.findColour (juce::Slider::thumbColourId)
                     .withMultipliedSaturation (slider.isEnabled() ? 1.0f : 0.5f)
                     .withMultipliedAlpha (hoverAlpha (hovered)));
    g.fillRoundedRectangle (bar, 2.0f);
}

void LookAndFeel_UI::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height, float position,
                                                 float minPosition, float maxPosition, juce::Slider::SliderStyle style,
                                                 juce::Slider& slider)
{
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the older look's track is the one that we want.
    LookAndFeel_V2::drawLinearSliderBackground (g, x, y, width, height, position, minPosition, maxPosition, style,
                                                slider);
}

void LookAndFeel_UI::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float proportion,
                                       float startAngle, float endAngle, juce::Slider& slider)
{
    // Half a pixel less than fits, which leaves room for the outline of the arc.
    const auto radius = static_cast<float> (std::min (width, height)) / 2.0f - 0.5f;

    if (radius <= 0.0f)
        return;

    // The angle is interpolated along the range: a proportion of 0.5 points halfway between start
    // and end.
    const Knob knob { juce::Rectangle (x, y, width, height).toFloat().withSizeKeepingCentre (2 * radius, 2 * radius),
                      startAngle, juce::jmap (proportion, startAngle, endAngle), endAngle, slider };

    // A knob in an area of 25 by 25 has a radius of exactly 12 and is still round. From 26 on it
    // becomes an arc.
    if (radius > largestRoundKnobRadius)
        drawArcKnob (g, knob);
    else
        drawRoundKnob (g, knob);
}

} // namespace ateliq
