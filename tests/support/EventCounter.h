#pragma once
// An event filter that notes each object it sees receive events of one type, once per event:
// install it on the objects to watch.
#include <QEvent>
#include <QObject>

#include <set>

namespace testsupport {

class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type) : m_type(type) {}

    std::multiset<QObject*> seen;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == m_type)
            seen.insert(watched);
        return false;
    }

private:
    QEvent::Type m_type;
};

} // namespace testsupport
