/*
 * Tests saving, loading and autosaving whole design files, above all that a failed write leaves
 * the earlier file and the folder exactly as they were. DesignFileTest builds designs of named
 * cards filled with rectangles in a temporary folder, and reads reported texts and icons from the
 * messages list of the DesignFormatTest fixture. Failures are produced in two ways. FileSizeLimit
 * lowers the process's file-size limit. The parameterised SaveFaultTest uses FailingWrites to fail
 * writes at the first, middle or last block, with a full disk or an I/O error, on the Save, Save
 * As and Autosave paths.
 */
#include "design_format_fixture.h"

#include "document/kind_codes.h"
#include "objects/kinds/draw_square.h"
#include "shell/services/busy_indicator.h"
#include "storage/design_format/design_file.h"
#include "support/failing_writes.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

// Files of this process cannot grow beyond a size, as on a full disk.
class FileSizeLimit {
public:
    // Saves the current limits to restore later and ignores SIGXFSZ, so going past the limit makes
    // the write fail instead of ending the process. Only the soft limit is lowered.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the saved limits, then the previous SIGXFSZ action.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    // Copying is deleted so the limits and handler are restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

class DesignFileTest : public DesignFormatTest {
protected:
    QString PathOf(const char* name) const { return folder.filePath(QLatin1String(name)); }

    // Cards with the given names, each with rectangles at scattered places.
    static void Fill(COrvikMultiDoc& design, const QStringList& names, int rectangles) {
        for (const QString& name : names) {
            COrvikDoc& card = design.AppendNewCard();
            card.SetCardName(name);
            for (int i = 0; i < rectangles; ++i) {
                auto square = std::make_unique<CDrawSquare>(&card, kKindRectangle);
                square->cornerA = DesignPoint{i * 7.0, i * 13.0 + names.size()};
                square->cornerB = DesignPoint{i * 7.0 + 31.0 + i % 5, i * 13.0 + 17.0};
                card.Add(std::move(square));
            }
        }
    }
    static QStringList Names(COrvikMultiDoc& design) {
        QStringList names;
        for (int i = 0; i < design.CardCount(); ++i) {
            names << design.CardName(i);
        }
        return names;
    }
    static QByteArray Bytes(const QString& path) { return ReadTestFile(path); }
    // Lists only plain files, so a temporary or backup file left by a save would show up in the
    // comparisons.
    QStringList FilesInFolder() const { return QDir(folder.path()).entryList(QDir::Files); }

    QTemporaryDir folder;
};

TEST_F(DesignFileTest, SavedDesignLoadsWithItsCards) {
    COrvikMultiDoc design;
    Fill(design, {QStringLiteral("正面"), QStringLiteral("背面")}, 3);
    design.SetModified(true);
    const QString path = PathOf("card.dsn");
    ASSERT_TRUE(SaveDesignFile(design, path));
    EXPECT_EQ(design.FilePath(), path);
    EXPECT_FALSE(design.IsModified());
    EXPECT_TRUE(Bytes(path).startsWith("BA"));

    COrvikMultiDoc loaded;
    // Marked modified first, so the check below shows that a successful load clears the flag.
    loaded.SetModified(true);
    ASSERT_TRUE(LoadDesignFile(loaded, path));
    EXPECT_EQ(Names(loaded), (QStringList{"正面", "背面"}));
    EXPECT_EQ(loaded.Cards()[1]->Objects().size(), 3u);
    EXPECT_EQ(loaded.FilePath(), path);
    EXPECT_EQ(loaded.ActiveIndex(), 0);
    EXPECT_FALSE(loaded.IsModified());
    // No temporary or backup file remains beside the saved design.
    EXPECT_EQ(FilesInFolder(), QStringList{"card.dsn"});
}

TEST_F(DesignFileTest, LoadingAndSavingAreMarkedBusy) {
    const QString path = PathOf("card.dsn");
    COrvikMultiDoc loaded;
    // What the handler saw, each time it was told: busy or not, whether the
    // file existed and how many cards the loaded design held.
    QStringList seen;
    // Each call records the state at that moment. The loaded design's card count shows whether the
    // done call comes before or after the cards are in place.
    const ScopedBusyHandler handler([&](bool busy) {
        seen << QStringLiteral("%1 file %2 cards %3")
                    .arg(busy ? "busy" : "done")
                    .arg(QFileInfo::exists(path) ? "yes" : "no")
                    .arg(loaded.CardCount());
    });

    COrvikMultiDoc design;
    Fill(design, {QStringLiteral("正面"), QStringLiteral("背面")}, 3);
    ASSERT_TRUE(SaveDesignFile(design, path));
    ASSERT_TRUE(LoadDesignFile(loaded, path));
    // Autosave writes beside filePath, so the path is set directly here.
    design.filePath = path;
    ASSERT_TRUE(Autosave(design));
    // Save reports busy before the file exists and done after it. Load reports done only once both
    // cards are in. Autosave also brackets its own write.
    EXPECT_EQ(seen, (QStringList{"busy file no cards 0", "done file yes cards 0",
                                 "busy file yes cards 0", "done file yes cards 2",
                                 "busy file yes cards 2", "done file yes cards 2"}));
}

TEST_F(DesignFileTest, WriteThatFailsMidwayLeavesThePreviousFile) {
    const QString path = PathOf("card.dsn");
    COrvikMultiDoc previous;
    Fill(previous, {QStringLiteral("旧")}, 1);
    ASSERT_TRUE(SaveDesignFile(previous, path));
    const QByteArray before = Bytes(path);

    COrvikMultiDoc larger;
    // Two cards of 200 rectangles each give a file more than twice the size of the one-card
    // design, which the assert below requires.
    Fill(larger, {QStringLiteral("新 1"), QStringLiteral("新 2")}, 200);
    // Written once in text form to a scratch file only to learn its full size, then removed so the
    // folder holds only card.dsn.
    ASSERT_TRUE(WriteToFile(larger, PathOf("measure.dsn"), TextForm::Text, PrintCheck::Skip));
    const qint64 fullSize = Bytes(PathOf("measure.dsn")).size();
    ASSERT_TRUE(QFile::remove(PathOf("measure.dsn")));
    ASSERT_GT(fullSize, 2 * before.size());

    larger.filePath = path;
    larger.SetModified(true);
    messages.clear();
    bool saved = true;
    {
        // Half the full size lets the write start but stops it partway. The limit is lifted when
        // the block ends, before anything is read back.
        const FileSizeLimit full(static_cast<rlim_t>(fullSize / 2));
        saved = SaveDesignFile(larger, path);
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.front().first.startsWith(UserMessageText(kMessageNotSaved)));
    EXPECT_EQ(messages.front().second, MessageIcon::Warning);
    EXPECT_TRUE(larger.IsModified());
    // The previous bytes survive and no partial file is left beside them.
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(FilesInFolder(), QStringList{"card.dsn"});

    COrvikMultiDoc reloaded;
    ASSERT_TRUE(LoadDesignFile(reloaded, path));
    EXPECT_EQ(Names(reloaded), QStringList{"旧"});
}

// Which save fails, where in the file, and how.
struct SaveFault {
    // Also serves as the gtest name of the instance.
    const char* name;
    // Which write is tried: Save onto card.dsn, Save As onto other.dsn, or Autosave onto the
    // autosave copy of card.dsn.
    enum class Path { Save, SaveAs, Autosave } path;
    FailingBlock where;
    FailingWrites::Fault fault;
};

class SaveFaultTest : public DesignFileTest, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(SaveFaultTest, LeavesTheFileThatWasThereAndSaysSo) {
    const SaveFault& fault = GetParam();
    const QString path = PathOf("card.dsn");
    COrvikMultiDoc previous;
    Fill(previous, {QStringLiteral("旧")}, 1);
    ASSERT_TRUE(SaveDesignFile(previous, path));
    previous.filePath = path;
    // Both card.dsn and its autosave copy now exist, so Save and Autosave each have a file to
    // protect. other.dsn does not exist, so Save As has none.
    ASSERT_TRUE(Autosave(previous));
    const QString target = fault.path == SaveFault::Path::Save     ? path
                           : fault.path == SaveFault::Path::SaveAs ? PathOf("other.dsn")
                                                                   : AutosavePath(path);
    // Empty when the target did not exist; then only the folder listing is compared.
    const QByteArray before = QFileInfo::exists(target) ? Bytes(target) : QByteArray();
    const QStringList filesBefore = FilesInFolder();

    COrvikMultiDoc larger;
    Fill(larger, {QStringLiteral("新 1"), QStringLiteral("新 2")}, 200);
    ASSERT_TRUE(WriteToFile(larger, PathOf("measure.dsn"), TextForm::Text, PrintCheck::Skip));
    const qint64 fullSize = Bytes(PathOf("measure.dsn")).size();
    ASSERT_TRUE(QFile::remove(PathOf("measure.dsn")));
    // The byte offset at which writes start failing is derived from the chosen block and the full
    // file size.
    const qint64 failAt = FailingByte(fault.where, fullSize);
    // A Save As still starts from filePath card.dsn, and the check below requires the failed write
    // to leave that path unchanged.
    larger.filePath = path;
    larger.SetModified(true);
    messages.clear();
    bool written = true;
    int failedWrites = 0;
    {
        // Fails writes under the temporary folder from failAt onward. Its failure count is read
        // before the object goes out of scope.
        const FailingWrites failing(folder.path(), failAt, fault.fault);
        written = fault.path == SaveFault::Path::Autosave ? Autosave(larger)
                                                          : SaveDesignFile(larger, target);
        failedWrites = failing.FailedWrites();
    }
    EXPECT_FALSE(written);
    // At least one write must really have failed, or the case would pass without reaching the
    // fault.
    EXPECT_GE(failedWrites, 1);
    ASSERT_EQ(messages.size(), 1u);
    const int expected =
        fault.path == SaveFault::Path::Autosave ? kMessageNotAutosaved : kMessageNotSaved;
    EXPECT_TRUE(messages.front().first.startsWith(UserMessageText(expected)))
        << messages.front().first.toStdString();
    EXPECT_EQ(messages.front().second, MessageIcon::Warning);
    EXPECT_TRUE(larger.IsModified());
    EXPECT_EQ(larger.filePath, path);
    EXPECT_EQ(FilesInFolder(), filesBefore);
    if (!before.isEmpty()) {
        EXPECT_EQ(Bytes(target), before);
        COrvikMultiDoc reloaded;
        ASSERT_TRUE(LoadDesignFile(reloaded, target));
        EXPECT_EQ(Names(reloaded), QStringList{"旧"});
    }
}

using Path = SaveFault::Path;
using Where = FailingBlock;
using Fault = FailingWrites::Fault;
// Save is tried with every block and fault; Save As with two of the combinations and Autosave with
// three.
INSTANTIATE_TEST_SUITE_P(
    EveryPathBlockAndFault, SaveFaultTest,
    ::testing::Values(
        SaveFault{"SaveDiskFullAtFirstBlock", Path::Save, Where::First, Fault::DiskFull},
        SaveFault{"SaveDiskFullInTheMiddle", Path::Save, Where::Middle, Fault::DiskFull},
        SaveFault{"SaveDiskFullAtLastBlock", Path::Save, Where::Last, Fault::DiskFull},
        SaveFault{"SaveIoErrorAtFirstBlock", Path::Save, Where::First, Fault::IoError},
        SaveFault{"SaveIoErrorInTheMiddle", Path::Save, Where::Middle, Fault::IoError},
        SaveFault{"SaveIoErrorAtLastBlock", Path::Save, Where::Last, Fault::IoError},
        SaveFault{"SaveAsDiskFullInTheMiddle", Path::SaveAs, Where::Middle, Fault::DiskFull},
        SaveFault{"SaveAsIoErrorAtLastBlock", Path::SaveAs, Where::Last, Fault::IoError},
        SaveFault{"AutosaveDiskFullAtFirstBlock", Path::Autosave, Where::First,
                  Fault::DiskFull},
        SaveFault{"AutosaveIoErrorInTheMiddle", Path::Autosave, Where::Middle, Fault::IoError},
        SaveFault{"AutosaveDiskFullAtLastBlock", Path::Autosave, Where::Last,
                  Fault::DiskFull}),
    [](const ::testing::TestParamInfo<SaveFault>& info) { return info.param.name; });

TEST_F(DesignFileTest, AutosaveWritesACopyBesideTheDesign) {
    const QString path = PathOf("card.dsn");
    COrvikMultiDoc design;
    Fill(design, {QStringLiteral("甲")}, 2);
    ASSERT_TRUE(SaveDesignFile(design, path));
    const QByteArray saved = Bytes(path);
    // Renaming the card marks the design modified without saving it.
    design.OnRenameCard(QStringLiteral("乙"));
    ASSERT_TRUE(design.IsModified());

    EXPECT_TRUE(Autosave(design));
    EXPECT_EQ(AutosavePath(path), path + QStringLiteral(".autosave"));
    // Autosave leaves the modified flag and the saved file untouched; only the copy holds the
    // rename.
    EXPECT_TRUE(design.IsModified());
    EXPECT_EQ(Bytes(path), saved);
    COrvikMultiDoc copy;
    ASSERT_TRUE(LoadDesignFile(copy, AutosavePath(path)));
    EXPECT_EQ(Names(copy), QStringList{"乙"});
    EXPECT_TRUE(messages.empty());
}

TEST_F(DesignFileTest, DesignWithoutPathIsNeverAutosaved) {
    COrvikMultiDoc design;
    Fill(design, {QStringLiteral("甲")}, 1);
    design.SetModified(true);
    EXPECT_FALSE(Autosave(design));
    EXPECT_TRUE(FilesInFolder().isEmpty());
    EXPECT_TRUE(QDir::current().entryList({QStringLiteral("*.autosave")}).isEmpty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(DesignFileTest, FailedAutosaveShowsMessage1005) {
    COrvikMultiDoc design;
    Fill(design, {QStringLiteral("甲")}, 1);
    // The folder does not exist, so the copy cannot be created and the not-autosaved warning is
    // shown.
    design.filePath = PathOf("missing-folder/card.dsn");
    design.SetModified(true);
    EXPECT_FALSE(Autosave(design));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.front().first.startsWith(QStringLiteral("这个设计没有被自动保存.")));
    EXPECT_EQ(messages.front().second, MessageIcon::Warning);
    EXPECT_TRUE(design.IsModified());
}

TEST_F(DesignFileTest, UnreadableFileLeavesANewDesignWithoutPath) {
    const QString garbage = WriteTestFile(PathOf("garbage.dsn"), "no design here");
    const QString missing = PathOf("missing.dsn");
    // Each is reported once: what is not a design as message 1004, a file
    // that cannot be opened as message 1001 with its name and the reason.
    const struct {
        QString path;
        QString messageStart;
    } cases[] = {{garbage, UserMessageText(kMessageLaterVersion)},
                 {missing, UserMessageText(kMessageCannotOpen)}};
    for (const auto& [path, messageStart] : cases) {
        SCOPED_TRACE(path.toStdString());
        COrvikMultiDoc design;
        // Two cards beforehand show that a failed load replaces them with one empty card.
        Fill(design, {QStringLiteral("甲"), QStringLiteral("乙")}, 1);
        messages.clear();
        EXPECT_FALSE(LoadDesignFile(design, path));
        EXPECT_EQ(design.CardCount(), 1);
        EXPECT_TRUE(design.Cards().front()->Objects().empty());
        EXPECT_TRUE(design.FilePath().isEmpty());
        EXPECT_FALSE(design.IsModified());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages.front().first.startsWith(messageStart)) << messages.front().first.toStdString();
    }
    // After the loop the list holds the missing file's report, which must name the file.
    EXPECT_TRUE(messages.front().first.contains(QStringLiteral("missing.dsn")));
    // A refused file is left unchanged on disk.
    EXPECT_EQ(Bytes(garbage), QByteArray("no design here"));
}

TEST_F(DesignFileTest, ARootWithoutCardsOpensAndSavesWithoutCards) {
    // A root element with no cards loads as a design of zero cards, and saving and reloading it
    // still gives zero instead of adding a card.
    const QString path = WriteTestFile(PathOf("empty.dsn"),
                                       "<?xml version=\"1.0\"?>\n<CorvessaSheets></CorvessaSheets>\n");
    COrvikMultiDoc design;
    ASSERT_TRUE(LoadDesignFile(design, path));
    EXPECT_EQ(design.CardCount(), 0);
    ASSERT_TRUE(SaveDesignFile(design, path));
    COrvikMultiDoc again;
    ASSERT_TRUE(LoadDesignFile(again, path));
    EXPECT_EQ(again.CardCount(), 0);
}

TEST_F(DesignFileTest, OpenDesignRemembersEveryFileButTemplates) {
    struct Case {
        const char* name;
        bool remembered;
    };
    // The template check ignores case: both .DST and .dst count as templates.
    const Case cases[] = {{"card.dsn", true}, {"card.DST", false}, {"card.dst", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COrvikMultiDoc stored;
        Fill(stored, {QStringLiteral("甲")}, 1);
        ASSERT_TRUE(WriteToFile(stored, PathOf(c.name), TextForm::Text, PrintCheck::Skip));
        COrvikMultiDoc design;
        // Set beforehand, so an unchanged value shows that the opened file was not remembered.
        design.TemplatePath = QStringLiteral("before");
        ASSERT_TRUE(OpenDesign(design, PathOf(c.name), folder.path()));
        EXPECT_EQ(design.TemplatePath, c.remembered ? PathOf(c.name) : QStringLiteral("before"));
        EXPECT_EQ(design.FilePath(), PathOf(c.name));
        EXPECT_EQ(IsTemplatePath(PathOf(c.name)), !c.remembered);
    }
}

} // namespace
