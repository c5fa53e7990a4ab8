/*
 * Builds, looks up and shows model windows by name. makeModelWindow builds one from its catalogue
 * row, loadModelWindow gets it from the Forms registry with makeModelWindow as the factory, and
 * showModelWindow brings the window forward and then makes it topmost.
 */
#include "models/ModelWindows.h"

#include "models/catalogue/Catalogue.h"
#include "models/template/ModelWindow.h"
#include "platform/Forms.h"
#include "windows/WindowPresentation.h"

namespace models {

ModelWindow* makeModelWindow(const QString& name)
{
    // Catalogue names are narrow strings. `latin` must outlive the find call, because the
    // string_view points into it.
    const QByteArray latin = name.toLatin1();
    const catalogue::CatalogueRow* row = catalogue::find(std::string_view(latin.constData(),
                                                                          latin.size()));
    return row ? new ModelWindow(*row) : nullptr;
}

ModelWindow* loadModelWindow(const QString& name)
{
    // qobject_cast gives nullptr when the factory gave nullptr or the registered object is not a
    // ModelWindow.
    return qobject_cast<ModelWindow*>(Forms::get(name, [&name] { return makeModelWindow(name); }));
}

ModelWindow* showModelWindow(const QString& name)
{
    ModelWindow* window = loadModelWindow(name);
    if (!window)
        return nullptr;
    // The window is brought forward before it is made topmost.
    Forms::bringForward(window);
    presentation::MakeFormTopmost(window);
    return window;
}

ModelWindow* instructionsWindow() { return loadModelWindow(QStringLiteral("Instructions")); }

ModelWindow* openInstructions() { return showModelWindow(QStringLiteral("Instructions")); }

} // namespace models
