#include "app/WindowRegistry.h"

#include "models/ModelWindows.h"
#include "models/Visuals.h"
#include "models/template/ModelWindow.h"
#include "platform/Forms.h"
#include "tools/sheet/Grid.h"
#include "tools/calculator/NPVIRR.h"
#include "tools/console/RunConsoleWindow.h"
#include "tools/topics/SideBar.h"
#include "tools/notebook/Tab1.h"
#include "tools/notes/TextInput2.h"
#include "tools/topics/TopicWindow.h"
#include "tools/editor/WindowEditor.h"
#include "tools/capture/frmCapture.h"
#include "tools/capture/frmGetColor.h"
#include "tools/capture/frmMain.h"

namespace app {
namespace {

template <class T>
void registerClass()
{
    Forms::registerFactory(QString::fromLatin1(T::kFormName), [] { return new T; });
}

} // namespace

void registerAllWindows()
{
    registerClass<Visuals>();
    registerClass<TopicWindow>();
    registerClass<Tab1>();
    registerClass<SideBar>();
    registerClass<NPVIRR>();
    registerClass<Grid>();
    registerClass<TextInput2>();
    registerClass<RunConsoleWindow>();
    // Windows nothing in the program opens: loadable by name only.
    registerClass<WindowEditor>();
    registerClass<frmMain>();
    registerClass<frmCapture>();
    registerClass<frmGetColor>();
    // Every other name the catalogue knows: model windows, the step chain, the user guide.
    Forms::setFallbackFactory([](const QString& name) { return models::makeModelWindow(name); });
}

} // namespace app
