#pragma once
// The two default node colours (fill and border) kept in the settings store.
#include "platform/VbColor.h"

namespace nodecolours {

// The colours a new node takes; the design colours when none is stored.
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

} // namespace nodecolours
