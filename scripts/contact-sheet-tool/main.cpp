// Renders SVG diagrams at their own pixel size (width/height attributes) with QtSvg, exactly
// as the model windows do, and lays them out on one labelled sheet. Transparent parts show a
// light checkerboard so that they can be told from white.
//
// contact-sheet OUT.png FILE.svg...
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <vector>

namespace {

// Renders each SVG named on the command line at its declared pixel size and lays the images out in
// rows, each under a caption of its base name and size. A Cell carries one diagram through both
// passes: the render loop fills its label and image, the shelf pass sets where it goes, and the
// drawing pass reads all three. Files that fail to render are reported on stderr and left off the
// sheet, but they still make the exit status 1.
struct Cell
{
    QString label;
    QImage image;
    QPoint at;
};

// Cells wrap to a new shelf once one would pass this width, but an image wider than this still
// widens the sheet.
constexpr int kSheetWidth = 2600;
constexpr int kGap = 16;
// Height of the caption strip above each image; the image starts one pixel below it.
constexpr int kLabel = 18;

// On failure, sets *problem and returns a null image, which the caller detects with isNull. The
// image starts fully transparent so that unpainted areas can show the checkerboard drawn under it.
QImage render(const QString& path, QString* problem)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) {
        *problem = QStringLiteral("not valid SVG");
        return {};
    }
    const QSize size = renderer.defaultSize();
    if (size.isEmpty()) {
        *problem = QStringLiteral("no size");
        return {};
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    renderer.render(&p, QRectF(QPointF(0, 0), size));
    return image;
}

// The 8-pixel squares alternate by the parity of x/8 + y/8: the square at (8,0) gives 1, so it is
// grey, and the one at (8,8) gives 2, so it is white.
QImage checkerboard(QSize size)
{
    QImage board(size, QImage::Format_RGB32);
    QPainter p(&board);
    for (int y = 0; y < size.height(); y += 8)
        for (int x = 0; x < size.width(); x += 8)
            p.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(0xE8, 0xE8, 0xE8) : Qt::white);
    return board;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Needs the output path and at least one SVG, or exits with status 2.
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: contact-sheet OUT.png FILE.svg...\n");
        return 2;
    }
    std::vector<Cell> cells;
    int problems = 0;
    for (int i = 2; i < args.size(); ++i) {
        QString problem;
        QImage image = render(args[i], &problem);
        const QString name = QFileInfo(args[i]).completeBaseName();
        if (image.isNull()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(args[i]), qPrintable(problem));
            ++problems;
            continue;
        }
        cells.push_back({QStringLiteral("%1  %2 x %3").arg(name).arg(image.width())
                             .arg(image.height()), image, {}});
    }
    // Shelves, left to right, top to bottom.
    int x = kGap, y = kGap, shelf = 0, width = 0;
    for (Cell& c : cells) {
        // Images narrower than 200 px still take a 200 px slot, so their captions have room.
        const int w = std::max(c.image.width(), 200);
        // For example, at x = 2300 a 300-wide image needs 2300 + 300 + 16 = 2616 > 2600, so it
        // starts a new shelf at x = 16. The x > kGap test stops a too-wide image from leaving an
        // empty shelf before it.
        if (x + w + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        c.at = QPoint(x, y);
        x += w + kGap;
        width = std::max(width, x);
        // A shelf is as tall as its tallest image plus the caption strip plus 2 px.
        shelf = std::max(shelf, c.image.height() + kLabel + 2);
    }
    // With no cells, the sheet is 400 by 32 (two gaps).
    const QSize sheetSize(std::max(width, 400), y + shelf + kGap);
    QImage sheet(sheetSize, QImage::Format_RGB32);
    sheet.fill(QColor(0x9A, 0xA5, 0xB1));
    QPainter p(&sheet);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    for (const Cell& c : cells) {
        p.setPen(Qt::black);
        p.drawText(QRect(c.at, QSize(std::max(c.image.width(), 200), kLabel)),
                   Qt::AlignLeft | Qt::AlignVCenter, c.label);
        const QPoint imageAt = c.at + QPoint(0, kLabel + 1);
        // The board is painted first so that transparent pixels show it rather than the grey
        // sheet.
        p.drawImage(imageAt, checkerboard(c.image.size()));
        p.drawImage(imageAt, c.image);
    }
    p.end();
    if (!sheet.save(args[1])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    std::printf("%s: %zu diagrams\n", qPrintable(args[1]), cells.size());
    // Returns 1 if any file failed, even though the sheet was written.
    return problems == 0 ? 0 : 1;
}
