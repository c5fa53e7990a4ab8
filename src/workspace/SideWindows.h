#pragma once
// The side windows the main window opens, each the one shared instance kept by Forms (post-it
// notes excepted: every request makes a new one). One place decides which class serves which
// name, so the main window never names their classes.
#include <QString>

class QWidget;

namespace sidewindows {

constexpr const char* kVisuals = "Visuals";
constexpr const char* kSideBar = "SideBar";
constexpr const char* kTab1 = "Tab1";
constexpr const char* kGrid = "Grid";
constexpr const char* kNPVIRR = "NPVIRR";
constexpr const char* kInstructions = "Instructions";
constexpr const char* kInnovationProcess = "InnovationProcess";
constexpr const char* kTextInput2 = "TextInput2";
constexpr const char* kWINDOW = "WINDOW";

// The loaded window of that name, loading it (its load handler runs) when it is not loaded.
QWidget* load(const QString& name);
// Loads if needed and shows (brings forward when shown already).
QWidget* show(const QString& name);
// A new post-it note (not shown yet).
QWidget* newNote();
// Presses the case-study bar's button `index` from code, loading the bar (without showing it)
// when it is not loaded.
void pressCaseStudyButton(int index);
// Shows a topic's text in the topic text window (loading it when needed).
QWidget* showTopicText(const QString& text);

} // namespace sidewindows
