#include "content/DataFileNotice.h"

#include "platform/AppPaths.h"
#include "platform/Dialogs.h"

namespace datafilenotice {

namespace {
bool s_reported = false;
}

datafile::FileTextResult readDataFile(QWidget* parent)
{
    datafile::FileTextResult result = datafile::ReadDataFile(apppaths::dataFilePath());
    if (!result.ok() && !s_reported) {
        s_reported = true;
        Dialogs::instance().message(
            parent,
            result.errorText
                + QStringLiteral("\r\n\r\nThe topic menus, the strategy notebook and the "
                                 "case-study bar stay without the texts of the data file."),
            Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    }
    return result;
}

void reset() { s_reported = false; }

} // namespace datafilenotice
