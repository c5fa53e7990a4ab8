#include "app/Startup.h"

#include "app/WindowRegistry.h"
#include "content/DataFileNotice.h"
#include "platform/FileNames.h"
#include "platform/Forms.h"
#include "platform/HeapMemory.h"
#include "workspace/ChartCommands.h"
#include "workspace/ChartEditor.h"
#include "workspace/ChartRun.h"
#include "workspace/CodeView.h"
#include "workspace/FlowChart.h"
#include "workspace/TopicMenus.h"

#include <QApplication>
#include <QStringList>
#include <QThreadPool>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace startup {

void tuneMemory()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MB come from the heap (above that, a mapping each, as before: a huge
    // chart's buffers still go back to the system when freed), and up to 64 MB freed at the
    // heap's top stay for the next buffer.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, heapmemory::kTrimThreshold);
#endif
}

void limitPaintThreads()
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

FlowChart* createMainWindow()
{
    app::registerAllWindows();  // every form name known before the first window loads
    auto* main = new FlowChart;
    // Registered by name for UnloadFormsExcept, but owned by whoever created it: unloading it
    // (the shutdown unloads every window) closes it and never deletes it.
    Forms::adopt(main, QString::fromLatin1(FlowChart::kFormName), Forms::Ownership::Caller);
    new ChartEditor(main);  // a child of the main window
    chartcommands::attach(main, ChartEditor::of(main));
    chartrun::attach(main, ChartEditor::of(main));
    topicmenus::attach(main);
    codeview::attach(main, ChartEditor::of(main));
    return main;
}

QString argumentText(int argc, char** argv)
{
    QStringList args;
#ifdef Q_OS_WIN
    // Windows gives the arguments as UTF-16, which Qt reads whole.
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    args = QCoreApplication::arguments().mid(1);
#else
    // Qt's own list turns a byte that is not UTF-8 into U+FFFD, which names no file.
    for (int i = 1; i < argc; ++i)
        args << filenames::fromNative(QByteArray(argv[i]));
#endif
    return args.join(QLatin1Char(' '));
}

int runProgram(const QString& argumentText)
{
    datafilenotice::prefetch();  // read while the main window is made
    const std::unique_ptr<FlowChart> main(createMainWindow());
    main->load(argumentText);
    return QApplication::exec();
}

} // namespace startup
