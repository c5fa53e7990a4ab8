#pragma once
// The main window's two toolbars, set up as the window stores them:
//  - CoolerBar1, the node toolbar: at (0, 0), 279 x 29 pixels; 44 x 26 buttons, Style 1 (grey
//    at rest), Margin 2, the eight-image strip ":/toolbar/nodes.png" (Start, Stop, Input,
//    Process, Output, If, Call Function, Start Function).
//  - CoolerBar2, the tool toolbar: at (288, 0), 62 x 30 pixels; 27 x 27 buttons, Style 1,
//    Margin 2, the seven-image strip ":/toolbar/tools.png".
// Both use the font Arial 8.25 and the magenta mask colour; their prepared bitmaps are stored
// with them (made once from the strip), as a saved window would hold them. The host connects
// Click(int buttonIndex) of each.
#include "controls/CoolerBar.h"
#include "platform/PropertyBag.h"

#include <QRect>

namespace maintoolbars {

// Places in the main window, pixels.
constexpr QRect kCoolerBar1Rect(0, 0, 279, 29);
constexpr QRect kCoolerBar2Rect(288, 0, 62, 30);

// The stored property sets of the two bars.
PropertyBag coolerBar1Properties();
PropertyBag coolerBar2Properties();

// A bar made from its stored properties, named "CoolerBar1" / "CoolerBar2", placed in `parent`
// and shown with it.
CoolerBar* createCoolerBar1(QWidget* parent);
CoolerBar* createCoolerBar2(QWidget* parent);

} // namespace maintoolbars
