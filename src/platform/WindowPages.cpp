#include "platform/WindowPages.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdint>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace windowpages {

bool populate(const void* data, qsizetype size)
{
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    if (!data || size <= 0)
        return false;
    // The range widened to whole pages: the first and last pages hold bytes of the block, so
    // they are mapped, and their other bytes are left as they are.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = first & ~(page - 1);
    const std::uintptr_t end = (first + static_cast<std::uintptr_t>(size) + page - 1) & ~(page - 1);
    return madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0;
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
    return false;
#endif
}

namespace {

// Whether `parent` holds at most `budget` widgets, counted down; stops counting beyond it.
bool holdsAtMost(const QObject* parent, int& budget)
{
    for (const QObject* child : parent->children()) {
        if (child->isWidgetType() && --budget < 0)
            return false;
        if (!holdsAtMost(child, budget))
            return false;
    }
    return true;
}

class FirstExposure : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType())
            prepare(static_cast<QWindow*>(watched));
        return false;
    }

private:
    static void prepare(QWindow* window)
    {
        if (!window->isExposed() || !window->handle())
            return;
        QWidget* widget = QWidget::find(window->winId());
        QBackingStore* store = widget && widget->isWindow() ? widget->backingStore() : nullptr;
        // Painted before (its store has a size) or nothing to paint.
        if (!store || !store->size().isEmpty() || widget->size().isEmpty())
            return;
        if (!worthPreparing(widget))
            return;
        // The size the paint would give it, so the paint keeps this buffer. The whole window is
        // dirty anyway on its first exposure; marking it so keeps every part of the fresh buffer
        // painted whatever the paint would have decided on its own.
        store->resize(widget->size());
        widget->update();
        // The buffer is the platform's image, except on a scaled screen before its first paint
        // (no image yet): then the paint faults its pages in as before.
        QPaintDevice* device = store->paintDevice();
        if (device && device->devType() == QInternal::Image) {
            const auto* image = static_cast<const QImage*>(device);
            populate(image->constBits(), image->sizeInBytes());
        }
    }
};

} // namespace

bool worthPreparing(const QWidget* window)
{
    int budget = kMostWidgets;
    return holdsAtMost(window, budget);
}

void populateBeforeFirstPaint()
{
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    static QPointer<QObject> installed;
    if (installed || !qApp)
        return;
    installed = new FirstExposure(qApp);
    qApp->installEventFilter(installed);
#endif
    // Elsewhere nothing is gained: the paint faults its pages in as before.
}

} // namespace windowpages
