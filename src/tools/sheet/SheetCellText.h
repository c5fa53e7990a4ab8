#pragma once
// How a number shows in a cell of limited width, as spreadsheets do: never with its leading
// digits cut off. The general form with as many significant digits as fit (up to 10), then the
// exponent form with fewer mantissa digits, then "###" when not even that fits. The number is
// written with the locale's decimal sign ("1,5E-07" where it is ",").
#include <QLocale>
#include <QString>
#include <functional>

namespace sheet {

// `fits` says whether a text fits the cell (its width in the cell's font); it is asked about
// the texts as they show, in `locale`'s form.
QString fitNumber(double value, const std::function<bool(const QString&)>& fits,
                  const QLocale& locale = QLocale());

} // namespace sheet
