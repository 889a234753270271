#include "toolkit.h"

#include <QtGlobal>

namespace {
Toolkit *g_toolkit = nullptr;
}

Toolkit &toolkit()
{
    Q_ASSERT_X(g_toolkit, "toolkit", "no toolkit installed");
    return *g_toolkit;
}

Toolkit *setToolkit(Toolkit *t)
{
    Toolkit *previous = g_toolkit;
    g_toolkit = t;
    return previous;
}
