// The code view: generating the BASIC text of a chart of 1,000 nodes and showing it in a
// screen-sized code view ("generate_and_show"), and one key press in a code view whose 1001
// lines all hold text ("key_press"; rows_drawn counts the text rows the key redrew, expected 1).
#include "chart/CodeGenerator.h"
#include "controls/CodeBox.h"
#include "controls/PropertyValues.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace {

constexpr int kNodes = 1000;
const QSize kViewSize(1880, 1050);  // the code-view panel of a maximized 1920 x 1200 window

std::unique_ptr<CodeBox> screenSizedView()
{
    auto view = std::make_unique<CodeBox>();
    const QFont ambient = Canvas::makeFont(QStringLiteral("Arial"), 8);
    PropertyBag bag;
    bag.write(QStringLiteral("BackColor"), propertyvalues::color(0xFFFFFF), propertyvalues::color(CodeBox::kDefaultBackColor));
    bag.write(QStringLiteral("Font"), propertyvalues::font(Canvas::makeFont(QStringLiteral("Courier New"), 9.75)),
              propertyvalues::font(ambient));
    view->resize(kViewSize);
    view->ReadProperties(bag, ambient);
    view->show();
    return view;
}

// Start, 998 statements and Stop joined by exit 1.
workspacemodel::WorkspaceModel longChart()
{
    workspacemodel::WorkspaceModel m;
    for (int i = 1; i <= kNodes; ++i) {
        const int k = m.createNode();
        auto& n = m.node(k);
        n.title = i == 1 ? QStringLiteral("Start") : i == kNodes ? QStringLiteral("Stop") : QStringLiteral("Process");
        n.caption = QStringLiteral("x%1 = x%2 + 1").arg(i).arg(i - 1);
        n.controlData = i == 1 ? QStringLiteral("Dim x1, x2, x3") : QString();
        m.setNextShape(k, 1, i < kNodes ? k + 1 : 0);
    }
    return m;
}

void generate_and_show(benchmark::State& state)
{
    const workspacemodel::WorkspaceModel chart = longChart();
    auto view = screenSizedView();
    for (auto _ : state) {
        for (int i = codegen::kFirstClearedLine; i <= codegen::kLastClearedLine; ++i)
            view->setTextboxLine(i, QString());
        for (const codegen::Line& line : codegen::generate(chart, codegen::Language::Basic))
            view->setTextboxLine(line.index, line.text);
        view->repaint();
    }
    state.counters["lines"] = static_cast<double>(kNodes);
}
BENCHMARK(generate_and_show)->Unit(benchmark::kMillisecond);

void key_press(benchmark::State& state)
{
    auto view = screenSizedView();
    for (int i = 0; i <= codebox::kLastIndex; ++i)
        view->setTextboxLine(i, QStringLiteral("   If x%1 = \"text\" Then y = y & \"more\" ' note").arg(i));
    view->setCurrent_Line(10);
    view->takeDrawnRegion();
    const int rowHeight = view->rowHeightPixels();
    bool type = true;
    for (auto _ : state) {
        // Alternately type a letter and take it away again, so the line stays as it was.
        QKeyEvent press(QEvent::KeyPress, type ? Qt::Key_Q : Qt::Key_Backspace, Qt::NoModifier,
                        type ? QStringLiteral("q") : QStringLiteral("\b"));
        QApplication::sendEvent(view.get(), &press);
        view->repaint(view->takeDrawnRegion());
        type = !type;
    }
    // One more press to report the rows a single key redraws.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QApplication::sendEvent(view.get(), &press);
    const QRect drawn = view->takeDrawnRegion().boundingRect();
    state.counters["rows_drawn"] = rowHeight > 0 ? static_cast<double>((drawn.height() + rowHeight - 1) / rowHeight) : 0;
}
BENCHMARK(key_press)->Unit(benchmark::kMicrosecond);

} // namespace
