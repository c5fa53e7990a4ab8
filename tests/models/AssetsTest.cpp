// Every catalogue row's assets: its diagram renders at exactly the row's size (opaque where the
// row says no pixel is transparent) and keeps to what QtSvg draws; its description exists and
// is within 10% of the designed length, and every shipped text ends with a whole sentence.
#include "support/TestSupport.h"

#include "models/Diagrams.h"
#include "models/catalogue/Catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QThreadPool>
#include <gtest/gtest.h>

using namespace catalogue;

namespace {

// Reads the diagram's resource file as UTF-8 text for the pattern checks. A file that cannot be
// opened gives an empty string, and the style test skips it because the rendering test already
// reports a missing diagram.
QString svgSource(const QString& name)
{
    QFile file(diagrams::resourcePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Converting to ARGB32 first lets every scanline be read as one QRgb per pixel, whatever format
// the render produced. The scan stops at the first pixel whose alpha is below 255. An image with
// no pixels counts as opaque.
bool fullyOpaque(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

// Returns the number of matches of pattern in text. The pattern is compiled anew on each call, and
// the qsizetype result is narrowed to int for the gtest comparisons.
int count(const QString& text, const QString& pattern)
{
    return static_cast<int>(text.count(QRegularExpression(pattern)));
}

} // namespace

// For each row with a diagram, the file must exist and parse, declare exactly the row's size, and
// use a viewBox of that size starting at the origin. Drawing at the row size then maps one SVG
// unit to one pixel; for example, a 395 x 164 row needs the viewBox 0 0 395 164.
TEST(Assets, EveryDiagramRendersAtItsRowSize)
{
    for (const CatalogueRow* row : all()) {
        if (!hasDiagram(row->variant))
            continue;
        const QString name = QString::fromLatin1(row->name);
        const QSize size(row->diagramWidth, row->diagramHeight);
        // An ASSERT here ends the whole test, so rows after the first missing or unparsable
        // diagram go unchecked until it is present.
        ASSERT_TRUE(diagrams::exists(name)) << "missing diagram " << row->name;
        QSvgRenderer renderer(diagrams::resourcePath(name));
        ASSERT_TRUE(renderer.isValid()) << row->name;
        EXPECT_EQ(renderer.defaultSize(), size) << row->name;
        EXPECT_EQ(renderer.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(size))) << row->name;
        const QImage image = diagrams::renderFile(diagrams::resourcePath(name), size);
        ASSERT_EQ(image.size(), size) << row->name;
        // Only rows marked Opaque are scanned; any other alpha setting lets the diagram keep
        // transparent pixels.
        if (row->diagramAlpha == DiagramAlpha::Opaque) {
            EXPECT_TRUE(fullyOpaque(image)) << row->name << " has transparent pixels";
        }
    }
}

// Checks the SVG text itself, not its rendering: enough shapes and labels, and none of the
// elements or attributes the style leaves out.
TEST(Assets, DiagramsKeepToTheHouseStyle)
{
    for (const CatalogueRow* row : all()) {
        if (!hasDiagram(row->variant))
            continue;
        const QString svg = svgSource(QString::fromLatin1(row->name));
        if (svg.isEmpty())
            continue;  // reported by the rendering test
        // The \b after each tag name keeps longer tags out, so <linearGradient is not counted as a
        // <line.
        const int shapes = count(svg, QStringLiteral("<(rect|circle|ellipse|line|polyline|polygon|path)\\b"));
        // At least seven shape tags are needed: six drawn shapes plus the background rectangle.
        EXPECT_GE(shapes, 6 + 1) << row->name << ": too few shapes";  // + the background
        EXPECT_GE(count(svg, QStringLiteral("<text\\b")), 3) << row->name << ": too few labels";
        EXPECT_EQ(count(svg, QStringLiteral("<(style|marker|filter)\\b")), 0) << row->name;
        // The [^>]* keeps the search inside one tspan tag, so a positioning attribute on a later
        // element is not counted against it.
        EXPECT_EQ(count(svg, QStringLiteral("<tspan[^>]*\\b(x|y|dx|dy)=")), 0) << row->name;
        // Only font-family written as an attribute is matched. Each such value must be exactly
        // Liberation Sans, so a list with fallback families fails too.
        const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
        for (auto it = family.globalMatch(svg); it.hasNext();) {
            EXPECT_EQ(it.next().captured(1), "Liberation Sans") << row->name;
        }
        // The capture takes the leading digits and dots, so a value such as 9.5px reads as 9.5.
        // Sizes set inside a style attribute are not matched.
        const QRegularExpression fontSize(QStringLiteral("font-size=\"([0-9.]+)"));
        for (auto it = fontSize.globalMatch(svg); it.hasNext();) {
            EXPECT_GE(it.next().captured(1).toDouble(), 9.0) << row->name << ": text below 9 px";
        }
    }
}

// The tolerance is a tenth of the designed length: a row designed at 500 characters accepts 450 to
// 550.
TEST(Assets, EveryDescriptionIsWithinTenPercentOfItsLength)
{
    for (const CatalogueRow* row : all()) {
        if (!hasText1(row->variant))
            continue;
        const QString text = descriptions::text(QString::fromLatin1(row->name));
        ASSERT_FALSE(text.isEmpty()) << "missing description " << row->name;
        const int length = descriptions::designLength(text);
        EXPECT_NEAR(length, row->descriptionLength, row->descriptionLength / 10.0)
            << row->name << " (line breaks count as CR LF)";
    }
}

namespace {

// What a cut leaves behind, for the texts the length check lets through: every shipped text
// ends with a whole sentence (closing punctuation, perhaps inside a bracket or quote it
// closes) and the file's one closing line break, and leaves no bracket or quote open.
QString endDamage(const QString& text)
{
    // The checks run in a fixed order and the first failure is returned, so an empty result means
    // the text is whole. Trace for "One. Two (2).\n": the closing line break is set aside, the
    // trailing ')' is stepped over, '.' stands before it, the line break was present, and the one
    // '(' matches the one ')'.
    const bool lineBreak = text.endsWith(QLatin1Char('\n'));
    const QString body = lineBreak ? text.chopped(1) : text;
    // Only one line break is set aside. A second one, or a space before it, stays at the end of
    // the body and is reported here.
    if (!body.isEmpty() && body.back().isSpace())
        return QStringLiteral("a blank line or space after its last sentence");
    static const QString closers = QStringLiteral(u")]\"\u201D\u2019'");
    qsizetype end = body.size();
    // Steps back over any run of closing brackets and quotes, so a sentence may end inside them,
    // as in “Why?”.
    while (end > 0 && closers.contains(body[end - 1]))
        --end;
    // An empty text, or one made only of closers, reaches end 0 and fails here before the line
    // break is looked at.
    if (end == 0 || !QStringLiteral(".?!").contains(body[end - 1]))
        return QStringLiteral("no closing punctuation at its end");
    if (!lineBreak)
        return QStringLiteral("no line break after its last sentence");
    const struct
    {
        QChar open, close;
    } pairs[] = {{u'(', u')'}, {u'[', u']'}, {u'\u201C', u'\u201D'}};
    for (const auto& p : pairs) {
        // Each pair is counted over the whole body, so only the totals must agree, not their
        // order. Single quotes are stepped over at the end but never counted.
        if (body.count(p.open) != body.count(p.close))
            return QStringLiteral("an open %1").arg(p.open);
    }
    // Straight double quotes open and close with the same character, so an odd count means one is
    // left open.
    if (body.count(QLatin1Char('"')) % 2 != 0)
        return QStringLiteral("an open quote");
    return {};
}

} // namespace

// Runs over every file in the texts resource folder, not only over catalogue rows. The floor of 90
// files keeps the loop from passing on an empty or missing folder. completeBaseName drops the last
// suffix, giving the name that descriptions::text takes.
TEST(Assets, EveryTextEndsWithAWholeSentence)
{
    const QStringList names = QDir(QStringLiteral(":/texts")).entryList(QDir::Files);
    ASSERT_GE(names.size(), 90);
    for (const QString& name : names) {
        const QString text = descriptions::text(QFileInfo(name).completeBaseName());
        EXPECT_EQ(endDamage(text), QString()) << name.toStdString() << " ends \""
                                              << text.right(40).toStdString() << '"';
    }
}

TEST(Assets, ACutTextIsToldFromAWholeOne)
{
    const struct
    {
        const char* name;
        const char16_t* text;
        bool whole;
    } cases[] = {
        {"whole", u"One. Two (2).\n", true},
        {"question inside a quote", u"He asked \u201CWhy?\u201D\n", true},
        {"cut in a word", u"One. Tw\n", false},
        {"cut before the line break", u"One. Two.", false},
        {"a blank line left", u"One. Two.\n\n", false},
        {"a space left", u"One. Two. \n", false},
        {"cut inside a bracket", u"One (see. Two.\n", false},
        {"cut inside a quote", u"One \"two. Three.\n", false},
        {"cut inside a curly quote", u"One \u201Ctwo. Three.\n", false},
        {"empty", u"", false},
    };
    // Only whether some damage was found is compared, not which message came back.
    for (const auto& c : cases)
        EXPECT_EQ(endDamage(QString::fromUtf16(c.text)).isEmpty(), c.whole) << c.name;
}

TEST(Assets, LengthCountsEveryLineBreakAsTwoCharacters)
{
    // Four letters plus two line breaks counted as two each: 4 + 2 × 2 = 8. The CR LF spelling
    // gives the same 8, so a CR before LF adds nothing.
    EXPECT_EQ(descriptions::designLength(QStringLiteral("ab\ncd\n")), 8);
    EXPECT_EQ(descriptions::designLength(QStringLiteral("ab\r\ncd\r\n")), 8);
    EXPECT_EQ(descriptions::designLength(QString()), 0);
}

TEST(Assets, CommonWindowIcon)
{
    const QImage icon(QStringLiteral(":/icons/window.png"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);  // a face on a transparent ground
}

TEST(Assets, MissingOrBrokenDiagramGivesANullImage)
{
    // Both a resource that does not exist and a file that fails to parse must come back null, not
    // as a blank image of the asked size.
    EXPECT_TRUE(diagrams::renderFile(QStringLiteral(":/diagrams/NoSuchWindow.svg"), {10, 10}).isNull());
    const QString broken = testsupport::freshFolder(QStringLiteral("svg")) + QStringLiteral("/bad.svg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg this is not");
    file.close();
    EXPECT_TRUE(diagrams::renderFile(broken, {10, 10}).isNull());
}

TEST(Assets, BundlePrefetchRendersWhatAloneWouldAndLeavesThePaintPoolNarrow)
{
    // The program keeps the global pool to one thread for painting; a bundle widens it only
    // while its diagrams render.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int before = pool->maxThreadCount();
    // The pool is narrowed to one thread first, so the check after prefetch shows whether prefetch
    // put the limit back.
    pool->setMaxThreadCount(1);
    QList<QPair<QString, QSize>> wanted;
    // Gathers the diagram rows of the first three launcher buttons, each paired with its row's
    // size.
    for (int button = 0; button < 3; ++button) {
        for (const CatalogueRow* row : bundle(button)) {
            if (hasDiagram(row->variant))
                wanted.append({QString::fromLatin1(row->name), QSize(row->diagramWidth, row->diagramHeight)});
        }
    }
    ASSERT_GE(wanted.size(), 2);  // several at a time, on the worker threads
    // Clearing the cache first makes every image looked up below come from this prefetch, not from
    // an earlier test.
    diagrams::clearCache();
    diagrams::prefetch(wanted);
    EXPECT_EQ(pool->maxThreadCount(), 1);
    // QImage equality compares pixel data, so each prefetched image must match a fresh single
    // render exactly.
    for (const auto& [name, size] : wanted) {
        EXPECT_EQ(diagrams::image(name, size), diagrams::renderFile(diagrams::resourcePath(name), size))
            << name.toStdString();
    }
    // Clearing the cache and restoring the pool limit lets later tests start from the state this
    // test found.
    diagrams::clearCache();
    pool->setMaxThreadCount(before);
}
