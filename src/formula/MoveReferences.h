#pragma once
// A formula copied from one cell to another: its relative references follow the distance
// between the two cells, as every spreadsheet moves them ("=A1+$B$1" copied from C1 to C3 is
// "=A3+$B$1"). And cells moved (cut and pasted): the references to them follow them.
#include "formula/CellAddress.h"

#include <QString>

namespace formula {

// `formula` as typed (with its '='), its references moved `rows` down and `columns` right
// (negative: up and left). Moved are the parts of a reference that no '$' fixes: of a cell
// ("A1", "$A1", "A$1"), of both corners of a range ("A1:B2"), of whole columns ("A:C") and of
// whole rows ("2:5"); a sheet before a reference ("Sheet1!A1", "'My sheet'!A1") stays. A
// reference one corner of which would leave the sheet (a row before 1 or after 262144, a
// column before A or after IV) becomes "#REF!". Texts in quotes, function names (a word before
// "("), TRUE and FALSE, numbers and errors stay as written, and so does what reads as no
// reference of the sheet ("IW1", "A0"). A text that does not start with '=' comes back as it is.
QString moveReferences(const QString& formula, int rows, int columns);

// `formula` (with its '=') where the cells of `block` have moved `rows` down and `columns`
// right, as a cut and paste moves them: a reference whose cells all lie inside the block moves
// with them, '$'-fixed parts too; every other reference stays as written (a range only partly
// inside the block too). A reference whose cells would leave the sheet becomes "#REF!". For the
// moved cells' own formulas and for every formula that reads them.
QString followMovedBlock(const QString& formula, const CellRange& block, int rows, int columns);

} // namespace formula
