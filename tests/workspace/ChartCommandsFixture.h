#pragma once
// The main window and its chart editor for the chart file commands' tests (ChartCommandsTest.cpp:
// File > Save...; ChartOpenTest.cpp: File > Open..., Import Perception Map and "/o"), with the
// scripted dialogs and a fresh folder for the charts.
#include "workspace/ChartCommands.h"

#include "platform/AppPaths.h"
#include "support/ChartRecords.h"
#include "support/TestSupport.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"
#include "app/Startup.h"
#include "chart/ChartFile.h"

#include <QAction>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

using chartfile::ShapeRecord;

class ChartCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::freshFolder(QStringLiteral("chart-commands"));
        m_main.reset(startup::createMainWindow());
        m_editor = ChartEditor::of(m_main.get());
        ASSERT_NE(m_editor, nullptr);
    }
    void TearDown() override
    {
        m_main.reset();
        testsupport::unloadAllWindows();
        apppaths::setProgramFolder(QString());
    }

    // A node whose caption tells it apart from its title.
    static ShapeRecord rec(int left, int top, int kind, const char* title, int next1 = 0, int next2 = 0)
    {
        ShapeRecord r = testsupport::nodeRecord(left, top, kind, QString::fromLatin1(title), next1, next2);
        r.caption = QStringLiteral("c ") + r.title;
        return r;
    }

    // Start -> IF; IF exit 1 -> Process, exit 2 -> Stop; Process -> Stop.
    static QList<ShapeRecord> smallChart()
    {
        return {rec(100, 40, 0, "Start", 2), rec(60, 120, 3, "IF", 3, 4),
                rec(20, 240, 1, "Process", 4), rec(220, 240, 0, "Stop")};
    }

    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString path(const char* name) const { return m_folder + QLatin1Char('/') + QLatin1String(name); }
    QString writeChart(const char* name, const QList<ShapeRecord>& records) const
    {
        const QString p = path(name);
        EXPECT_EQ(chartfile::writeChartFile(p, records), QString());
        return p;
    }
    workspacemodel::WorkspaceModel& model() { return m_editor->model(); }
    bool open(const QString& p) { return chartcommands::OpenFlowChart(m_main.get(), m_editor, p); }
    void save(const QString& p)
    {
        dialogs.files.enqueue(p);
        m_main->ui().mnuSaveAsItm->trigger();
    }

    QString m_folder;
    std::unique_ptr<FlowChart> m_main;
    ChartEditor* m_editor = nullptr;
    ScriptedDialogs dialogs;
};
