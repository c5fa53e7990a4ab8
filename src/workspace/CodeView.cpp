/*
 * Builds the code view `txtCode` from its design data, shows the chart as BASIC or Pascal text in
 * place of the diagram, and counts a file's words. `attach` makes a `ViewSwitcher` owned by the
 * main window and hooks it to the "Switch &View" handler. Each `SwitchView` call first clears the
 * code view's lines, then either shows the diagram frame or fills the code view from
 * `codegen::generate` and shows its panel. The code view is reached only through a callback, so it
 * is made on first use.
 */
#include "workspace/CodeView.h"

#include "content/DataFile.h"
#include "controls/CodeBox.h"
#include "controls/PropertyValues.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"

#include <QFrame>
#include <QWidget>

namespace codeview {

QString txtCodeKeywords()
{
    // The Pascal words are added after the control's own list, joined by a leading comma.
    return codebox::defaultKeywords()
           + QStringLiteral(",Program,Begin,End,Writeln,Readln,Write,Read,Char,ShortInt,LongInt,Real,Atn,Sin,Cos,"
                            "ArcTan,Tan,Trunc,Mid,Div,Mod,End.,End;");
}

namespace {

constexpr VbColor kWhite = 0xFFFFFF;

// The host's font: what the main window's controls are designed in.
QFont ambientFont() { return Canvas::makeFont(QStringLiteral("Arial"), 8.25); }

} // namespace

PropertyBag txtCodeDesign()
{
    namespace pv = propertyvalues;
    PropertyBag bag;
    // Each write gives the design value, then the default it is compared against; Keywords follows
    // the same pattern with the extended list against `defaultKeywords()`.
    bag.write(QStringLiteral("BackColor"), pv::color(kWhite), pv::color(CodeBox::kDefaultBackColor));
    bag.write(QStringLiteral("CurrentX"), pv::single(1000), pv::single(0));
    bag.write(QStringLiteral("CurrentY"), pv::single(639), pv::single(0));
    bag.write(QStringLiteral("Font"), pv::font(Canvas::makeFont(QStringLiteral("Courier New"), 9.75)),
              pv::font(ambientFont()));
    bag.write(QStringLiteral("Keywords"), txtCodeKeywords(), codebox::defaultKeywords());
    return bag;
}

CodeBox* createTxtCode(QWidget* picture2)
{
    auto* box = new CodeBox(picture2);
    box->setObjectName(QStringLiteral("txtCode"));
    // Integer division gives the header's size: 7995 / 15 = 533 and 5640 / 15 = 376.
    box->setGeometry(0, 0, 7995 / 15, 5640 / 15);
    box->ReadProperties(txtCodeDesign(), ambientFont());
    return box;
}

ViewSwitcher::ViewSwitcher(const workspacemodel::WorkspaceModel& chart, std::function<CodeBox&()> txtCode,
                           QWidget& picture2, QWidget& picture3, QObject* parent)
    : QObject(parent), m_chart(chart), m_txtCode(std::move(txtCode)), m_picture2(picture2), m_picture3(picture3)
{
}

void ViewSwitcher::SwitchView()
{
    // Cycles 0, 1, 2, 0: from kPascal (2), (2 + 1) % 3 = 0 returns to the diagram.
    m_viewMode = (m_viewMode + 1) % 3;
    // The code view is fetched before the mode check, so its lines are cleared on the way back to
    // the diagram too.
    CodeBox& txtCode = m_txtCode();
    // Every line an earlier text left goes, however long that text was: the view shows the
    // generated program of the open chart and nothing else.
    for (int i = codegen::kFirstClearedLine; i <= codegen::kLastLine; ++i) {
        // Lines up to kLastClearedLine are always cleared; later lines up to kLastLine are cleared
        // only when not already empty.
        if (i <= codegen::kLastClearedLine || !txtCode.TextboxLine(i).isEmpty())
            txtCode.setTextboxLine(i, QString());
    }
    if (m_viewMode == kDiagram) {
        m_picture2.hide();
        m_picture3.show();
        return;
    }
    const auto language = m_viewMode == kBasic ? codegen::Language::Basic : codegen::Language::Pascal;
    for (const codegen::Line& line : codegen::generate(m_chart, language))
        txtCode.setTextboxLine(line.index, line.text);
    m_picture2.show();
    m_picture3.hide();
}

void attach(FlowChart* main, ChartEditor* editor)
{
    const FlowChartUi& ui = main->ui();
    // The callback calls `main->txtCode()`, which makes the code view the first time; the switcher
    // is a child of `main` and is deleted with it.
    auto* switcher = new ViewSwitcher(editor->model(), [main]() -> CodeBox& { return *main->txtCode(); },
                                      *ui.picture2, *ui.picture3, main);
    main->programMenuHandlers().switchView = [switcher] { switcher->SwitchView(); };
}

CountWordsResult CountWords(const QString& path)
{
    CountWordsResult result;
    const datafile::FileTextResult file = datafile::FileText(path);
    if (!file.ok()) {
        result.error = file.error;
        // Only kErrFileNotFound reads "File not found"; every other error number reads "Path/File
        // access error".
        const QString description = file.error == datafile::kErrFileNotFound ? QStringLiteral("File not found")
                                                                             : QStringLiteral("Path/File access error");
        result.description = QStringLiteral("Error form Functions.CountWords ") + description;
        return result;
    }
    result.count = codegen::countWordsIn(file.text);
    return result;
}

} // namespace codeview
