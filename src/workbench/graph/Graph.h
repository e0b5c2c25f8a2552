#pragma once

#include "workbench/graph/Chart.h"
#include "workbench/graph/ChartDrawing.h"
#include "workbench/graph/GraphHandOver.h"
#include "workbench/graph/Plot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace ateliq::Code
{

/// Shows the mini plugin's debug graph on a card, with a read-out of the point nearest to the mouse.
///
/// The view enables itself when it has something new to show, and disables itself when it has nothing or the user
/// closes it. Its owner shows it while it is enabled and `hasContent()`.
class Graph : public juce::Component, private juce::Timer
{
public:
    Graph();

    /// Hands over a graph whose dirty flag is set, without waiting or allocating. Any one thread at a time.
    void update (const brumo::Graph&) noexcept;

    /// Takes up the graph that was last handed over, if it differs from the one shown. The view's timer calls this.
    void handleAsyncUpdate();

    /// Fits the chart to the graph, the zoom and the size, and has it redrawn.
    void update();

    /// Only the horizontal factor changes the drawing.
    void setZoom (float x, float y);

    /// Forgets the graph, and one that is on its way, and hides the view.
    void clear();

    bool hasContent() const { return graphCopy.hasContent(); }
    const Plot& getPlot() const { return graphCopy; }
    const Chart& getChart() const { return chart; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

protected:
    /// For a view that is given its plots on the message thread: it takes no hand-overs and draws no close mark.
    explicit Graph (Chart::Fit);

    void show (Plot);

private:
    void timerCallback() override { handleAsyncUpdate(); }
    void redraw (float scale);

    const Chart::Fit fit;
    bool closeCorner = false;
    std::optional<GraphHandOver> handOver;

    Plot graphCopy;
    Chart chart;
    juce::Point<float> zoom { 1.0f, 1.0f };

    juce::Image image;
    float imageScale = 1.0f;
    bool imageIsStale = false;
    std::vector<DataPoint> points;
    std::optional<juce::Point<float>> mouse; ///< Where it is, while it is inside.

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Graph)
};

} // namespace ateliq::Code
