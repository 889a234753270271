#include "module1.h"

#include "listservices.h"
#include "toolkit.h"

namespace {

// The lists speak to the user and draw random numbers through the toolkit
// installed at the time of the call.
class ToolkitListServices final : public ListServices {
public:
    void showMessage(const QString &prompt) override { toolkit().msgBox(prompt, MsgButtons::OK); }
    void randomize() override { toolkit().randomize(); }
    float rnd() override { return toolkit().rnd(); }
};

std::unique_ptr<Module1> g_module;

} // namespace

Module1::Module1()
    : m_listServices(std::make_unique<ToolkitListServices>())
{
    CurrentList.bind(m_listServices.get(), &CurrentFileName, &ListChanged);
    // The scratch lists of import and export have no file of their own (they
    // are given a path each time) and never touch the open list's unsaved-changes flag.
    ImportList.bind(m_listServices.get(), nullptr, nullptr);
    ExportList.bind(m_listServices.get(), nullptr, nullptr);
}

Module1 &Module1::get()
{
    if (!g_module)
        g_module = std::make_unique<Module1>();
    return *g_module;
}

void Module1::reset()
{
    g_module = std::make_unique<Module1>();
}
