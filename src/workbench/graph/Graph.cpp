#include "workbench/graph/Graph.h"

#include <algorithm>
#include <cmath>

namespace ateliq::Code
{
namespace
{

constexpr int pollMilliseconds = 50;
constexpr int closeCornerRadius = 29;
constexpr float zoomStep = 1.5f;

/// A zoom that had reached zero or infinity could not be wheeled back.
constexpr float minimumZoom = 1.0e-6f, maximumZoom = 1.0e6f;

juce::Rectangle<float> getPlottingArea (juce::Rectangle<int> bounds)
{
    return juce::Rectangle (30, 20, std::max (0, bounds.getWidth() - 60), std::max (0, bounds.getHeight() - 40))
        .toFloat();
}

} // namespace

Graph::Graph() : Graph (Chart::Fit::tidy)
{
    closeCorner = true;
    handOver.emplace();

    // Posting a message takes a lock and may allocate, so the audio thread cannot wake us: we look for ourselves.
    startTimer (pollMilliseconds);
}

Graph::Graph (Chart::Fit howToFit) : fit (howToFit) {}

void Graph::update (const brumo::Graph& graph) noexcept
{
    if (graph.dirty && handOver)
        handOver->post (graph);
}

void Graph::handleAsyncUpdate()
{
    if (const auto* graph = handOver ? handOver->take() : nullptr)
        if (Plot plot (*graph); ! plot.looksLike (graphCopy))
            show (std::move (plot));
}

void Graph::show (Plot plot)
{
    graphCopy = std::move (plot);
    update();
}

void Graph::update()
{
    if (! hasContent())
    {
        imageIsStale = false;
        setEnabled (false);
        return;
    }

    const Chart fitted (graphCopy, fit, getPlottingArea (getLocalBounds()), zoom.x);

    // The last chart that could be drawn stays, and so does its drawing if that is still to be done.
    if (! fitted.valid())
        return;

    // The drawing itself waits for the next paint, which a hidden view never gets.
    chart = fitted;
    imageIsStale = true;
    repaint();
    setEnabled (true);
}

void Graph::setZoom (float x, float y)
{
    const juce::Point wanted (std::clamp (x, minimumZoom, maximumZoom), y);

    if (wanted != zoom && wanted.isFinite())
    {
        zoom = wanted;
        update();
    }
}

void Graph::clear()
{
    if (handOver)
        handOver->take();

    graphCopy = {};
    image = {};
    imageIsStale = false;
    points.clear();

    setVisible (false);
    repaint();
}

void Graph::mouseMove (const juce::MouseEvent& event)
{
    mouse = event.position;
    repaint();
}

void Graph::mouseEnter (const juce::MouseEvent& event)
{
    mouse = event.position;
}

void Graph::mouseExit (const juce::MouseEvent&)
{
    mouse.reset();
}

void Graph::mouseDown (const juce::MouseEvent& event)
{
    if (static_cast<int> (event.position.getDistanceFrom (getLocalBounds().getTopRight().toFloat()))
        <= closeCornerRadius)
        setEnabled (false);
}

void Graph::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    setZoom (wheel.deltaY > 0 ? zoom.x * zoomStep : zoom.x / zoomStep, zoom.y);
}

void Graph::resized()
{
    image = {};
    points.clear();
    update();
}

void Graph::redraw (float scale)
{
    const auto inPixels = [scale] (int size)
    { return std::max (1, static_cast<int> (scale * static_cast<float> (size))); };

    image = juce::Image (juce::Image::ARGB, inPixels (getWidth()), inPixels (getHeight()), true);
    imageScale = scale;
    imageIsStale = false;

    juce::Graphics g (image);
    drawCard (g, image.getBounds().toFloat());
    g.addTransform (juce::AffineTransform::scale (scale));
    drawAxes (g, chart);

    points.clear();

    for (size_t index = 0; index < graphCopy.series.size(); ++index)
        if (! graphCopy.series[index].empty())
            points = drawSeries (image, scale, chart, graphCopy.series[index], getSeriesColour (index));
}

void Graph::paint (juce::Graphics& g)
{
    // This is the display's scale, and that of a host that enlarges the window.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (imageIsStale || (image.isValid() && scale != imageScale))
        redraw (scale);

    const auto bounds = getLocalBounds().toFloat();
    g.drawImage (image, bounds);

    if (closeCorner)
        drawCloseMark (g, bounds);

    if (mouse && ! points.empty())
        drawReadOut (g, chart, findNearest (points, *mouse));
}

} // namespace ateliq::Code
