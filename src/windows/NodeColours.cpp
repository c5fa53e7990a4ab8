/*
 * Stores the two default node colours as text under the colours section of the settings store, and
 * reads them back. Loading starts from the design colours passed in and replaces a field only when
 * its stored text is non-empty and colorFromText handles it.
 */
#include "windows/NodeColours.h"

#include "platform/Constants.h"
#include "platform/SettingsStore.h"

namespace nodecolours {

void SaveNoteColours(const NoteColours& colours)
{
    const QString section = QString::fromLatin1(settings::kColoursSection);
    settings::set(section, QString::fromLatin1(settings::kBackColor), vb::colorToText(colours.fill));
    settings::set(section, QString::fromLatin1(settings::kBorderColor),
                  vb::colorToText(colours.border));
}

NoteColours LoadNoteColours(NoteColours design)
{
    const QString section = QString::fromLatin1(settings::kColoursSection);
    // Copying `design` first means a lone stored fill leaves the border at the given value,
    // 0x000000 by default.
    NoteColours out = design;
    const QString fill = settings::get(section, QString::fromLatin1(settings::kBackColor));
    if (!fill.isEmpty())
        vb::colorFromText(fill, &out.fill);
    const QString border = settings::get(section, QString::fromLatin1(settings::kBorderColor));
    if (!border.isEmpty())
        vb::colorFromText(border, &out.border);
    return out;
}

} // namespace nodecolours
