#pragma once
// The NPV/IRR calculator: six cash-flow boxes, the cost of capital, a value-chain grid from which
// the five returns follow, "Calculate" and a worked example. The arithmetic is in NpvIrrArithmetic.h; this
// window places the controls and wires their events. Places are design twips.
#include <QLocale>
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class NPVIRR : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kFormName = "NPVIRR";
    static const char* const kExampleText;  // the worked example of Text6, before userText
    // A caption or example with "%T" (thousands separator) and "%P" (decimal point) put in the
    // locale's form.
    static QString userText(const char* text, const QLocale& locale = QLocale());

    explicit NPVIRR(QWidget* parent = nullptr);

    QPushButton* Command1() const { return m_command1; }
    QLineEdit* Text1(int index) const { return m_text1[static_cast<std::size_t>(index)]; }
    QLineEdit* Text2() const { return m_text2; }
    QLineEdit* Text3() const { return m_text3; }
    QLineEdit* Text4() const { return m_text4; }
    QLineEdit* Text5(int index) const { return m_text5[static_cast<std::size_t>(index)]; }
    QPlainTextEdit* Text6() const { return m_text6; }

    void Command1_Click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    void connectEvents();
    QLabel* addLabel(const char* name, int index, const QString& caption, int x, int y, int width,
                     Qt::Alignment align = Qt::AlignLeft);
    QLineEdit* addBox(const char* name, int index, const QString& text, int x, int y,
                      int width = 1575, int height = 375);
    QRect pixels(int x, int y, int width, int height) const;
    // The number test of one box: a message, "0" back and the focus, when it fails.
    void numberTest(QLineEdit* box);
    void recomputeReturns();

    QPushButton* m_command1 = nullptr;
    std::array<QLineEdit*, 6> m_text1{};
    QLineEdit* m_text2 = nullptr;
    QLineEdit* m_text3 = nullptr;
    QLineEdit* m_text4 = nullptr;
    std::array<QLineEdit*, 30> m_text5{};
    QPlainTextEdit* m_text6 = nullptr;
    QLine m_line1;  // pixels
};
