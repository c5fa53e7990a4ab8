// A description box without a scroll bar shows its whole text at the window's size: in every
// window that nothing opens (an opener gives the box a scroll bar), the last line of the
// description ends inside the box, laid out in the box's own font and width. The windows whose
// texts are designed longer than their boxes are listed; each of them must indeed run past its
// box, so the list cannot go stale.
#include "ModelWindowTestSupport.h"

#include "models/catalogue/Catalogue.h"

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <set>
#include <string>

using namespace catalogue;

namespace {

// Texts designed longer than their boxes show at once: the reader brings the rest into view by
// moving the caret through the text.
const std::set<std::string> kLongOnPurpose = {
    // strategy, change and economics
    "ValueChain", "ChangeQuadrants", "CompetitiveStrategies", "GameTheory", "GapAnalysis",
    "DrivingForces", "SCOR",
    // finance: every one of these texts is longer than its box
    "BalanceSheet", "PL", "CashFlow", "ActivityBasedCosting", "IRR", "NPV", "WebEquity",
    "ProfitMarginAnalysis", "SupplyDemand",
    // behaviour and organisation: more rows than the box
    "TPB", "SEVENLATERALRELATIONSHIPS", "FiveConfigurations", "TechTopology",
    // innovation, risk and quality: long texts in small boxes
    "TRANSILIENCEMAPS", "COOPETITION", "defcon", "TQM",
};

// The bottom of the description's last visible character, in the box's viewport (the line
// break that ends every text adds an empty last line, which does not count).
int lastLineBottom(QPlainTextEdit* text)
{
    QTextCursor end(text->document());
    end.movePosition(QTextCursor::End);
    while (end.position() > 0 && text->document()->characterAt(end.position() - 1).isSpace())
        end.movePosition(QTextCursor::PreviousCharacter);
    return text->cursorRect(end).bottom();
}

bool opensWithoutScrollBar(const CatalogueRow& row)
{
    return hasText1(row.variant) && row.opener.kind == OpenerKind::None
           && row.text1.scrollBars == ScrollBars::None && row.text1.multiLine;
}

class DescriptionFit : public modeltest::WindowTest
{
protected:
    // The window, shown at its design size with its description at the top.
    QPlainTextEdit* description(const CatalogueRow& row)
    {
        auto* w = qobject_cast<ModelWindow*>(Forms::load(QString::fromLatin1(row.name)));
        if (!w)
            return nullptr;
        w->show();
        QCoreApplication::processEvents();
        return w->Text1();
    }
};

} // namespace

TEST_F(DescriptionFit, TheFontIsTheOneTheScreenUses)
{
    // The layout below means something only in the face the windows really show.
    QFont arial(QStringLiteral("arial"));
    arial.setPointSizeF(8.25);
    EXPECT_EQ(QFontInfo(arial).family(), "Liberation Sans");
}

TEST_F(DescriptionFit, EveryDescriptionWithoutScrollBarEndsInsideItsBox)
{
    int checked = 0;
    for (const CatalogueRow* row : all()) {
        if (!opensWithoutScrollBar(*row))
            continue;
        QPlainTextEdit* text = description(*row);
        ASSERT_NE(text, nullptr) << row->name;
        ASSERT_EQ(text->verticalScrollBar()->isVisible(), false) << row->name;
        ASSERT_EQ(text->verticalScrollBar()->value(), 0) << row->name;
        const int bottom = lastLineBottom(text);
        const int room = text->viewport()->height();
        if (kLongOnPurpose.count(row->name)) {
            EXPECT_GT(bottom, room) << row->name << " is listed as longer than its box";
        } else {
            EXPECT_LE(bottom, room) << row->name << ": the text ends " << bottom - room
                                    << " px below its box (" << room << " px high)";
            ++checked;
        }
        testsupport::unloadAllWindows();
    }
    EXPECT_GE(checked, 15);  // the rows were found
}

TEST_F(DescriptionFit, TheMeasureIsWhereTheLastLineIsPainted)
{
    // The caret's rectangle at the end of the text against the ink on screen: the lowest
    // painted row of the box lies on the last line, within one line of its measured bottom.
    const CatalogueRow* row = find("LafferCurve");
    ASSERT_NE(row, nullptr);
    QPlainTextEdit* text = description(*row);
    ASSERT_NE(text, nullptr);
    text->setPlainText(QStringLiteral("Short.\nA second line, the last.\n"));
    QCoreApplication::processEvents();
    const QImage shot = text->viewport()->grab().toImage();
    const QRgb paper = shot.pixel(shot.width() - 1, shot.height() - 1);
    int lowestInk = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != paper)
                lowestInk = y;
    const int bottom = lastLineBottom(text);
    const int line = text->fontMetrics().lineSpacing();
    EXPECT_GT(lowestInk, bottom - line);
    EXPECT_LE(lowestInk, bottom);
    EXPECT_GE(lowestInk, line);  // the second line, not the first
}
