#include "windows/MainWindowServices.h"

#include "platform/Constants.h"
#include "platform/Dialogs.h"

namespace {

class DefaultServices : public MainWindowServices
{
public:
    QString caption() const override { return QString::fromLatin1(brenlow::kMainCaption); }
    QColor fillColour() const override { return QColor(0xFF, 0xFF, 0xC0); }  // &HC0FFFF
    bool noteScrollBarsChecked() const override { return false; }
    std::optional<QString> chooseFile(QWidget* parent, const QString& filter) override
    {
        return Dialogs::instance().openFile(parent, {}, filter);
    }
    QWidget* mainWindow() const override { return nullptr; }
};

MainWindowServices* s_instance = nullptr;

} // namespace

MainWindowServices& MainWindowServices::instance()
{
    static DefaultServices fallback;
    return s_instance ? *s_instance : fallback;
}

void MainWindowServices::setInstance(MainWindowServices* services) { s_instance = services; }
