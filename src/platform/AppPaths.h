#pragma once
// Where the program's files live. The program folder holds the executable, DATAFILE.txt,
// PerceptionMap.flc and case studies shipped with it; downloads go to the per-user data folder
// (the program folder is usually not writable on Linux). Tests override both.
#include <QString>

namespace apppaths {

QString programFolder();
QString dataFilePath();          // programFolder() + "/DATAFILE.txt"
QString userDataFolder();        // created on demand
void setProgramFolder(const QString& folder);   // empty restores the real one
void setUserDataFolder(const QString& folder);

} // namespace apppaths
