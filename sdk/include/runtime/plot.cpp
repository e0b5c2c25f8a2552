#include "../brumo/plot.h"

namespace brumo
{

GraphPtr graph;

void Curve::add (double x, double y) const
{
    // A full curve has not changed, and must not make the host copy the graph after every block.
    if (_series.size() < _series.capacity)
    {
        _series.add ({ x, y });
        _owner.dirty = true;
    }
}

void Curve::add (signal y) const
{
    add (_series.size(), y);
}

void Curve::clear() const
{
    _series.clear();
    _owner.dirty = true;
}

void GraphPtr::setAxes (double left, double right, double bottom, double top)
{
    (*this)->axes = { { left, right }, { bottom, top } };
    owned->content = 1;
    owned->dirty = true;
}

void GraphPtr::clear()
{
    for (int index = 0; index < Graph::numSeries; ++index)
        (*this)[index].clear();
}

Curve GraphPtr::operator[] (int index)
{
    auto& series = (*this)->series[unsigned (index) % Graph::numSeries];
    return { *owned, series };
}

Graph* GraphPtr::operator->()
{
    if (owned == nullptr)
        owned = new Graph();

    return owned;
}

} // namespace brumo
