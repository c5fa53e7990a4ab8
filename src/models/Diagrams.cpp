/*
 * Renders SVG diagrams from resources into images of an exact pixel size and keeps each rendering
 * in a process-wide cache keyed by name and size. image() renders on a miss, while prefetch()
 * renders the missing ones in parallel and inserts them only afterwards. Description texts are
 * read with their line breaks turned into '\n', and their length is counted as the text box counts
 * it.
 */
#include "models/Diagrams.h"

#include "platform/EveryProcessor.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <vector>

namespace diagrams {

QString resourcePath(const QString& name)
{
    return QStringLiteral(":/diagrams/%1.svg").arg(name);
}

bool exists(const QString& name) { return QFile::exists(resourcePath(name)); }

QImage renderFile(const QString& path, QSize size)
{
    // A zero or negative width or height, or a missing file, gives a null QImage before any
    // renderer is built.
    if (size.isEmpty() || !QFile::exists(path))
        return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    // The image is filled transparent first, so whatever the SVG leaves unpainted stays
    // see-through.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    return image;
}

namespace {

QHash<QString, QImage>& cache()
{
    // prefetch() writes to this map only after the parallel rendering has returned, so the worker
    // lambdas never touch it.
    static QHash<QString, QImage> images;
    return images;
}

QString cacheKey(const QString& name, QSize size)
{
    // "Ansoff" at 338 x 332 gives "Ansoff@338x332", so one diagram wanted at two sizes is kept
    // twice.
    return QStringLiteral("%1@%2x%3").arg(name).arg(size.width()).arg(size.height());
}

} // namespace

void clearCache() { cache().clear(); }

void prefetch(const QList<QPair<QString, QSize>>& wanted)
{
    struct Job
    {
        QString name;
        QSize size;
        QImage image;
    };
    std::vector<Job> jobs;
    // A name wanted twice and not yet cached becomes two jobs; the second insert replaces the
    // first with an equal image.
    for (const auto& [name, size] : wanted) {
        if (!cache().contains(cacheKey(name, size)))
            jobs.push_back({name, size, {}});
    }
    // With zero or one job, the work is done through image() on this thread, and no workers are
    // set up.
    if (jobs.size() < 2) {
        for (const Job& job : jobs)
            image(job.name, job.size);
        return;
    }
    // Each call writes only its own jobs[i].image, and the vector is not resized while this runs.
    everyprocessor::forEachIndex(jobs.size(), [&jobs](std::size_t i) {
        jobs[i].image = renderFile(resourcePath(jobs[i].name), jobs[i].size);
    });
    // A failed render is kept too, as a null image, so image() returns it later without trying
    // again.
    for (const Job& job : jobs)
        cache().insert(cacheKey(job.name, job.size), job.image);
}

QImage image(const QString& name, QSize size)
{
    auto& images = cache();
    const QString key = cacheKey(name, size);
    auto it = images.constFind(key);
    if (it != images.constEnd())
        return *it;
    const QImage rendered = renderFile(resourcePath(name), size);
    images.insert(key, rendered);
    return rendered;
}

} // namespace diagrams

namespace descriptions {

QString resourcePath(const QString& name)
{
    return QStringLiteral(":/texts/%1.txt").arg(name);
}

QString text(const QString& name)
{
    QFile file(resourcePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString content = QString::fromUtf8(file.readAll());
    // CR LF is replaced before a lone CR, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
    content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    content.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return content;
}

int designLength(const QString& text)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // "ab\ncd" and "ab\r\ncd" both give 5 characters plus 1 for the break, which is 6; a lone '\r'
    // is not turned into '\n' here and counts as 1.
    return static_cast<int>(normal.size() + normal.count(QLatin1Char('\n')));
}

} // namespace descriptions
