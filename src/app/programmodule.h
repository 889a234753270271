#pragma once

class QObject;

// The program's modules: code loaded when it is first needed rather than at
// every start, where the libraries behind it would take time to load (the
// sound support, the Progress window's charts). A module is found beside the
// program as built, or in the program's own library folder as installed.
namespace programmodule {

// The root object of the module in fileName, loaded once and kept for the
// rest of the run; null, with a warning naming what was tried, when no copy
// of it loads.
QObject *load(const char *fileName);

} // namespace programmodule
