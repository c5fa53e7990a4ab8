// What a model window shows of its diagram at design size, from its catalogue row: the
// diagram sits at the picture box's top-left corner (inside its border) or at the client
// area's corner when it is the window's own picture; a box that does not size itself, the
// client area, and the controls stacked above the picture cut it.
#include "Checks.h"
#include "DiagramLint.h"

#include "models/catalogue/Catalogue.h"

#include <array>
#include <cmath>
#include <string>

namespace diagramlint {
namespace {

struct Reason
{
    const char* window;
    const char* reason;
};
// Diagrams that keep content out of sight on purpose, with the reason.
constexpr std::array<Reason, 1> kHidden{{
    {"BalanceSheet", "the picture box is 74 pixels taller than the window: the non-current "
                     "liabilities and their total show once a double-click on the description "
                     "fits the window to the picture"},
}};

// Twips to pixels on the design screen (15 twips a pixel), rounded half to even.
int px(int twips)
{
    return static_cast<int>(std::nearbyint(twips / 15.0));
}

QRectF pixels(const catalogue::Rect& r)
{
    return QRectF(px(r.left), px(r.top), px(r.width), px(r.height));
}

} // namespace

std::optional<View> windowView(const QString& windowName)
{
    const std::string name = windowName.toStdString();
    const catalogue::CatalogueRow* row = catalogue::find(name);
    if (!row || !catalogue::hasDiagram(row->variant) || row->diagramWidth <= 0)
        return std::nullopt;
    const QSizeF size(row->diagramWidth, row->diagramHeight);
    const QRectF client(0, 0, px(row->clientWidth), px(row->clientHeight));
    QPointF origin(0, 0);   // the diagram's top-left corner in the client area
    QRectF visible = client;
    if (catalogue::hasPicture1(row->variant)) {
        const catalogue::PictureBox& box = row->picture1;
        const int border = box.border ? 1 : 0;
        QRectF outer = pixels(box.rect);
        if (box.autoSize)
            outer.setSize(size + QSizeF(2 * border, 2 * border));
        const QRectF inner = outer.adjusted(border, border, -border, -border);
        origin = inner.topLeft();
        visible = visible.intersected(inner);
    }
    View view;
    view.shown = visible.intersected(QRectF(origin, size)).translated(-origin);
    const auto cover = [&](const QRectF& control) {
        const QRectF part = control.intersected(visible).translated(-origin)
                                .intersected(view.shown);
        if (!part.isEmpty())
            view.covered.push_back(part);
    };
    if (catalogue::hasText1(row->variant) && catalogue::hasPicture1(row->variant)
        && !row->pictureAboveText)
        cover(pixels(row->text1.rect));
    if (catalogue::hasCommand1(row->variant))
        cover(pixels(row->command1));
    return view;
}

QString rowSubject(const QString& windowName)
{
    const catalogue::CatalogueRow* row = catalogue::find(windowName.toStdString());
    return row ? QString::fromUtf8(row->subject) : QString();
}

bool diagramOnly(const QString& windowName)
{
    const catalogue::CatalogueRow* row = catalogue::find(windowName.toStdString());
    return row && catalogue::hasDiagram(row->variant) && !catalogue::hasText1(row->variant);
}

const char* hiddenOnPurpose(const QString& windowName)
{
    for (const Reason& r : kHidden) {
        if (windowName == QLatin1String(r.window))
            return r.reason;
    }
    return nullptr;
}

} // namespace diagramlint
