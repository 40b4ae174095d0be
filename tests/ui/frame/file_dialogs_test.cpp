// The file dialog the program puts behind the libraries' requests for a file.
#include "base/services/file_choice.h"
#include "base/services/file_filter.h"
#include "base/services/process_hooks.h"
#include "ui/frame/file_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// What the dialog showed.
struct Shown {
    // Every case expects a fileMode or acceptMode other than these defaults, and a parent other
    // than null, so a case whose dialog never showed fails instead of passing on leftover values.
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QStringList nameFilters;
    QString defaultSuffix;
    QWidget* parent = nullptr;
};

class FileDialogsTest : public ::testing::Test {
protected:
    // The constructor body runs after every member is built, so window already exists when the
    // dialogs are given it as their parent; restore is declared first and so is destroyed last.
    FileDialogsTest() { InstallFileDialogs(&window); }

    // Asks for a file and answers the dialog with file, or cancels it when
    // file is empty.
    QString Choose(const FileChoice& choice, const QString& file) {
        // ChooseFile blocks in the dialog's modal loop, so this zero-delay timer only fires once
        // that dialog is the active modal widget; an ASSERT in the lambda leaves only the lambda.
        QTimer::singleShot(0, [this, file] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Recorded before the dialog is answered, while its settings are still those the
            // request gave it.
            shown = {dialog->fileMode(), dialog->acceptMode(), dialog->nameFilters(),
                     dialog->defaultSuffix(), dialog->parentWidget()};
            if (file.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();
        });
        // Compared with the answer by the caller: the chosen path when accepted, an empty string
        // when rejected.
        return ChooseFile(choice);
    }

    // The dialogs installed go with the test.
    const ScopedHooks restore;
    QWidget window;
    QTemporaryDir folder;
    Shown shown;
};

} // namespace

TEST_F(FileDialogsTest, EachRequestShowsItsDialogOverTheWindowAndGivesTheFileChosen) {
    // The file must exist, because the open cases expect ExistingFile mode, which only accepts
    // files that are there.
    const QString existing = folder.filePath(QStringLiteral("part.dsn"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The dialog's name filters joined with ";;" must equal this result, so DialogFilter yields
    // the ";;"-separated form of the pipe-separated list.
    const QString filter = DialogFilter(
        QStringLiteral("Design files (*.dsn)|*.dsn|All files (*.*)|*.*||"));
    struct Case {
        FileChoiceMode mode;
        QString answer;
        QFileDialog::FileMode fileMode;
        QFileDialog::AcceptMode acceptMode;
    };
    const Case cases[] = {
        {FileChoiceMode::Open, existing, QFileDialog::ExistingFile, QFileDialog::AcceptOpen},
        {FileChoiceMode::Open, QString(), QFileDialog::ExistingFile, QFileDialog::AcceptOpen},
        {FileChoiceMode::Save, folder.filePath(QStringLiteral("new.dsn")), QFileDialog::AnyFile,
         QFileDialog::AcceptSave},
        {FileChoiceMode::Save, QString(), QFileDialog::AnyFile, QFileDialog::AcceptSave},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        // Reset so each case checks only what its own dialog showed.
        shown = {};
        // The choice carries mode, filter and default suffix; "dsn" must come back as the dialog's
        // default suffix.
        EXPECT_EQ(Choose({c.mode, filter, QStringLiteral("dsn")}, c.answer), c.answer);
        EXPECT_EQ(shown.fileMode, c.fileMode);
        EXPECT_EQ(shown.acceptMode, c.acceptMode);
        EXPECT_EQ(shown.nameFilters.join(QStringLiteral(";;")), filter);
        EXPECT_EQ(shown.defaultSuffix, QStringLiteral("dsn"));
        EXPECT_EQ(shown.parent, &window);
    }
}

// Outside the fixture no dialogs are installed, so ChooseFile falls back to an empty result; the
// scoped hook answers only while in scope and the empty result returns after it.
TEST(FileChoice, WithoutAChooserNothingIsChosenAndAScopedChooserIsPutBack) {
    const FileChoice choice{FileChoiceMode::Save, QString(), QStringLiteral("dsn")};
    EXPECT_TRUE(ChooseFile(choice).isEmpty());
    {
        const ScopedHook<FileChooser> chooser(
            &ProcessHooks::fileChooser, [](const FileChoice&) { return QStringLiteral("a.dsn"); });
        EXPECT_EQ(ChooseFile(choice), QStringLiteral("a.dsn"));
    }
    EXPECT_TRUE(ChooseFile(choice).isEmpty());
}
