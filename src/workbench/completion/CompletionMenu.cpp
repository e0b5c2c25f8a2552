/*
 * Builds the popup in two passes: the first collects the indices of the rows that match the typed
 * text, the second adds them with a header at each change of category. It relies on `shown` being
 * pruned and sorted, as each category needs a title and should form one run.
 */
#include "workbench/completion/CompletionMenu.h"

#include <algorithm>
#include <utility>

namespace ateliq::Code
{

PopupMenu completionMenu (const Completions& shown, const juce::String& filterText, const juce::String& diagnostics,
                          const juce::Font& font, CompletionContext context)
{
    using Category = Completion::Category;

    // The values of an enumeration stay in view together, whatever is typed.
    const auto onlyConstants =
        std::all_of (shown.begin(), shown.end(),
                     [] (const Completion& completion) { return completion.getCategory() == Category::constant; });
    const auto prefix = filterText.toStdString();
    std::vector<size_t> rows;

    for (size_t i = 0; i < shown.size(); ++i)
        if (onlyConstants || ((shown[i].flags & Completion::hidden) == 0 && shown[i].name.starts_with (prefix)))
            rows.push_back (i);

    const auto hasSections = rows.size() > 1 && (onlyConstants || context != CompletionContext::arguments);
    auto section = Category::other;
    PopupMenu menu;

    for (const auto row : rows)
    {
        const auto& completion = shown[row];

        // `section` starts as `other`, which no listed completion has, so the first row gets a
        // header too.
        if (hasSections && std::exchange (section, completion.getCategory()) != completion.getCategory())
            menu.addSectionHeader (Completion::getHeader (section));

        // The id comes from the place in `shown`, not in the popup: if indices 2 and 5 match,
        // their ids are 3 and 6.
        menu.addItem (static_cast<int> (row) + 1, completion.text (font, context), completion.parent, true, false);
    }

    if (rows.empty())
        menu.addSectionHeader (diagnostics.isEmpty() ? "No suggestions." : "No suggestions (" + diagnostics + ").");

    return menu;
}

} // namespace ateliq::Code
