// A window's backing store gets its pages before its first paint: the paint itself then takes
// no page fault, and the whole window is still painted. On the offscreen platform (a heap
// image) and under a real X server and window manager (a shared-memory image, a maximized size
// the window manager gives after the window is shown).
#include "platform/WindowPages.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

namespace {

#if defined(Q_OS_LINUX)

long minorFaultsOfThisThread()
{
    rusage usage = {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// A fresh mapping of `pages` pages, none of them touched yet.
struct FreshPages
{
    explicit FreshPages(int pages) : page(sysconf(_SC_PAGESIZE)), size(pages * page)
    {
        data = static_cast<char*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    }
    ~FreshPages()
    {
        if (data != MAP_FAILED)
            munmap(data, size);
    }
    std::vector<bool> resident() const
    {
        std::vector<unsigned char> in(size / page);
        mincore(data, size, in.data());
        std::vector<bool> out;
        for (unsigned char c : in)
            out.push_back(c & 1);
        return out;
    }
    long page;
    long size;
    char* data = nullptr;
};

struct BlockCase
{
    const char* name;
    int offset;  // bytes from the mapping's start
    int size;
    std::vector<bool> resident;  // of the mapping's 4 pages, afterwards
};

TEST(WindowPages, PopulateProvidesEveryPageHoldingAByteOfTheBlockAndNoOther)
{
    const long page = sysconf(_SC_PAGESIZE);
    const int p = static_cast<int>(page);
    const BlockCase cases[] = {
        {"whole pages", p, 2 * p, {false, true, true, false}},
        {"starting and ending inside pages", p / 2, p + 2, {true, true, false, false}},
        {"one byte", 3 * p + 7, 1, {false, false, false, true}},
        {"the whole mapping", 0, 4 * p, {true, true, true, true}},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        FreshPages pages(4);
        ASSERT_NE(pages.data, MAP_FAILED);
        ASSERT_EQ(pages.resident(), std::vector<bool>(4, false));
        ASSERT_TRUE(windowpages::populate(pages.data + c.offset, c.size));
        EXPECT_EQ(pages.resident(), c.resident);
    }
}

TEST(WindowPages, PopulateKeepsWhatThePagesHoldAndRefusesNothingToDo)
{
    FreshPages pages(2);
    ASSERT_NE(pages.data, MAP_FAILED);
    pages.data[5] = 'k';
    ASSERT_TRUE(windowpages::populate(pages.data, pages.size));
    EXPECT_EQ(pages.data[5], 'k');
    EXPECT_EQ(pages.data[pages.page], 0);
    EXPECT_FALSE(windowpages::populate(nullptr, 100));
    EXPECT_FALSE(windowpages::populate(pages.data, 0));
}

// A window whose first paint writes every pixel itself (no background painted before it) and
// counts the page faults that writing takes.
class CountingWindow : public QWidget
{
public:
    CountingWindow()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    int paints = 0;
    long faultsInFirstPaint = -1;
    QSize firstPaintSize;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const long before = minorFaultsOfThisThread();
        p.fillRect(rect(), QColor(0x20, 0x60, 0xA0));
        if (paints++ == 0) {
            faultsInFirstPaint = minorFaultsOfThisThread() - before;
            firstPaintSize = size();
        }
    }
};

// Every pixel of the window's backing store is the colour its paint wrote.
void expectWhollyPainted(CountingWindow& w)
{
    QPaintDevice* device = w.backingStore()->paintDevice();
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->devType(), QInternal::Image);
    const QImage image = static_cast<QImage*>(device)->copy();
    ASSERT_EQ(image.size(), w.size());
    const QRgb painted = QColor(0x20, 0x60, 0xA0).rgb();
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            if (image.pixel(x, y) != painted)
                FAIL() << "unpainted pixel at " << x << "," << y;
        }
    }
}

void expectFirstPaintWithoutFaults(CountingWindow& w)
{
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.paints > 0; }, 10000));
    // Without the pages provided first, the fill faults once for each of the window's pages:
    // here more than a thousand.
    const long pages = long(w.firstPaintSize.width()) * w.firstPaintSize.height() * 4 / sysconf(_SC_PAGESIZE);
    ASSERT_GT(pages, 1000);
    EXPECT_LT(w.faultsInFirstPaint, pages / 20) << "of " << pages << " pages";
    expectWhollyPainted(w);
}

TEST(WindowPages, AWindowsFirstPaintTakesNoPageFaultAndPaintsItAll)
{
    windowpages::populateBeforeFirstPaint();
    windowpages::populateBeforeFirstPaint();  // once is enough; twice changes nothing
    CountingWindow w;
    w.resize(1200, 1000);
    w.show();
    expectFirstPaintWithoutFaults(w);
    EXPECT_EQ(w.firstPaintSize, QSize(1200, 1000));
    // Later paints of the same buffer go on as before.
    const int paints = w.paints;
    w.repaint();
    EXPECT_EQ(w.paints, paints + 1);
    expectWhollyPainted(w);
}

// What the window's backing store was when its window was first exposed, seen after the
// application's filters (the one populateBeforeFirstPaint installs among them) and before the
// window itself handles the exposure, where Qt sizes the store for its own first paint: sized
// to the window then only when the filter prepared it.
class StoreAtFirstExposure : public QObject
{
public:
    explicit StoreAtFirstExposure(QWidget& window) : m_window(window)
    {
        window.winId();
        window.windowHandle()->installEventFilter(this);
    }
    bool seen = false;
    QSize storeSize;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen && event->type() == QEvent::Expose
            && static_cast<QWindow*>(watched)->isExposed()) {
            seen = true;
            storeSize = m_window.backingStore() ? m_window.backingStore()->size() : QSize();
        }
        return false;
    }

private:
    QWidget& m_window;
};

struct WindowCase
{
    const char* name;
    int widgets;    // the window and the widgets it holds
    bool prepared;  // by the filter, or left to Qt
};

TEST(WindowPages, AWindowUpToTheWidgetBoundIsPreparedAndOneBeyondItLeftToQt)
{
    windowpages::populateBeforeFirstPaint();
    const WindowCase cases[] = {
        {"a few widgets", 12, true},
        {"at the bound", windowpages::kMostWidgets, true},
        {"one over the bound", windowpages::kMostWidgets + 1, false},
        {"thousands over the bound", 4 * windowpages::kMostWidgets, false},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        CountingWindow w;
        auto* holder = new QWidget(&w);  // nested: every widget of the window counts
        for (int i = 1; i < c.widgets; ++i)
            (new QWidget(holder))->hide();
        EXPECT_EQ(windowpages::worthPreparing(&w), c.prepared);
        w.resize(1200, 1000);
        const StoreAtFirstExposure store(w);
        w.show();
        ASSERT_TRUE(QTest::qWaitFor([&w] { return w.paints > 0; }, 10000));
        ASSERT_TRUE(store.seen);
        const std::string size = std::to_string(store.storeSize.width()) + "x"
                                 + std::to_string(store.storeSize.height());
        if (c.prepared) {
            EXPECT_EQ(store.storeSize, QSize(1200, 1000)) << "not prepared: the store is " << size;
        } else {
            EXPECT_TRUE(store.storeSize.isEmpty())
                << "a window of " << c.widgets << " widgets was prepared: the store is " << size;
        }
        // Left to Qt, the store comes from wherever the heap finds room (memory a window before
        // it gave back may still be mapped), so only the prepared one's faults are known.
        const long pages = 1200L * 1000 * 4 / sysconf(_SC_PAGESIZE);
        if (c.prepared) {
            EXPECT_LT(w.faultsInFirstPaint, pages / 20);
        }
        EXPECT_EQ(w.firstPaintSize, QSize(1200, 1000));
        expectWhollyPainted(w);
    }
}

// The real X server's shared-memory buffer, at the size the window manager gives a window shown
// maximized.
TEST(WindowPagesUnderWindowManager, AMaximizedWindowsFirstPaintTakesNoPageFaultAndPaintsItAll)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs a window manager";
    windowpages::populateBeforeFirstPaint();
    CountingWindow w;
    w.resize(400, 300);
    w.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 10000));
    expectFirstPaintWithoutFaults(w);
    const QSize screen = w.screen()->availableGeometry().size();
    EXPECT_GT(w.firstPaintSize.width(), screen.width() * 9 / 10);
    EXPECT_GT(w.firstPaintSize.height(), screen.height() * 8 / 10);
}

#endif

} // namespace
