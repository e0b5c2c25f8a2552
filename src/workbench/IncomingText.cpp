#include "workbench/IncomingText.h"

#include "platform/Utf8.h"

namespace ateliq
{
namespace
{

/// A field's paste and its typing all come in through its filter. A label makes its field anew each time it opens,
/// and a combo box its label whenever its look, its colours or its enablement change.
class Check final : public juce::TextEditor::InputFilter, public juce::Label::Listener, public juce::ComponentListener
{
public:
    juce::String filterNewText (juce::TextEditor&, const juce::String& text) override { return incomingText (text); }
    void editorShown (juce::Label*, juce::TextEditor& field) override { field.setInputFilter (this, false); }
    void labelTextChanged (juce::Label*) override {}
    void componentChildrenChanged (juce::Component& box) override { checkIncomingText (box); }
};

/// It keeps nothing of its own, so one serves every field, for as long as the program runs.
Check& check()
{
    static Check shared;
    return shared;
}

} // namespace

juce::String incomingText (const juce::String& text)
{
    return platform::textOf (text.toRawUTF8());
}

void checkIncomingText (juce::Component& component)
{
    if (auto* field = dynamic_cast<juce::TextEditor*> (&component))
        field->setInputFilter (&check(), false);

    if (auto* label = dynamic_cast<juce::Label*> (&component))
        label->addListener (&check());

    if (auto* box = dynamic_cast<juce::ComboBox*> (&component))
        box->addComponentListener (&check());

    for (auto* child : component.getChildren())
        checkIncomingText (*child);
}

} // namespace ateliq
