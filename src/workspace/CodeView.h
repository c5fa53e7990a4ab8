#pragma once
// The main window's second way of showing a chart: as program text. The code view `txtCode`
// lies in the panel `Picture2`, which takes the place of the workspace frame `Picture3` while
// a text is shown. "Switch &View" (F4) cycles the diagram, the BASIC text and the Pascal text.
#include "chart/CodeGenerator.h"
#include "platform/PropertyBag.h"

#include <QObject>
#include <QString>

#include <functional>

class ChartEditor;
class CodeBox;
class FlowChart;
class QWidget;

namespace codeview {

// txtCode's keyword list: the control's own list and the Pascal words.
QString txtCodeKeywords();
constexpr int kTxtCodeInterval = 400;  // set by the main window when it loads (milliseconds)

// txtCode's saved design data (white, "Courier New" 9.75, the keyword list above).
PropertyBag txtCodeDesign();
// Makes txtCode in `picture2` at (0, 0), 533 x 376 pixels, read from its design data.
CodeBox* createTxtCode(QWidget* picture2);

// The view shown: 0 the diagram, 1 the BASIC text, 2 the Pascal text.
enum ViewMode : int { kDiagram = 0, kBasic = 1, kPascal = 2 };

// `SwitchView`: each call shows the next view, built afresh from the chart as it then is.
class ViewSwitcher : public QObject
{
public:
    // `txtCode` gives the code view, making it when first asked.
    ViewSwitcher(const workspacemodel::WorkspaceModel& chart, std::function<CodeBox&()> txtCode,
                 QWidget& picture2, QWidget& picture3, QObject* parent = nullptr);
    void SwitchView();
    int viewMode() const { return m_viewMode; }

private:
    const workspacemodel::WorkspaceModel& m_chart;
    std::function<CodeBox&()> m_txtCode;
    QWidget& m_picture2;
    QWidget& m_picture3;
    int m_viewMode = kDiagram;
};

// Hooks SwitchView to the main window's "Switch &View" item.
void attach(FlowChart* main, ChartEditor* editor);

// `CountWords`: the number of words of the file at `path` less one (see codegen::countWordsIn).
// A failure keeps its error number and puts "Error form Functions.CountWords " before the
// error's description.
struct CountWordsResult
{
    int count = 0;
    int error = 0;
    QString description;
    bool ok() const { return error == 0; }
};
CountWordsResult CountWords(const QString& path);

} // namespace codeview
