#pragma once
// Tells the user once per run that DATAFILE.txt cannot be read. The topic menus, the strategy
// notebook and the case-study bar still work (empty) without it; one message covers them all.
#include "content/DataFile.h"

class QWidget;

namespace datafilenotice {

// Reads the data file from the program folder. A failure is reported once per run (the first
// time any caller meets it); the result's text is then "". Every call reads the file's bytes
// afresh; when they are the bytes of the last good read, that read's text is shared instead of
// decoded again.
datafile::FileTextResult readDataFile(QWidget* parent);

// Forgets that the message was shown and the last read (tests).
void reset();

} // namespace datafilenotice
