#include "models/Diagrams.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace diagrams {

QString resourcePath(const QString& name)
{
    return QStringLiteral(":/diagrams/%1.svg").arg(name);
}

bool exists(const QString& name) { return QFile::exists(resourcePath(name)); }

QImage renderFile(const QString& path, QSize size)
{
    if (size.isEmpty() || !QFile::exists(path))
        return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    return image;
}

QImage image(const QString& name, QSize size)
{
    static QHash<QString, QImage> cache;
    const QString key = QStringLiteral("%1@%2x%3").arg(name).arg(size.width()).arg(size.height());
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const QImage rendered = renderFile(resourcePath(name), size);
    cache.insert(key, rendered);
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
    content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    content.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return content;
}

int designLength(const QString& text)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return static_cast<int>(normal.size() + normal.count(QLatin1Char('\n')));
}

} // namespace descriptions
