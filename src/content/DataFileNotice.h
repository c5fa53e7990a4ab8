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

// Starts reading and checking the data file on a thread of its own, so that start-up's first
// reader (the topic menus) finds it decoded while the main window was being made; that reader
// still compares it with the file's bytes as they are then. Does nothing when a read is under
// way or done.
void prefetch();
// Waits until the read started by prefetch() is done; its result stays for the next reader
// (tests).
void finishPrefetch();

// Forgets that the message was shown and the last read (tests).
void reset();

} // namespace datafilenotice
