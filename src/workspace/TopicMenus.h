#pragma once
// The ten topic menus of the main window. At start-up BuildTopicMenus fills each menu with the
// titles of its list in DATAFILE.txt (read once per run); picking a title looks its text up in
// the data file afresh and shows it in the topic window `WINDOW`.
class FlowChart;
class QAction;
class QMenu;
class QString;

namespace topicmenus {

// The item arrays in menu-bar order; item k of array i has objectName kItemArrays[i] and the
// dynamic property "index" k.
constexpr const char* kItemArrays[10] = {
    "LOGISTICSmenu", "OPERATIONSmenu", "SALESANDMARKETINGmenu", "SERVICEmenu",
    "FINANCEECONOMICSmenu", "DECOMPOSITIONmenu", "STRATEGYmenu", "PROJECTRISKmenu",
    "CHANGEmenu", "LEARNINGINNOVATIONmenu"};

// Sets the main window's hook so that start-up builds the menus.
void attach(FlowChart* main);

// Fills the ten menus from the data file in the program folder. A missing or unreadable file
// leaves every menu with its blank item 0 and shows one warning.
void BuildTopicMenus(FlowChart* main);

// Same, from a data file's text already read (tests, benchmarks).
void buildFromText(FlowChart* main, const QString& fileText);

// The picked item's caption is the title; an empty title does nothing. Otherwise the topic's
// text is read from the data file and shown in `WINDOW`, which comes to the front. A data
// file that cannot be read gives a message and leaves the topic window as it is.
void ShowTopicText(QAction* item);

// Item `index` of topic menu `menu` (0..9), or nullptr.
QAction* item(const FlowChart* main, int menu, int index);

} // namespace topicmenus
