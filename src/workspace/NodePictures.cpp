#include "workspace/NodePictures.h"

#include "controls/FlowShape.h"

#include <QPainter>

const QImage* NodePictures::pictureOf(const FlowShape& node, const QRect& shown)
{
    if (const auto kept = m_entries.find(&node); kept != m_entries.end() && kept->second.pixels.size() != node.size()) {
        forget(&node);  // resized without a word (a picture of another size must not be read)
    } else if (kept != m_entries.end()) {
        kept->second.lastPaint = m_paint;
        m_order.splice(m_order.begin(), m_order, kept->second.at);
        return &kept->second.pixels;
    }
    const qsizetype area = qsizetype(node.width()) * node.height();
    const qsizetype bytes = area * 4;
    if (area <= 0 || bytes > m_bound / 16 || !worthKeeping(node, area, shown))
        return nullptr;
    // A big node is painted whole to be kept where less of it may show: within a budget per
    // repaint, so that the repaint after a chart opens does not paint every big node whole.
    const bool big = area > kSmallNode;
    if (big && bytes > m_bigBudget)
        return nullptr;
    while (m_bytes + bytes > m_bound) {
        const auto oldest = m_entries.find(m_order.back());
        if (oldest->second.lastPaint == m_paint)
            return nullptr;  // every picture kept shows in this repaint
        m_bytes -= oldest->second.pixels.sizeInBytes();
        m_entries.erase(oldest);
        m_order.pop_back();
    }
    QImage pixels(node.size(), QImage::Format_RGB32);
    if (pixels.isNull())
        return nullptr;
    {
        QPainter p(&pixels);
        node.paintOn(p, node.rect());
    }
    if (big)
        m_bigBudget -= bytes;
    m_order.push_front(&node);
    const auto [entry, added] = m_entries.emplace(&node, Entry{std::move(pixels), m_paint, m_order.begin()});
    m_bytes += entry->second.pixels.sizeInBytes();
    return &entry->second.pixels;
}

bool NodePictures::worthKeeping(const FlowShape& node, qsizetype area, const QRect& shown)
{
    // A small node is kept however little of it shows; a big one when most of it does, or
    // when it was painted in the repaint before too (a node beside one being dragged, or under
    // nodes that scroll with it).
    if (area <= kSmallNode || qsizetype(shown.width()) * shown.height() * 2 >= area)
        return true;
    if (m_passed.size() > kPassedNodes)
        m_passed.clear();
    const auto [last, first] = m_passed.try_emplace(&node, m_paint);
    const bool again = !first && last->second + 1 == m_paint;
    last->second = m_paint;
    return again;
}

void NodePictures::forget(const QObject* node)
{
    m_passed.erase(node);
    const auto kept = m_entries.find(node);
    if (kept == m_entries.end())
        return;
    m_bytes -= kept->second.pixels.sizeInBytes();
    m_order.erase(kept->second.at);
    m_entries.erase(kept);
}

void NodePictures::clear()
{
    m_passed.clear();
    m_entries.clear();
    m_order.clear();
    m_bytes = 0;
}
