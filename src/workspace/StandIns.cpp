/*
 * Makes a bare top-level widget for a side-window name from one table of specs: its caption, size,
 * window flags, optional centring and the text boxes the main window reaches by object name. A
 * name found in no row gives nullptr.
 */
#include "workspace/StandIns.h"

#include "platform/Constants.h"
#include "workspace/core/MainWindowServices.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace standins {

namespace {

struct Spec
{
    const char* name;
    const char* loadCaption;  // caption after loading; nullptr = the main window's caption
    int innerWidthTwips, innerHeightTwips;
    Qt::WindowFlags flags;
    bool centred;
    bool hasText1;
};

constexpr Qt::WindowFlags kTool = Qt::Tool;
constexpr Qt::WindowFlags kNormal = Qt::Window;

// Sizes are in twips, and 15 twips make one pixel at 96 dots per inch, so 7575 by 3030 gives 505
// by 202 pixels.
const Spec kSpecs[] = {
    {"Visuals", "Ziruvi Deruzavo", 7575, 3030, kNormal, false, false},
    {"SideBar", "Case Studies", 3045, 7305, kTool, false, false},
    {"Tab1", nullptr, 13845, 9285, kNormal, true, true},
    {"Grid", "For Brenlow", 11880, 9390, kTool, true, false},
    {"NPVIRR", "Form1", 12345, 8415, kNormal, true, false},
    {"Instructions", "For Brenlow", 10980, 7410, kTool, true, true},
    {"InnovationProcess", nullptr, 9000, 6000, kNormal, false, false},
    {"TextInput2", nullptr, 9285, 3975, Qt::Tool | Qt::FramelessWindowHint, false, false},
    {"WINDOW", nullptr, 8535, 7245, kNormal, true, true},
};

} // namespace

QWidget* create(const QString& name)
{
    for (const Spec& s : kSpecs) {
        if (name != QLatin1String(s.name))
            continue;
        // No parent is given, so each call makes a new window that the caller owns.
        auto* w = new QWidget(nullptr, s.flags);
        w->setWindowTitle(s.loadCaption ? QString::fromLatin1(s.loadCaption)
                                        : MainWindowServices::instance().caption());
        w->resize(s.innerWidthTwips / 15, s.innerHeightTwips / 15);
        if (s.hasText1) {
            auto* text1 = new QPlainTextEdit(w);
            text1->setObjectName(QStringLiteral("Text1"));
            // Text1 fills the window less an 8-pixel margin on each side, hence the width and
            // height minus 16.
            text1->setGeometry(8, 8, w->width() - 16, w->height() - 16);
        }
        if (name == QLatin1String("TextInput2")) {
            auto* note = new QPlainTextEdit(w);
            note->setObjectName(QStringLiteral("TextInput"));
            note->setStyleSheet(QStringLiteral("background: #FFFF80"));
            note->setPlainText(QStringLiteral(
                "Click the \"Readme\" button above to learn how to manipulate this note.\n"));
            note->setGeometry(0, 0, w->width(), w->height());
        }
        if (name == QLatin1String("NPVIRR")) {
            // The six boxes share the object name Text1 and are told apart by their index
            // property, 0 to 5, set 100 pixels apart from x = 20.
            for (int i = 0; i < 6; ++i) {
                auto* box = new QPlainTextEdit(w);
                box->setObjectName(QStringLiteral("Text1"));
                box->setProperty("index", i);
                box->setGeometry(20 + i * 100, 20, 90, 24);
            }
        }
        // Puts the window's centre on the centre of the primary screen's available area; with no
        // primary screen it stays where it is.
        if (s.centred) {
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                w->move(screen->availableGeometry().center() - w->rect().center());
        }
        return w;
    }
    return nullptr;
}

} // namespace standins
