#pragma once
// Window presentation helpers every window calls, and the stored node colours.
#include "platform/VbColor.h"

#include <QString>

class QWidget;

namespace module1 {

// Presents a window that the caller has just shown: topmost where it stands (position, size
// and maximized state kept), the main window's caption, and for a window with one description
// box `Text1`: font "arial" 10 and its vertical scroll bar shown. Never fails.
void MakeFormTopmost(QWidget* window);
// Takes a window out of the topmost layer without moving it.
void MakeFormNotTopmost(QWidget* window);
// Unloads every loaded window whose name differs (case-sensitive) from `name`, in load order.
void UnloadFormsExcept(const QString& name);

// The homepage address setting (an http or https address).
QString HomepageAddress();
// Asks "The homepage location is ... - would you like to go there?" and opens it on Yes.
void AskOpenHomepage(QWidget* parent);
// Opens the homepage in the desktop's browser when it is an http(s) address.
bool OpenHomepage(QString* why = nullptr);

// The two default node colours in the settings store.
struct NoteColours
{
    VbColor fill;
    VbColor border;
};
constexpr VbColor kDesignFill = 0xC0FFFF;
constexpr VbColor kDesignBorder = 0x000000;
void SaveNoteColours(const NoteColours& colours);
// Reads the stored colours; a missing, non-numeric or out-of-range value keeps the given one.
NoteColours LoadNoteColours(NoteColours design = {kDesignFill, kDesignBorder});

} // namespace module1
