/*
 * Builds the NPV/IRR calculator window from design twips: six cash-flow boxes, a cost-of-capital
 * box, two read-only result boxes, a 6 x 5 value-chain grid and an example text. The constructor
 * creates the controls before it connects their signals, because connectEvents walks the pointer
 * arrays that createControls fills. Each edit to a cash-flow, capital or grid box runs the number
 * test. A grid edit also rewrites the five return boxes as profit less costs, and each rewrite
 * runs that box's own number test. "Calculate" passes the six flows and the rate as text to
 * npvirr::calculate and writes back whatever partial result it gets.
 */
#include "tools/calculator/NPVIRR.h"

#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "platform/VbNumber.h"
#include "tools/calculator/NpvIrrArithmetic.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int kClientWidth = 12345, kClientHeight = 8415;  // twips
// Left edge of each year column, year 1 first; the return boxes, the year captions and the grid
// columns all share it.
constexpr int kYearX[npvirr::kYears] = {3240, 5040, 6840, 8520, 10320};
// Top of each grid row in npvirr row order, with the profit row last.
constexpr int kGridRowY[npvirr::kGridRows] = {3360, 3840, 4320, 4800, 5280, 6120};
// Row captions in the same order as kGridRowY and npvirr's rows (0 inbound logistics through 5
// profit).
constexpr const char* kRowHeads[npvirr::kGridRows] = {
    "Inbound Logistics", "Operations", "Outbound Logistics", "Sales and Marketing", "Service",
    "Profit"};
constexpr int kLabelHeight = 255;

// Labels use the bold form; the regular form becomes the window font, which the boxes inherit.
QFont designFont(bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}

} // namespace

// The worked example in the user's number form: "%T" marks a thousands separator and "%P" a
// decimal point, so in a "," locale the text reads "100.000" and "enter 3,125" as the boxes do.
const char* const NPVIRR::kExampleText =
    "Example:\r\n"
    "A project asks for an investment of 100%T000 now and brings revenues of 50%T000, 40%T000, "
    "30%T000, 20%T000 and 10%T000 in years 1 to 5. Its IRR is 20%P27 %, and at a cost of capital "
    "of 3%P125 % its NPV is 38%T500.\r\n"
    "\r\n"
    "Procedures:\r\n"
    "Enter the investment as a negative number (-100000) in the first box and the five returns "
    "beside it, enter 3%P125 as the cost of capital and click \"Calculate\". Working in thousands "
    "(-100, 50, 40, 30, 20 and 10) gives the same IRR and an NPV of 38%P5.\r\n"
    "\r\n"
    "Cost Centres:\r\n"
    "Each year has five cost centres (inbound logistics, operations, outbound logistics, sales "
    "and marketing, service) and a profit inflow. The return of a year is its profit less the "
    "spend of its five cost centres, so changing the spend per cost centre changes IRR and "
    "NPV.\r\n";

QString NPVIRR::userText(const char* text, const QLocale& locale)
{
    return QString::fromLatin1(text)
        .replace(QLatin1String("%T"), locale.groupSeparator())
        .replace(QLatin1String("%P"), locale.decimalPoint());
}

NPVIRR::NPVIRR(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/window.png")));
    setFont(designFont(false));
    // Only the size of this rectangle is used; the position is set below, once the controls exist.
    resize(pixels(0, 0, kClientWidth, kClientHeight).size());
    // createControls must come first: connectEvents connects the pointers that it stores.
    createControls();
    connectEvents();
    // Centres the window on the primary screen's free area; with no screen it stays where Qt
    // placed it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Each of the four values is converted and rounded on its own, so a width does not depend on where
// its rectangle starts.
QRect NPVIRR::pixels(int x, int y, int width, int height) const
{
    return QRect(vbRound(twips::toPixels(x)), vbRound(twips::toPixels(y)),
                 vbRound(twips::toPixels(width)), vbRound(twips::toPixels(height)));
}

QLabel* NPVIRR::addLabel(const char* name, int index, const QString& caption, int x, int y,
                         int width, Qt::Alignment align)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(name));
    // Controls that share a name (Label1 0..5, Text1 0..5, Text5 0..29) are told apart by the
    // "index" property; -1 means the control has none.
    if (index >= 0)
        label->setProperty("index", index);
    label->setFont(designFont(true));
    label->setAlignment(align | Qt::AlignTop);
    label->setGeometry(pixels(x, y, width, kLabelHeight));
    return label;
}

QLineEdit* NPVIRR::addBox(const char* name, int index, const QString& text, int x, int y,
                          int width, int height)
{
    auto* box = new QLineEdit(text, this);
    box->setObjectName(QString::fromLatin1(name));
    if (index >= 0)
        box->setProperty("index", index);
    box->setGeometry(pixels(x, y, width, height));
    return box;
}

// Controls in the design's order, placed from the tables above.
void NPVIRR::createControls()
{
    m_command1 = new QPushButton(QStringLiteral("Calculate"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(pixels(360, 360, 2655, 615));

    addLabel("Label3", -1, QStringLiteral("IRR"), 3240, 360, 1575);
    m_text3 = addBox("Text3", -1, QString(), 3240, 600);
    // Disabled so that only "Calculate" writes IRR and NPV.
    m_text3->setEnabled(false);
    addLabel("Label4", -1, QStringLiteral("NPV"), 4920, 360, 1575);
    m_text4 = addBox("Text4", -1, QString(), 4920, 600);
    m_text4->setEnabled(false);

    addLabel("Label1", 0, QStringLiteral("Investment This Year (e.g. -100)"), 360, 1320, 2775);
    m_text1[0] = addBox("Text1", 0, QStringLiteral("-100"), 360, 1560);
    for (int year = 1; year <= npvirr::kYears; ++year) {
        const int x = kYearX[year - 1];
        addLabel("Label1", year, QStringLiteral("Return Year %1").arg(year), x, 1320, 1575);
        // Index 0 is the investment and 1..5 are the returns, the order that Command1_Click passes
        // to calculate.
        m_text1[static_cast<std::size_t>(year)] = addBox("Text1", year, QStringLiteral("0"), x, 1560);
    }
    addLabel("Label2", -1, userText("Cost of Capital (e.g. 3%P5)"), 360, 2040, 2775);
    m_text2 = addBox("Text2", -1, QStringLiteral("0"), 360, 2280);
    // Only the top-left points are used, which gives a horizontal line at y 2880 twips; paintEvent
    // draws it.
    m_line1 = QLine(pixels(360, 2880, 0, 0).topLeft(), pixels(12120, 2880, 0, 0).topLeft());

    for (int year = 1; year <= npvirr::kYears; ++year)
        addLabel("Label5", 5 + year, QStringLiteral("Year %1").arg(year), kYearX[year - 1], 3120, 1575);
    for (int row = 0; row < npvirr::kGridRows; ++row) {
        // Lowered 60 twips and right-aligned so that each caption sits level with its row and ends
        // at the first box.
        addLabel("Label5", row, QString::fromLatin1(kRowHeads[row]), 360, kGridRowY[row] + 60, 2760,
                 Qt::AlignRight);
        for (int year = 1; year <= npvirr::kYears; ++year) {
            // The storage index is not row-major: year 2 counts bottom-up, so row 0 of year 2 is 6
            // + 5 = 11 and its profit box is 6.
            const int index = npvirr::gridIndex(row, year);
            m_text5[static_cast<std::size_t>(index)] =
                addBox("Text5", index, QStringLiteral("0"), kYearX[year - 1], kGridRowY[row]);
        }
    }

    m_text6 = new QPlainTextEdit(this);
    m_text6->setObjectName(QStringLiteral("Text6"));
    m_text6->setGeometry(pixels(120, 6720, 12015, 1575));
    m_text6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // QPlainTextEdit starts a new line at "\n", so each "\r\n" of the example becomes one line
    // break.
    m_text6->setPlainText(userText(kExampleText).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void NPVIRR::connectEvents()
{
    connect(m_command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    for (QLineEdit* box : m_text1)
        connect(box, &QLineEdit::textChanged, this, [this, box] { numberTest(box); });
    connect(m_text2, &QLineEdit::textChanged, this, [this] { numberTest(m_text2); });
    for (QLineEdit* box : m_text5) {
        // A rejected box is set to "0" inside numberTest, which re-enters this handler, so the
        // returns are also recomputed from that 0.
        connect(box, &QLineEdit::textChanged, this, [this, box] {
            numberTest(box);
            recomputeReturns();
        });
    }
}

void NPVIRR::numberTest(QLineEdit* box)
{
    // Number and Unfinished pass silently. Empty text counts as NotANumber, so clearing a box
    // brings the message and a "0".
    if (npvirr::classifyEntry(box->text()) != npvirr::Entry::NotANumber)
        return;
    Dialogs::instance().message(this, QString::fromLatin1(npvirr::kNotANumber),
                                Dialogs::Buttons::Ok, Dialogs::Icon::None);
    // This emits textChanged again; "0" passes the test, so the message is not repeated.
    box->setText(QStringLiteral("0"));
    box->setFocus();
}

void NPVIRR::recomputeReturns()
{
    // yearReturn picks the indices through gridIndex; this only reads the box at the index it asks
    // for.
    const auto gridText = [this](int index) { return m_text5[static_cast<std::size_t>(index)]->text(); };
    // Example: profit 50 and costs 10, 5, 0, 0, 0 give a return of 35. Each setText fires that
    // return box's number test.
    for (int year = 1; year <= npvirr::kYears; ++year)
        m_text1[static_cast<std::size_t>(year)]->setText(
            npvirr::numberText(npvirr::yearReturn(year, gridText)));
}

void NPVIRR::Command1_Click()
{
    // Investment first, then years 1 to 5, matching m_text1.
    std::array<QString, npvirr::kPeriods> flows;
    for (int i = 0; i < npvirr::kPeriods; ++i)
        flows[static_cast<std::size_t>(i)] = m_text1[static_cast<std::size_t>(i)]->text();
    const npvirr::CalculateResult result = npvirr::calculate(flows, m_text2->text());
    // A result longer than its box shows its sign and leading digits: the end is cut instead.
    const auto show = [](QLineEdit* box, const QString& text) {
        box->setText(text);
        box->setCursorPosition(0);
    };
    // A field is written only when calculate filled it. If the rate is no number, the IRR is
    // shown, the NPV box keeps its old text and the message follows.
    if (result.irrText)
        show(m_text3, *result.irrText);
    if (result.npvText)
        show(m_text4, *result.npvText);
    // The message comes after the boxes, so any partial result is already visible behind it.
    if (result.failed)
        Dialogs::instance().message(this, npvirr::calculateFailedMessage(), Dialogs::Buttons::Ok,
                                    Dialogs::Icon::Information);
}

void NPVIRR::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The separator line is the window's only custom drawing.
    p.setPen(palette().color(QPalette::WindowText));
    p.drawLine(m_line1);
}
