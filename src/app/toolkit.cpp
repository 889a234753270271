/*
 * Keeps the installed toolkit as a plain pointer that it never deletes, and supplies the progress
 * that shows nothing.
 */
#include "toolkit.h"

#include <QtGlobal>

namespace {
Toolkit *g_toolkit = nullptr;
}

namespace {

class SilentProgress : public Progress {
public:
    void setValue(int) override {}
    bool wasCanceled() override { return false; }
};

} // namespace

std::unique_ptr<Progress> Toolkit::startProgress(const QString &, int)
{
    return std::make_unique<SilentProgress>();
}

Toolkit &toolkit()
{
    Q_ASSERT_X(g_toolkit, "toolkit", "no toolkit installed");
    // setToolkit must have installed a toolkit that still lives.
    return *g_toolkit;
}

Toolkit *setToolkit(Toolkit *t)
{
    Toolkit *previous = g_toolkit;
    g_toolkit = t;
    return previous;
}
