/*
 * The launcher window. Its 24 buttons are placed from launcherPlace in twips converted to pixels,
 * and Form_Load gives them their captions from launcherTable. A click renders the bundle's
 * diagrams in parallel first, then shows each window of the bundle in place order.
 */
#include "models/Visuals.h"

#include "models/Diagrams.h"
#include "models/LauncherTable.h"
#include "models/ModelWindows.h"
#include "models/catalogue/Catalogue.h"
#include "models/template/WindowParts.h"
#include "platform/Twips.h"

#include <QIcon>
#include <QPushButton>

namespace {

constexpr int kClientWidth = 7575;   // twips
constexpr int kClientHeight = 3030;
constexpr int kStartX = 4860;        // the client area's top-left corner, screen twips
constexpr int kStartY = 2040;

// Integer division drops any remainder of a twips value that is not a multiple of kFixedPerPixel.
int px(int twipsValue) { return twipsValue / twips::kFixedPerPixel; }

} // namespace

Visuals::Visuals(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Rovuzevu Rizivir"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/window.png")));
    setFont(models::designFont({"Arial", 8.25}));
    setGeometry(px(kStartX), px(kStartY), px(kClientWidth), px(kClientHeight));
    createControls();
    Form_Load();
}

void Visuals::createControls()
{
    for (int i = 0; i < models::kLauncherButtons; ++i) {
        const models::LauncherPlace place = models::launcherPlace(i);
        // Every button shares the name "Command1"; the "index" property and the captured index
        // tell them apart, and Form_Load replaces the text.
        auto* button = new QPushButton(QStringLiteral("Command1"), this);
        button->setObjectName(QStringLiteral("Command1"));
        button->setProperty("index", i);
        button->setGeometry(px(place.left), px(place.top), px(place.width), px(place.height));
        // `i` is captured by value, so each button passes its own index.
        connect(button, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        m_buttons << button;  // created in index order, so the tab order runs by index
    }
}

void Visuals::Form_Load()
{
    setWindowTitle(QStringLiteral("Ziruvi Deruzavo"));
    const auto& table = models::launcherTable();
    // The table must hold at least m_buttons.size() (24) entries.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setText(QString::fromLatin1(table[i].caption));
}

QPushButton* Visuals::Command1(int index) const
{
    // Any index outside the list gives nullptr.
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

void Visuals::Command1_Click(int index)
{
    if (index < 0 || index >= models::kLauncherButtons)
        return;
    // The rows come sorted by their opener place.
    const auto rows = catalogue::bundle(index);
    QList<QPair<QString, QSize>> pictures;
    for (const catalogue::CatalogueRow* row : rows) {
        // The Instructions variant has no diagram, so it is left out of the prefetch.
        if (catalogue::hasDiagram(row->variant))
            pictures.append({QString::fromLatin1(row->name),
                             QSize(row->diagramWidth, row->diagramHeight)});
    }
    // prefetch keys each picture by name and this exact size, so a later image() call with the
    // same name and size finds it in the cache.
    diagrams::prefetch(pictures);
    // showModelWindow returns nullptr for an unknown name, and that row is passed over.
    for (const catalogue::CatalogueRow* row : rows)
        models::showModelWindow(QString::fromLatin1(row->name));
}
