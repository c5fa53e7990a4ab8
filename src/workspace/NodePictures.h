#pragma once
// The pictures of the nodes painted lately, each the node's own painting (FlowShape::paintOn)
// of the whole node, kept within a bound in bytes: a repaint where the same nodes show again (a
// scroll step moves every node, and each is painted anew) copies their pixels instead of drawing
// their outlines and captions again. A node's picture is dropped when the node asks for a
// repaint (every change of it that shows does) or goes, and never read at a size the node no
// longer has.
//
// A node bigger than kSmallNode is kept only when most of it shows, or when the repaint before
// painted it too (one that shows a sliver once is painted where it shows), and one repaint keeps
// no more than kBigBytesPerPaint of them. No picture is kept at the cost of one the same repaint
// used: with more nodes in view than the bound holds, the first ones painted keep theirs and the
// others are painted anew.
#include <QImage>
#include <list>
#include <unordered_map>

class FlowShape;
class QObject;
class QRect;

class NodePictures
{
public:
    static constexpr qsizetype kBytes = qsizetype(48) << 20;
    static constexpr qsizetype kSmallNode = 96 * 48;  // pixels
    // The bytes of big nodes' pictures one repaint may make.
    static constexpr qsizetype kBigBytesPerPaint = qsizetype(12) << 20;

    explicit NodePictures(qsizetype bound = kBytes) : m_bound(bound) {}

    // A repaint begins: the pictures it uses are not given up for others until the next.
    void beginPaint()
    {
        ++m_paint;
        m_bigBudget = kBigBytesPerPaint;
    }

    // The picture of `node` (its own pixels, the whole node), painted now when it is not kept
    // and `shown` (the part of it that shows, its own pixels) is most of it and there is room;
    // null otherwise (the caller paints the node itself).
    const QImage* pictureOf(const FlowShape& node, const QRect& shown);

    void forget(const QObject* node);
    void clear();

    qsizetype bytes() const { return m_bytes; }

private:
    static constexpr size_t kPassedNodes = 1 << 17;

    bool worthKeeping(const FlowShape& node, qsizetype area, const QRect& shown);

    struct Entry
    {
        QImage pixels;
        quint64 lastPaint;
        std::list<const QObject*>::iterator at;
    };
    std::unordered_map<const QObject*, Entry> m_entries;
    std::list<const QObject*> m_order;  // most lately used first
    // The repaint that last painted each big node not kept (a key only: never read through).
    std::unordered_map<const QObject*, quint64> m_passed;
    qsizetype m_bound;
    qsizetype m_bigBudget = kBigBytesPerPaint;
    qsizetype m_bytes = 0;
    quint64 m_paint = 0;
};
