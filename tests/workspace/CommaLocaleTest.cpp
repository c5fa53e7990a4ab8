// The workspace in a "," decimal locale: the W/H boxes show a node's size as a plain number and
// read it back for the default size.
#include "support/CommaLocale.h"
#include "support/TestSupport.h"
#include "app/Startup.h"
#include "platform/Forms.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

TEST(CommaLocale, SizeBoxesShowPlainNumbers)
{
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    ScriptedDialogs dialogs;
    {
        std::unique_ptr<FlowChart> main(startup::createMainWindow());
        ChartEditor* editor = ChartEditor::of(main.get());
        ASSERT_NE(editor, nullptr);
        QLineEdit* const w = main->ui().text1[0];
        QLineEdit* const h = main->ui().text1[1];
        editor->CoolerBar1_Click(3);
        const int i = editor->model().lastShape;
        editor->FlowShape1_MouseDown(i, 1, 0, 5, 5);
        EXPECT_EQ(w->text(), QStringLiteral("71"));
        EXPECT_EQ(h->text(), QStringLiteral("34"));
        main->ui().command3[0]->click();
        EXPECT_EQ(w->text(), QStringLiteral("91"));
        editor->model().node(i).width = 110.05f;
        editor->model().node(i).height = 2.5f;
        editor->FlowShape1_MouseDown(i, 1, 0, 5, 5);
        EXPECT_EQ(w->text(), QStringLiteral("110.05"));
        EXPECT_EQ(h->text(), QStringLiteral("2.5"));
        // The default size reads the boxes back as shown.
        w->setText(QStringLiteral("120.5"));
        h->setText(QStringLiteral("40"));
        main->ui().check2->setChecked(true);
        editor->CoolerBar1_Click(3);
        const int j = editor->model().lastShape;
        EXPECT_FLOAT_EQ(editor->model().node(j).width, 120.5f);
        EXPECT_FLOAT_EQ(editor->model().node(j).height, 40.0f);
    }
    Forms::reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
