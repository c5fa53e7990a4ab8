#pragma once
// How the custom controls keep their values in the host's property store: colours as signed
// 32-bit integers (&H00BBGGRR; system colours &H800000xx are negative), 16-bit values as
// integers, singles as floats, fonts and pictures as objects (a null image is "none").
#include "platform/VbColor.h"

#include <QFont>
#include <QImage>
#include <QVariant>

namespace propertyvalues {

inline QVariant color(VbColor c) { return QVariant(static_cast<qint32>(c)); }
inline VbColor toColor(const QVariant& v) { return static_cast<VbColor>(static_cast<quint32>(v.toInt())); }
inline QVariant single(float f) { return QVariant(f); }
inline QVariant font(const QFont& f) { return QVariant::fromValue(f); }
inline QFont toFont(const QVariant& v) { return v.value<QFont>(); }
inline QVariant picture(const QImage& image) { return QVariant::fromValue(image); }
inline QImage toPicture(const QVariant& v) { return v.value<QImage>(); }

} // namespace propertyvalues
