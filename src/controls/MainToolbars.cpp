/*
 * Builds the main window's two toolbars from fixed setups. Each BarSetup becomes a property bag
 * holding the font, the button size, the image strip, a prepared bitmap made from that strip with
 * the mask colour, the style and the margin. create makes a CoolerBar, names and places it, then
 * hands it that bag through ReadProperties. The public bag functions give the same bags without
 * creating a bar.
 */
#include "controls/MainToolbars.h"

#include "controls/AdvBitmap.h"
#include "controls/CoolerBar.h"
#include "controls/PropertyValues.h"
#include "platform/Canvas.h"

namespace maintoolbars {

namespace {

namespace pv = propertyvalues;

// The resource path of the image strip, the place in the window and the button size of one bar.
struct BarSetup
{
    const char* name;
    const char* strip;
    QRect place;
    int buttonWidth;
    int buttonHeight;
};

constexpr BarSetup kBar1{"CoolerBar1", ":/toolbar/nodes.png", kCoolerBar1Rect, 44, 26};
constexpr BarSetup kBar2{"CoolerBar2", ":/toolbar/tools.png", kCoolerBar2Rect, 27, 27};

QFont barFont() { return Canvas::makeFont(QStringLiteral("Arial"), 8.25); }

PropertyBag propertiesOf(const BarSetup& setup)
{
    // The strip is read from the resources and converted to RGB32. A missing resource gives a null
    // image.
    const QImage strip = QImage(QString::fromLatin1(setup.strip)).convertToFormat(QImage::Format_RGB32);
    const VbColor mask = CoolerBar::kDefaultMaskColor;
    PropertyBag bag;
    bag.write(QStringLiteral("Font"), pv::font(barFont()), QVariant());
    bag.write(QStringLiteral("ButtonHeight"), setup.buttonHeight, 32);
    bag.write(QStringLiteral("ButtonWidth"), setup.buttonWidth, 32);
    bag.write(QStringLiteral("ButtonImages"), pv::picture(strip), pv::picture(QImage()));
    // The mask colour is &H00BBGGRR, so its three low bytes, from low to high, are passed as red,
    // green and blue.
    bag.write(QStringLiteral("PTmp"),
              pv::picture(advbitmap::make(strip, mask & 0xFF, (mask >> 8) & 0xFF, (mask >> 16) & 0xFF)),
              pv::picture(QImage()));
    bag.write(QStringLiteral("Style"), 1, 0);
    bag.write(QStringLiteral("Margin"), 2, 8);
    return bag;
}

CoolerBar* create(const BarSetup& setup, QWidget* parent)
{
    auto* bar = new CoolerBar(parent);
    bar->setObjectName(QString::fromLatin1(setup.name));
    bar->setGeometry(setup.place);
    // The ambient font is the parent's font, or barFont when there is no parent.
    bar->ReadProperties(propertiesOf(setup), parent ? parent->font() : barFont());
    return bar;
}

} // namespace

PropertyBag coolerBar1Properties() { return propertiesOf(kBar1); }
PropertyBag coolerBar2Properties() { return propertiesOf(kBar2); }
CoolerBar* createCoolerBar1(QWidget* parent) { return create(kBar1, parent); }
CoolerBar* createCoolerBar2(QWidget* parent) { return create(kBar2, parent); }

} // namespace maintoolbars
