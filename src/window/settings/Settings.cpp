/*
 * Builds the widgets of the tab at fixed places and refills its two changing lists. The
 * constructor does the static part, including the languages and the optimisation levels, and the
 * two update methods may be called again at any time after it. They change the lists without
 * notification, so that a refill is not taken for a user's choice.
 */
#include "window/settings/Settings.h"

#include "toolchain/Optimisation.h"

namespace ateliq
{
namespace
{

// Item ids count from 1 and paths from 0, hence the shift. The same paths in another order do not
// match, as the ids would then stand for other projects.
bool holds (const TreeComboBox& list, const juce::StringArray& paths)
{
    if (list.getNumItems() != paths.size())
        return false;

    for (auto index = 0; index < paths.size(); ++index)
        if (list.getItemPath (index + 1) != paths[index])
            return false;

    return true;
}

} // namespace

Settings::Settings()
{
    add (projectList, { 15, 30, 130, 20 });
    add (newButton, { 150, 30, 30, 20 }, juce::Button::ConnectedOnRight);
    // Starts one pixel before the right edge of the button next to it, at 150 + 30 = 180, so that
    // the two share an edge.
    add (menuButton, { 179, 30, 30, 20 }, juce::Button::ConnectedOnLeft);
    add (aboutButton, { 150, 60, 59, 20 });
    add (languageList, { 15, 60, 130, 20 });
    add (presetList, { 15, 110, 177, 20 });
    add (copyButton, { 15, 140, 182, 20 });

    cpuMeter.setBounds (15, 190, 126, 20);
    addAndMakeVisible (cpuMeter);
    add (optimisationList, { 140, 190, 70, 20 });

    addLabel (projectLabel, "Project", projectList);
    addLabel (presetLabel, "Presets", presetList);
    addLabel (performanceLabel, "Performance", cpuMeter);
    addLabel (optimiseLabel, "Optimise", optimisationList);

    languageList.addItemList ({ "C++", "Brumo / C++" }, 1);
    presetList.setTextWhenNothingSelected ("Default");
    presetList.setTextWhenNoChoicesAvailable ("(no presets)");
    fillOptimisationList();
}

void Settings::updatePluginList (const juce::StringArray& paths)
{
    // The refresh runs after every build, and a user may have the list open meanwhile.
    if (holds (projectList, paths))
        return;

    projectList.hidePopup(); // The ids of an open list would stand for other projects now.
    projectList.clear (juce::dontSendNotification);

    for (auto index = 0; index < paths.size(); ++index)
        projectList.addItem (paths[index], index + 1);
}

void Settings::updatePresetList (const juce::StringArray& names)
{
    // Has to be read before the list is cleared, which drops the selection and its text.
    const auto lastChoice = presetList.getText();

    presetList.clear (juce::dontSendNotification);
    presetList.setTextWhenNothingSelected (lastChoice.isEmpty() ? "Default" : lastChoice);
    presetList.addItem ("Default", defaultPresetId);

    // A StringArray gives an empty string for an index past its end, which stops the loop there
    // too. The names A, an empty one and B add just A, with the id 2.
    for (auto index = 0; names[index].isNotEmpty(); ++index)
        presetList.addItem (names[index], firstPresetId + index);
}

void Settings::add (juce::ComboBox& list, juce::Rectangle<int> area)
{
    list.setBounds (area);
    list.setColour (juce::ComboBox::buttonColourId, juce::Colour (0xffc0c0c0));
    addAndMakeVisible (list);
}

void Settings::add (juce::TextButton& button, juce::Rectangle<int> area, int connectedEdges)
{
    button.setBounds (area);
    button.setConnectedEdges (connectedEdges);
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::white);
    addAndMakeVisible (button);
}

void Settings::addLabel (juce::Label& label, const juce::String& text, juce::Component& above)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::Font (14.0f, juce::Font::bold));
    label.setJustificationType (juce::Justification::left);
    // An attached label follows its component and joins the same parent by itself, so it is not
    // added here. The false puts it above instead of to the left.
    label.attachToComponent (&above, false);
}

void Settings::fillOptimisationList()
{
    namespace Levels = Code::Optimisation;
    // The levels from this index on are set apart by a line. Neither the line nor the heading
    // counts as an item, so an item's index stays equal to its level.
    constexpr size_t firstForSize = 4;

    optimisationList.addSectionHeading ("Optimisation");

    for (size_t level = 0; level < Levels::count; ++level)
    {
        if (level == firstForSize)
            optimisationList.addSeparator();

        // The id is one more than the level, because JUCE reserves 0 for no selection.
        optimisationList.addItem (Levels::Caption[level], Levels::Annotation[level], static_cast<int> (level) + 1);
    }

    optimisationList.setSelectedItemIndex (0, juce::dontSendNotification);
}

} // namespace ateliq
