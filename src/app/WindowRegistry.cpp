#include "app/WindowRegistry.h"

#include "models/Visuals.h"
#include "models/catalogue/Catalogue.h"
#include "models/template/ModelWindow.h"
#include "platform/Forms.h"
#include "tools/Grid.h"
#include "tools/NPVIRR.h"
#include "tools/RunConsoleWindow.h"
#include "tools/SideBar.h"
#include "tools/Tab1.h"
#include "tools/TextInput2.h"
#include "tools/TopicWindow.h"
#include "tools/WindowEditor.h"
#include "tools/frmCapture.h"
#include "tools/frmGetColor.h"
#include "tools/frmMain.h"

#include <string_view>

namespace app {
namespace {

template <class T>
void registerClass()
{
    Forms::registerFactory(QString::fromLatin1(T::kFormName), [] { return new T; });
}

// Every name the catalogue knows (model windows, the step chain, the user guide).
QWidget* makeModelWindow(const QString& name)
{
    const QByteArray latin = name.toLatin1();
    const catalogue::CatalogueRow* row =
        catalogue::find(std::string_view(latin.constData(), latin.size()));
    return row ? new ModelWindow(*row) : nullptr;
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
    Forms::setFallbackFactory(makeModelWindow);
}

} // namespace app
