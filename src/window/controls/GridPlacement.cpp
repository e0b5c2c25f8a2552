/*
 * Turns declarations into rectangles in two passes, widgets first and panels second, because a
 * panel without a place is drawn around the finished widgets. A control that declares nothing gets
 * a cell in the window's grid or in its group's, and one that declares anything is taken at its
 * word. The group code indexes controls unchecked, so it depends on readDeclarations having
 * dropped groups that reach past the end.
 */
#include "window/controls/GridPlacement.h"

#include <algorithm>

namespace ateliq
{
namespace
{

using Area = juce::Rectangle<int>;
using Control = Declarations::Control;
using Group = Declarations::Group;

constexpr auto automatic = Declarations::automatic;

constexpr juce::Point<int> gridOrigin { 25, 50 };
constexpr int gridWidth = 400, gridColumns = 5;
constexpr int columnWidth = 75, rowHeight = 115;
constexpr int widgetWidth = 50, widgetHeight = 60, menuHeight = 20;

/// A panel's margin around its controls; at the top it also holds its own name and their labels.
constexpr int panelMargin = 7, panelTop = 37;

int orElse (int declared, int fallback)
{
    return declared == automatic ? fallback : declared;
}

// One declared field out of the four is enough to take a control off the grid.
bool isWhollyAutomatic (MiniPlugin::Bounds bounds)
{
    return bounds.x == automatic && bounds.y == automatic && bounds.width == automatic && bounds.height == automatic;
}

// A size left automatic becomes 0 here, which makes the area empty.
Area toArea (MiniPlugin::Bounds bounds)
{
    return { bounds.x, bounds.y, orElse (bounds.width, 0), orElse (bounds.height, 0) };
}

Area placeInCell (const Control& control, juce::Point<int> origin, size_t cell, int columns)
{
    // Cells fill row by row. In the window's grid, cell 7 of 5 columns is row 1, column 2, so it
    // lands at x 25 + 150 = 175 and y 50 + 115 = 165. The number of columns must not be 0.
    const auto row = static_cast<int> (cell) / columns, column = static_cast<int> (cell) % columns;

    return { origin.x + columnWidth * column, origin.y + rowHeight * row, widgetWidth,
             control.type == Declarations::Type::menu ? menuHeight : widgetHeight };
}

Area placeWidget (const Declarations& declarations, size_t index)
{
    const auto& control = declarations.controls[index];
    // Where groups overlap, the first one in the list takes the control.
    const auto group = std::find_if (declarations.groups.begin(), declarations.groups.end(),
                                     [index] (const Group& each) { return each.contains (index); });

    // The cell here is the control's index among all controls, so membership of a group without a
    // place moves nothing.
    if (group == declarations.groups.end() || group->bounds.x == automatic || group->bounds.y == automatic)
        return isWhollyAutomatic (control.bounds) ? placeInCell (control, gridOrigin, index, gridColumns)
                                                  : toArea (control.bounds);

    // A declared place counts from the panel's corner, below the strip for its name. With the
    // group at 100, 50, a control declared at 10, 0 goes to 110, 87, while the first automatic one
    // goes to 107, 87.
    const juce::Point origin { group->bounds.x + (control.bounds.x == automatic ? panelMargin : 0),
                               group->bounds.y + panelTop };

    if (! isWhollyAutomatic (control.bounds))
        return toArea (control.bounds) + origin;

    // A width of 158 holds two columns and 157 holds one. Below 83 the division gives 0, and the
    // maximum keeps placeInCell from dividing by it.
    const auto columns = static_cast<int> ((orElse (group->bounds.width, gridWidth) - 7.5) / columnWidth);
    return placeInCell (control, origin, index - group->first, std::max (1, columns));
}

/// The panel of a group that has a place but no size reaches as far past its controls as the first stands inside it.
Area sizePanel (const Declarations& declarations, const Group& group)
{
    // The boxes are measured from the panel's own corner and include its top and bottom margins,
    // so their union's right and bottom edges lead straight to the size. Two automatic controls
    // reach to 82 + 50 = 132, which with the inset of 7 makes a panel 139 wide and 104 high.
    Area covered;
    auto inset = 0;

    for (size_t cell = 0; cell < group.count; ++cell)
    {
        const auto& bounds = declarations.controls[group.first + cell].bounds;
        const Area box { orElse (bounds.x, panelMargin + columnWidth * static_cast<int> (cell)), orElse (bounds.y, 0),
                         orElse (bounds.width, widgetWidth),
                         orElse (bounds.height, widgetHeight) + panelTop + panelMargin };

        if (cell == 0)
            inset = box.getX();

        if (! box.isEmpty())
            covered = covered.getUnion (box);
    }

    return { group.bounds.x, group.bounds.y, std::max (0, covered.getRight() + inset),
             std::max (0, covered.getBottom()) };
}

/// The panel of a group that has no place is drawn around its widgets, wherever they are.
Area surroundWidgets (const Declarations& declarations, const Group& group, const std::vector<Area>& widgets)
{
    // Without a label above the widget, the panel starts 15 lower: for a widget at y 165 its top
    // is at 143 instead of 128.
    constexpr int roomForLabel = 15;
    Area covered;

    for (auto index = group.first; group.contains (index); ++index)
    {
        const auto& control = declarations.controls[index];
        const auto labelled = control.hasLabel() && control.name.isNotEmpty();

        if (const auto box = widgets[index].withTrimmedTop (labelled ? 0 : roomForLabel); ! box.isEmpty())
            covered = covered.getUnion (box);
    }

    return juce::BorderSize (panelTop, panelMargin, panelMargin, panelMargin).addedTo (covered);
}

Area placePanel (const Declarations& declarations, const Group& group, const std::vector<Area>& widgets)
{
    if (group.bounds.x == automatic)
        return surroundWidgets (declarations, group, widgets);

    return group.bounds.width == automatic ? sizePanel (declarations, group) : toArea (group.bounds);
}

} // namespace

GridPlacement placeControls (const Declarations& declarations)
{
    GridPlacement placement;
    // Sized before the loop, which may stop early, because surroundWidgets looks up widgets by the
    // index of their control.
    placement.widgets.resize (declarations.controls.size());

    for (size_t index = 0; index < declarations.controls.size() && declarations.controls[index].hasWidget(); ++index)
    {
        placement.widgets[index] = placeWidget (declarations, index);
        placement.bottom = std::max (placement.bottom, placement.widgets[index].getBottom());
    }

    for (const auto& group : declarations.groups)
        placement.panels.push_back ({ group.name, placePanel (declarations, group, placement.widgets) });

    return placement;
}

Area placeLabel (Area widget)
{
    constexpr int height = 20, overhang = 20;
    // A widget at 100, 165 that is 50 wide gets a label at 80, 145 that is 90 wide, ending where
    // the widget begins.
    return widget.expanded (overhang, 0).withY (widget.getY() - height).withHeight (height);
}

} // namespace ateliq
