// The part of a mini plugin that is the same for all. It is compiled once, and linked into debug and release builds of
// every project, so nothing here may depend on PLUGIN_NAME or _DEBUG.

#include "runtime/changes.cpp"
#include "runtime/control.cpp"
#include "runtime/effect.cpp"
#include "runtime/exports.cpp"
#include "runtime/function.cpp"
#include "runtime/plot.cpp"
#include "runtime/print.cpp"
