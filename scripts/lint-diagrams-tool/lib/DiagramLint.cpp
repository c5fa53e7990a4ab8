// The lint's entry points: read a diagram, run every check, report.
#include "DiagramLint.h"

#include "Checks.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace diagramlint {
namespace {

// Reports the first of these it meets: QtSvg cannot parse the text, or its default size is empty
// or differs from the size the scene read. Only when both pass does it compare the viewBox with
// the canvas anchored at the origin, since that comparison rests on a matching size.
void checkRendering(Scene& scene, const QByteArray& svg)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        scene.report(QStringLiteral("QtSvg cannot read it"));
        return;
    }
    const QSize size = renderer.defaultSize();
    if (size.isEmpty() || QSizeF(size) != scene.size) {
        scene.report(QStringLiteral("size %1x%2 differs from its width and height").arg(size.width()).arg(size.height()));
        return;
    }
    if (renderer.viewBoxF() != QRectF(QPointF(0, 0), scene.size))
        scene.report(QStringLiteral("viewBox is not 0 0 width height"));
}

// "Name.svg" gives the window name "Name"; a name without that ending passes through unchanged.
QString windowName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".svg")) ? fileName.chopped(4) : fileName;
}

Scene analyse(const QByteArray& svg, const QString& name, const std::optional<View>& view)
{
    Scene scene = readScene(svg, name);
    // Without a width and height the other checks have nothing to measure against, so this is the
    // only finding.
    if (scene.size.isEmpty()) {
        scene.report(QStringLiteral("no width and height"));
        return scene;
    }
    checkRendering(scene, svg);
    checkType(scene);
    checkColours(scene);
    checkTransparency(scene);
    checkAxes(scene);
    checkLeading(scene);
    checkScripts(scene);
    // rowSubject is empty for a window without a catalogue row, which leaves only the spacing
    // checks on number rows and columns.
    checkScales(scene, rowSubject(windowName(name)));
    if (diagramOnly(windowName(name)))
        checkRowTerms(scene, rowSubject(windowName(name)));
    checkOverlaps(scene);
    // With no view, or for a diagram that hides content on purpose, labels are held to the whole
    // canvas rather than the window's shown part.
    const bool holdToView = view && !hiddenOnPurpose(windowName(name));
    checkTexts(scene, holdToView ? &*view : nullptr);
    checkPaintedOver(scene);
    return scene;
}

} // namespace

std::vector<Finding> lintSource(const QByteArray& svg, const QString& name,
                                const std::optional<View>& view)
{
    return analyse(svg, name, view).findings;
}

std::vector<Finding> lintFile(const QString& path)
{
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly))
        return {{name, QStringLiteral("cannot be read")}};
    // The view comes from the catalogue row named like the file.
    return lintSource(file.readAll(), name, windowView(windowName(name)));
}

std::vector<QRectF> textBoxes(const QByteArray& svg)
{
    std::vector<QRectF> boxes;
    // An empty name is enough here, since only the measured boxes are kept.
    for (const Text& t : readScene(svg, QString()).texts)
        boxes.push_back(t.bounds);
    return boxes;
}

std::vector<Label> labels(const QByteArray& svg)
{
    std::vector<Label> out;
    for (const Text& t : readScene(svg, QString()).texts)
        out.push_back({t.content, t.transform.map(QPointF(t.x, t.y)), t.bounds});
    return out;
}

QString format(const Finding& finding)
{
    return finding.file + QStringLiteral(": ") + finding.what;
}

QImage boxesPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray svg = file.readAll();
    const Scene scene = readScene(svg, QFileInfo(path).fileName());
    QSvgRenderer renderer(svg);
    const QSize size = renderer.defaultSize();
    if (size.isEmpty())
        return {};
    // Drawn at twice the size for looking; a pen width of 0 is cosmetic, so the outlines stay one
    // device pixel wide despite the scale.
    const int zoom = 2;
    QImage image(size * zoom, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(zoom, zoom);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.setPen(QPen(QColor(255, 0, 255, 180), 0));
    p.setBrush(Qt::NoBrush);
    for (const Text& t : scene.texts)
        p.drawPath(t.box);
    // Dashed green outlines show the shown part and each covered part, when the file's row has a
    // view.
    if (const auto view = windowView(QFileInfo(path).completeBaseName())) {
        p.setPen(QPen(QColor(0, 160, 0, 200), 0, Qt::DashLine));
        p.drawRect(view->shown);
        for (const QRectF& c : view->covered)
            p.drawRect(c);
    }
    return image;
}

} // namespace diagramlint
