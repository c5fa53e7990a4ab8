#pragma once
// The family a control's font name shows in.
//
// A chart may name any font, and every family Qt is asked for takes a font engine of its own,
// made on first use and kept in Qt's font cache, which goes over all it keeps each time it
// takes a new one: a chart whose hundred thousand nodes each name a font installed nowhere would
// take minutes to open. So each distinct name is resolved once for the whole program: a name of
// an installed family, or of one the program puts a stand-in for ("Arial", "MS Sans Serif"),
// is asked for as it is, and any other name shows in the default face, one family for all of
// them. The name itself is the control's to keep (and to save as it was read).
#include <QString>

namespace fontfamilies {

// The family to ask Qt for when a font is named `name`: `name` itself when it is installed (or
// has an installed stand-in, or is empty), else defaultFace().
QString shownFamily(const QString& name);

// The family Qt shows a font in whose name is installed nowhere.
QString defaultFace();

} // namespace fontfamilies
