// The program's own file boxes (QtDialogs, Qt's dialog in the mode the program shows it, not the
// scripted fake), driven with real key presses: a folder that holds files which block whoever
// opens them (a stand-in for /proc/kmsg, and a FIFO) is listed and painted without opening any
// of them, and the box goes on working; a name typed without a suffix gets the default one.
#include "platform/Dialogs.h"
#include "support/BlockingFiles.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Once the box is up: types `folder` into its name box and presses Enter, which takes the box
// there; once the box has listed that folder, `look` sees it, in its list and in its details
// view, each painted; then `finish` is typed into the name box (nothing: Esc).
class FolderDriver
{
public:
    FolderDriver(QString folder, QString finish, std::function<void(QFileDialog&)> look)
        : m_folder(std::move(folder)), m_finish(std::move(finish)), m_look(std::move(look))
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }

    bool sawFolder() const { return m_listed; }

private:
    void poll()
    {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = box ? box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!box || !box->isVisible() || !name)
            return;
        if (!m_typed) {
            m_typed = true;
            auto* files = box->findChild<QFileSystemModel*>();
            ASSERT_NE(files, nullptr);
            QObject::connect(files, &QFileSystemModel::directoryLoaded, [this](const QString& path) {
                m_loaded = m_loaded || QDir(path) == QDir(m_folder);
            });
            QTest::keyClicks(name, m_folder + QLatin1Char('/'));
            QTest::keyClick(name, Qt::Key_Return);
            return;
        }
        if (!m_loaded || m_listed)
            return;
        m_listed = true;
        for (const QFileDialog::ViewMode mode : {QFileDialog::List, QFileDialog::Detail}) {
            box->setViewMode(mode);
            box->grab();
            m_look(*box);
        }
        if (m_finish.isEmpty()) {
            QTest::keyClick(name, Qt::Key_Escape);
        } else {
            QTest::keyClicks(name, m_finish);
            QTest::keyClick(name, Qt::Key_Return);
        }
    }

    QString m_folder;
    QString m_finish;
    std::function<void(QFileDialog&)> m_look;
    QTimer m_poll;
    bool m_typed = false;
    bool m_loaded = false;
    bool m_listed = false;
};

} // namespace

TEST(FileDialog, AFolderOfFilesThatBlockTheirReaderIsListedWithoutOpeningThem)
{
    QtDialogs qtDialogs;
    Dialogs& dialogs = qtDialogs;
    const struct
    {
        const char* name;
        bool save;
    } cases[] = {{"Save...", true}, {"Open...", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString start = testsupport::freshFolder(QStringLiteral("file-box-start"));
        const QString folder = testsupport::freshFolder(QStringLiteral("file-box-blocking"));
        // "kmsg" has no extension that tells its type: the filter hides it, but a box that
        // learns the type of every file in the folder opened it all the same. A chart beside
        // it is listed as usual.
        const BlockingFiles blocking(folder, {QStringLiteral("waiting.flc")}, {QStringLiteral("kmsg")});
        const QString chart = folder + QStringLiteral("/earlier.flc");
        QFile earlier(chart);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.close();
        FolderDriver driver(folder, c.save ? QStringLiteral("chart.flc") : QString(), [&](QFileDialog& box) {
            // The chart is listed with its icon and type, laid out in the view that is shown.
            auto* files = box.findChild<QFileSystemModel*>();
            ASSERT_NE(files, nullptr);
            const QModelIndex entry = files->index(chart);
            ASSERT_TRUE(entry.isValid());
            bool shown = false;
            for (const QAbstractItemView* view : box.findChildren<QAbstractItemView*>())
                shown = shown || (view->isVisible() && view->model() == files
                                  && !view->visualRect(entry).isEmpty());
            EXPECT_TRUE(shown) << "earlier.flc is not shown in the box";
            EXPECT_FALSE(files->fileIcon(entry).isNull());
            EXPECT_FALSE(files->type(entry).isEmpty());
        });
        const QString filter = QStringLiteral("Flow Diagrams (*.flc)");
        const std::optional<QString> chosen = c.save ? dialogs.saveFile(nullptr, QString(), filter, start)
                                                     : dialogs.openFile(nullptr, QString(), filter, start);
        EXPECT_TRUE(driver.sawFolder());
        EXPECT_EQ(blocking.opened(), QStringList()) << "the box opened these files";
        if (c.save) {
            ASSERT_TRUE(chosen.has_value());
            EXPECT_EQ(QDir::cleanPath(*chosen), QDir::cleanPath(folder + QStringLiteral("/chart.flc")));
        } else {
            EXPECT_FALSE(chosen.has_value());
        }
    }
}

namespace {

// Once the save box is up: types `name` into its name box and presses Enter; a question the
// box then asks is recorded and answered Yes.
class NameDriver
{
public:
    explicit NameDriver(QString name) : m_name(std::move(name))
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }

    QStringList questions;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* question = qobject_cast<QMessageBox*>(modal); question && question->isVisible()) {
            questions << question->text();
            QAbstractButton* yes = question->button(QMessageBox::Yes);
            ASSERT_NE(yes, nullptr);
            yes->click();
            return;
        }
        auto* box = qobject_cast<QFileDialog*>(modal);
        auto* name = box ? box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (m_typed || !box || !box->isVisible() || !name)
            return;
        m_typed = true;
        // Typed from a call of its own: the question the box may then ask waits in its own
        // loop, and this poll must be free to see it.
        QTimer::singleShot(0, name, [this, name] {
            QTest::keyClicks(name, m_name);
            QTest::keyClick(name, Qt::Key_Return);
        });
    }

    QString m_name;
    QTimer m_poll;
    bool m_typed = false;
};

} // namespace

// The chart's save box with its default suffix: "my plan" typed is "my plan.flc", and the
// question before replacing names that file; a name with a suffix of its own is kept.
TEST(FileDialog, ANameWithoutSuffixGetsTheDefaultOneAndTheQuestionNamesIt)
{
    QtDialogs qtDialogs;
    Dialogs& dialogs = qtDialogs;
    const QString folder = testsupport::freshFolder(QStringLiteral("file-box-suffix"));
    QFile earlier(folder + QStringLiteral("/my plan.flc"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    const struct
    {
        const char* typed;
        const char* chosen;
        QStringList questions;
    } cases[] = {
        {"my plan", "my plan.flc", {QStringLiteral("my plan.flc already exists.\nDo you want to replace it?")}},
        {"plan.txt", "plan.txt", {}},
        {"new plan", "new plan.flc", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        NameDriver driver{QString::fromUtf8(c.typed)};
        const std::optional<QString> chosen =
            dialogs.saveFile(nullptr, QString(), QStringLiteral("Flow Diagrams (*.flc)"), folder,
                             Dialogs::Existing::AskBeforeReplacing, QStringLiteral("flc"));
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(QDir::cleanPath(*chosen), QDir::cleanPath(folder + QLatin1Char('/') + QLatin1String(c.chosen)));
        EXPECT_EQ(driver.questions, c.questions);
    }
}
