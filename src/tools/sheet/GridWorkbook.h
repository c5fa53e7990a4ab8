#pragma once
// The workbook the spreadsheet window starts from each time it loads: one sheet, its tabs
// hidden, Arial 10, the selection at J20, and the component's title "For brenlow.". Nothing of
// the workbook is ever saved.
#include "tools/sheet/SheetFormula.h"

#include <QString>

struct GridWorkbookTemplate
{
    // Workbook
    bool protectStructure = false;
    int activeSheet = 0;
    bool hideWorkbookTabs = true;
    // Default style "Default"
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10;
    bool cellsProtected = true;  // marked protected; the sheet's contents are not protected
    // Component options
    bool hideOfficeLogo = true;  // the toolbar carries no product logo
    QString titleCaption = QStringLiteral("For brenlow.");
    QString maxHeight = QStringLiteral("80%");
    QString maxWidth = QStringLiteral("80%");
    int nextSheetNumber = 4;
    // Sheet "Sheet1"
    QString sheetName = QStringLiteral("Sheet1");
    sheet::CellPos selection{19, 9};  // R20C10: J20
    int topRowVisible = 0;            // 0-based
    int leftColumnVisible = 1;        // 0-based: column B leads the view
    bool protectContents = false;
};
