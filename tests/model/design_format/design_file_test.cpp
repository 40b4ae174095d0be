/*
 * Tests loading, saving and autosaving design files. It covers card round trips, the busy
 * notifications around each file operation, and how a write that fails partway leaves the earlier
 * file byte for byte with one warning. It also covers how each kind of unreadable file is either
 * refused or read in part with a proposed recovered-copy path. Files live in a per-test
 * QTemporaryDir. Write failures come either from a lowered RLIMIT_FSIZE or from FailingWrites at
 * an offset from FailingByte. User messages arrive in the fixture's messages as text and icon
 * pairs. Two parameterized suites run each listed save path, block and fault, and each unreadable
 * kind, named after their cases.
 */
#include "design_format_fixture.h"

#include "base/services/busy_indicator.h"
#include "base/services/process_hooks.h"
#include "base/services/registry.h"
#include "base/streams/stream_file.h"
#include "model/design_format/design_file.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_square.h"
#include "support/failing_writes.h"
#include "support/test_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <functional>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Files of this process cannot grow beyond a size, as on a full disk.
class FileSizeLimit {
public:
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process. Only the soft limit rlim_cur is lowered; the hard limit keeps its saved value.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit is restored before the handler, so by the time the default SIGXFSZ action is back,
    // writes may already grow again.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    // A copy would restore the saved limit and handler twice.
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
                // The y offsets depend on how many cards are made. Worked example with two names:
                // i = 0 gives (0, 2) to (31, 17), and i = 6 gives (42, 80) to (74, 95), since 6 %
                // 5 adds 1.
                square->SetCornerA(DesignPoint{i * 7.0, i * 13.0 + names.size()});
                square->SetCornerB(DesignPoint{i * 7.0 + 31.0 + i % 5, i * 13.0 + 17.0});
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
    // Only plain files are listed. Tests compare this list to show that no temporary or partial
    // file is left behind.
    QStringList FilesInFolder() const { return QDir(folder.path()).entryList(QDir::Files); }

    QTemporaryDir folder;
};

TEST_F(DesignFileTest, SavedDesignLoadsWithItsCards) {
    COrvikMultiDoc design;
    Fill(design, {QStringLiteral("正面"), QStringLiteral("背面")}, 3);
    // The design is marked modified first, so the check below shows that a successful save clears
    // the flag.
    design.SetModified(true);
    const QString path = PathOf("card.dsn");
    ASSERT_TRUE(SaveDesignFile(design, path));
    EXPECT_EQ(design.FilePath(), path);
    EXPECT_FALSE(design.IsModified());
    EXPECT_TRUE(Bytes(path).startsWith("BA"));

    COrvikMultiDoc loaded;
    // The design is marked modified before loading, to show that a load clears the flag.
    loaded.SetModified(true);
    ASSERT_TRUE(LoadDesignFile(loaded, path));
    EXPECT_EQ(Names(loaded), (QStringList{"正面", "背面"}));
    EXPECT_EQ(loaded.Cards()[1]->Objects().size(), 3u);
    EXPECT_EQ(loaded.FilePath(), path);
    EXPECT_EQ(loaded.ActiveIndex(), 0);
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_EQ(FilesInFolder(), QStringList{"card.dsn"});
}

TEST_F(DesignFileTest, LoadingAndSavingAreMarkedBusy) {
    const QString path = PathOf("card.dsn");
    COrvikMultiDoc loaded;
    // What the handler saw, each time it was told: busy or not, whether the
    // file existed and how many cards the loaded design held.
    QStringList seen;
    // While handler lives, every busy notification is recorded together with the file's existence
    // and the loaded card count at that moment.
    const ScopedHook<BusyHandler> handler(&ProcessHooks::busy, [&](bool busy) {
        seen << QStringLiteral("%1 file %2 cards %3")
                    .arg(busy ? "busy" : "done")
                    .arg(QFileInfo::exists(path) ? "yes" : "no")
                    .arg(loaded.CardCount());
    });

    COrvikMultiDoc design;
    Fill(design, {QStringLiteral("正面"), QStringLiteral("背面")}, 3);
    ASSERT_TRUE(SaveDesignFile(design, path));
    ASSERT_TRUE(LoadDesignFile(loaded, path));
    // Autosave needs a file path, which the save above does not leave on design here.
    design.filePath = path;
    ASSERT_TRUE(Autosave(design));
    // The save reports busy before the file exists and done after. The load reports done only once
    // both cards are in, so the flag spans the whole load. The autosave is bracketed the same way.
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
    Fill(larger, {QStringLiteral("新 1"), QStringLiteral("新 2")}, 200);
    // Writing the larger design once, without the print check, measures its full size. The file is
    // then removed so it does not show in FilesInFolder.
    ASSERT_TRUE(WriteToFile(larger, PathOf("measure.dsn"), TextForm::Text, PrintCheck::Skip));
    const qint64 fullSize = Bytes(PathOf("measure.dsn")).size();
    ASSERT_TRUE(QFile::remove(PathOf("measure.dsn")));
    // With the full size over twice the old file, half of it is still larger than the old file.
    // The limit therefore stops only the new content.
    ASSERT_GT(fullSize, 2 * before.size());

    larger.filePath = path;
    larger.SetModified(true);
    messages.clear();
    bool saved = true;
    {
        // Only half the new file fits. The scope ends the limit before any assertion or reload
        // writes or reads.
        const FileSizeLimit full(static_cast<rlim_t>(fullSize / 2));
        saved = SaveDesignFile(larger, path);
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.front().first.startsWith(UserMessageText(kMessageNotSaved)));
    EXPECT_EQ(messages.front().second, MessageIcon::Warning);
    // Nothing reached the file, so the design still counts as unsaved.
    EXPECT_TRUE(larger.IsModified());
    // Identical bytes show the save never truncated or overwrote the file in place.
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(FilesInFolder(), QStringList{"card.dsn"});

    COrvikMultiDoc reloaded;
    ASSERT_TRUE(LoadDesignFile(reloaded, path));
    EXPECT_EQ(Names(reloaded), QStringList{"旧"});
}

// Which save fails, where in the file, and how.
struct SaveFault {
    const char* name;
    // Save writes over the existing design, SaveAs writes a new name beside it, and Autosave
    // writes the autosave copy.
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
    // An autosave of the old design means the Autosave case also has an earlier file to protect.
    ASSERT_TRUE(Autosave(previous));
    const QString target = fault.path == SaveFault::Path::Save     ? path
                           : fault.path == SaveFault::Path::SaveAs ? PathOf("other.dsn")
                                                                   : AutosavePath(path);
    // The SaveAs target does not exist yet, so before stays empty and the byte comparison at the
    // end is skipped.
    const QByteArray before = QFileInfo::exists(target) ? Bytes(target) : QByteArray();
    const QStringList filesBefore = FilesInFolder();

    COrvikMultiDoc larger;
    Fill(larger, {QStringLiteral("新 1"), QStringLiteral("新 2")}, 200);
    ASSERT_TRUE(WriteToFile(larger, PathOf("measure.dsn"), TextForm::Text, PrintCheck::Skip));
    const qint64 fullSize = Bytes(PathOf("measure.dsn")).size();
    ASSERT_TRUE(QFile::remove(PathOf("measure.dsn")));
    // FailingByte turns the first, middle or last block into a byte offset within the measured
    // size.
    const qint64 failAt = FailingByte(fault.where, fullSize);
    larger.filePath = path;
    larger.SetModified(true);
    messages.clear();
    bool written = true;
    int failedWrites = 0;
    {
        // FailedWrites is read inside the scope, before failing is destroyed.
        const FailingWrites failing(folder.path(), failAt, fault.fault);
        written = fault.path == SaveFault::Path::Autosave ? Autosave(larger)
                                                          : SaveDesignFile(larger, target);
        failedWrites = failing.FailedWrites();
    }
    EXPECT_FALSE(written);
    // At least one write must have met the fault; otherwise the test could pass without the fault
    // ever firing.
    EXPECT_GE(failedWrites, 1);
    ASSERT_EQ(messages.size(), 1u);
    const int expected =
        fault.path == SaveFault::Path::Autosave ? kMessageNotAutosaved : kMessageNotSaved;
    EXPECT_TRUE(messages.front().first.startsWith(UserMessageText(expected)))
        << messages.front().first.toStdString();
    // The reason in the user's words: a full disk as such, an error of the
    // drive with the system's reason.
    const FileProblem reason = fault.fault == FailingWrites::Fault::DiskFull
                                   ? FileProblem{FileFailure::DiskFull, ENOSPC}
                                   : FileProblem{FileFailure::CannotWrite, EIO};
    EXPECT_TRUE(messages.front().first.endsWith(FileProblemMessage(reason, target)))
        << messages.front().first.toStdString();
    EXPECT_EQ(messages.front().second, MessageIcon::Warning);
    EXPECT_TRUE(larger.IsModified());
    // Even a failed Save As keeps the design's old path rather than taking the new name.
    EXPECT_EQ(larger.filePath, path);
    // An unchanged file list means no partial target or temporary file survives the failure.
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
    [](const ::testing::TestParamInfo<SaveFault>& test) { return test.param.name; });

TEST_F(DesignFileTest, AutosaveWritesACopyBesideTheDesign) {
    const QString path = PathOf("card.dsn");
    COrvikMultiDoc design;
    Fill(design, {QStringLiteral("甲")}, 2);
    ASSERT_TRUE(SaveDesignFile(design, path));
    const QByteArray saved = Bytes(path);
    design.OnRenameCard(QStringLiteral("乙"));
    ASSERT_TRUE(design.IsModified());

    EXPECT_TRUE(Autosave(design));
    // The autosave copy is the design's path with ".autosave" appended.
    EXPECT_EQ(AutosavePath(path), path + QStringLiteral(".autosave"));
    // Autosaving does not clear the modified flag, and the design file itself keeps its saved
    // bytes.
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
    // The current directory is checked too, so that a design without a path is not autosaved under
    // a relative name.
    EXPECT_TRUE(QDir::current().entryList({QStringLiteral("*.autosave")}).isEmpty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(DesignFileTest, FailedAutosaveShowsMessage1005) {
    COrvikMultiDoc design;
    Fill(design, {QStringLiteral("甲")}, 1);
    // The folder does not exist, so the autosave cannot create its file.
    design.filePath = PathOf("missing-folder/card.dsn");
    design.SetModified(true);
    EXPECT_FALSE(Autosave(design));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.front().first.startsWith(QStringLiteral("这个设计没有被自动保存.")));
    EXPECT_EQ(messages.front().second, MessageIcon::Warning);
    EXPECT_TRUE(design.IsModified());
}

// The example design with its card repeated: the cards are named 1 to count.
QByteArray ExampleWithCards(int count) {
    const QByteArray example =
        ReadTestFile(QStringLiteral(CORVESSA_TEST_DATA_DIR "/example_design.xml"));
    // start is the offset of the first card element in the example.
    const qsizetype start = example.indexOf("<Corvessa>");
    // sizeof counts the closing tag's terminating null, so subtracting 1 puts end just past
    // "</Corvessa>".
    const qsizetype end = example.indexOf("</Corvessa>") + qsizetype(sizeof "</Corvessa>") - 1;
    const QByteArray card = example.mid(start, end - start);
    QByteArray cards;
    for (int i = 1; i <= count; ++i) {
        QByteArray named = card;
        // Each copy has its NAME element replaced by its number, so the cards are named 1, 2, 3
        // and so on in order.
        named.replace("<NAME>名片 1</NAME>", "<NAME>" + QByteArray::number(i) + "</NAME>");
        cards += named + '\n';
    }
    // The text before the first card and everything after it are kept, so the repeated cards sit
    // inside the same root.
    return example.left(start) + cards + example.mid(end);
}

// The bytes of a design file in a container form.
QByteArray Packed(const QByteArray& xml, int mode) {
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        CStreamFile stream(file, CStreamFile::Direction::Writing, mode,
                           ContainerSettings::BuiltIn());
        stream.Write(xml.constData(), static_cast<std::size_t>(xml.size()));
    }
    return file.data();
}

QByteArray FlipByte(QByteArray bytes, qsizetype at) {
    // Applying an XOR with a fixed non-zero mask always changes this byte. The copy taken by value
    // leaves the caller's bytes as they were.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
    return bytes;
}

// A file the open path is tried with and what it must give: loaded in part
// (Damaged), or refused with the one message of its kind.
struct UnreadableCase {
    const char* name;
    std::function<QString(const QString& folder)> make;
    bool readInPart;
    FileProblem expected;
    int cardsInFile = 0; // of a file read in part
};

// gtest prints a case by its name instead of dumping the struct, which holds a std::function.
void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

class UnreadableFileTest : public DesignFileTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

// Large enough for several bzip2 blocks, so that a cut keeps whole cards.
constexpr int kManyCards = 1400;

QString Put(const QString& folder, const char* name, const QByteArray& bytes) {
    return WriteTestFile(folder + QLatin1Char('/') + QLatin1String(name), bytes);
}

const UnreadableCase kUnreadableCases[] = {
    {"ZeroLength",
     [](const QString& f) { return Put(f, "empty.dsn", {}); },
     false,
     {FileFailure::Empty, 0}},
    {"PlainCutInHalf",
     [](const QString& f) {
         const QByteArray xml = ExampleWithCards(20);
         // Half of the plain text ends inside a card, so the cards before the cut can still be
         // read.
         return Put(f, "cut.dsn", xml.left(xml.size() / 2));
     },
     true,
     {FileFailure::Damaged, 0},
     20},
    {"PlainCutBeforeTheFirstCard",
     [](const QString& f) {
         const QByteArray xml = ExampleWithCards(1);
         // The cut falls 5 bytes into the first card's opening tag, so no card is complete and the
         // file is refused.
         return Put(f, "cut.dsn", xml.left(xml.indexOf("<Corvessa>") + 5));
     },
     false,
     {FileFailure::Damaged, 0}},
    {"CompressedCutInHalf",
     [](const QString& f) {
         const QByteArray packed = Packed(ExampleWithCards(kManyCards), CStreamFile::kCompressed);
         return Put(f, "cut.dsn", packed.left(packed.size() / 2));
     },
     true,
     {FileFailure::Damaged, 0},
     kManyCards},
    {"EncipheredCutInHalf",
     [](const QString& f) {
         const QByteArray packed = Packed(ExampleWithCards(kManyCards), CStreamFile::kEnciphered);
         return Put(f, "cut.dsn", packed.left(packed.size() / 2));
     },
     true,
     {FileFailure::Damaged, 0},
     kManyCards},
    {"SmallEncipheredCutShort",
     [](const QString& f) {
         const QByteArray packed = Packed(ExampleWithCards(3), CStreamFile::kEnciphered);
         // With only three cards, losing the last 40 bytes leaves nothing that can be recovered,
         // so the case expects a refusal.
         return Put(f, "cut.dsn", packed.left(packed.size() - 40));
     },
     false,
     {FileFailure::Damaged, 0}},
    {"EncipheredBitFlipped",
     [](const QString& f) {
         const QByteArray packed = Packed(ExampleWithCards(kManyCards), CStreamFile::kEnciphered);
         // The flipped byte is three quarters of the way in, so the cards before it stay readable.
         return Put(f, "flipped.dsn", FlipByte(packed, packed.size() * 3 / 4));
     },
     true,
     {FileFailure::Damaged, 0},
     kManyCards},
    {"ListRenamed",
     [](const QString& f) { return Put(f, "list.dsn", "姓名,电话\n张三,010-1234\n"); },
     false,
     {FileFailure::NotADesign, 0}},
    {"ForeignXml",
     [](const QString& f) {
         return Put(f, "other.dsn", "<?xml version=\"1.0\"?><html><body/></html>");
     },
     false,
     {FileFailure::NotADesign, 0}},
    {"LaterVersion",
     [](const QString& f) {
         // The header names a later program version than the reader's.
         return Put(f, "later.dsn",
                    "<?xml version=\"1.0\"?>\n<!--This file was written by Corvessa 99.00.00 "
                    "build x\n-->\n<CorvessaBook><Corvessa2/></CorvessaBook>\n");
     },
     false,
     {FileFailure::LaterVersion, 0}},
    {"DeviceOfZeros",
     [](const QString&) { return QStringLiteral("/dev/zero"); },
     false,
     {FileFailure::NotRegularFile, 0}},
    {"NamedPipe",
     [](const QString& f) {
         const QString path = f + QStringLiteral("/pipe.dst");
         // A named pipe; reading it would wait for a writer, and the case expects it refused as
         // not a regular file.
         EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         return path;
     },
     false,
     {FileFailure::NotRegularFile, 0}},
    {"Folder", [](const QString& f) { return f; }, false, {FileFailure::NotRegularFile, 0}},
    {"Missing",
     [](const QString& f) { return f + QStringLiteral("/missing.dsn"); },
     false,
     {FileFailure::CannotOpen, ENOENT}},
    {"OverTheCap",
     [](const QString& f) {
         // Lowering the cap to 4096 bytes means the unpacked 20 cards exceed it. The test resets
         // the cap right after loading, because the setting persists.
         COrvikRegistry().SetMaxUncompressedSize(4096);
         return Put(f, "large.dsn", Packed(ExampleWithCards(20), CStreamFile::kEnciphered));
     },
     false,
     {FileFailure::TooLarge, 0}},
};

TEST_P(UnreadableFileTest, SaysOnceWhatIsWrongAndNeverKeepsThePath) {
    const UnreadableCase& c = GetParam();
    const QString path = c.make(folder.path());
    const QByteArray before = QFileInfo(path).isFile() ? Bytes(path) : QByteArray();
    COrvikMultiDoc design;
    // The design holds two filled cards before the load, so the results show what the load
    // replaced.
    Fill(design, {QStringLiteral("甲"), QStringLiteral("乙")}, 1);
    messages.clear();
    FileProblem problem;
    const bool loaded = LoadDesignFile(design, path, &problem);
    // The cap is reset before any ASSERT can end the test early and leave it lowered for later
    // tests.
    COrvikRegistry().SetMaxUncompressedSize(kDefaultMaxUncompressedSize);

    EXPECT_EQ(loaded, c.readInPart);
    EXPECT_EQ(problem.kind, c.expected.kind);
    EXPECT_EQ(problem.systemError, c.expected.systemError);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().second, MessageIcon::Warning);
    // The path is never kept, even for a design read in part, so a plain save cannot overwrite the
    // damaged file.
    EXPECT_TRUE(design.FilePath().isEmpty());
    if (c.readInPart) {
        // Some cards, but not all, and the file untouched until saved elsewhere.
        EXPECT_GT(design.CardCount(), 0);
        EXPECT_LT(design.CardCount(), c.cardsInFile);
        // The first card is named 1, which shows that reading started at the beginning of the
        // file.
        EXPECT_EQ(design.CardName(0), QStringLiteral("1"));
        EXPECT_TRUE(design.IsModified());
        EXPECT_EQ(design.proposedPath, RecoveredCopyPath(path));
        EXPECT_TRUE(design.proposedPath.endsWith(QStringLiteral("-恢复.dsn")));
        EXPECT_EQ(messages.front().first,
                  DamagedDesignRecoveredMessage(path, design.CardCount(), design.proposedPath));
    } else {
        // A refused file leaves one empty card in place of the two filled ones, and the design is
        // not marked modified.
        EXPECT_EQ(design.CardCount(), 1);
        EXPECT_TRUE(design.Cards().front()->Objects().empty());
        EXPECT_FALSE(design.IsModified());
        EXPECT_EQ(messages.front().first, FileProblemMessage(c.expected, path));
    }
    // The file on disk is the same after the attempt, whether it was read in part or refused.
    if (!before.isEmpty()) {
        EXPECT_EQ(Bytes(path), before);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UnreadableFileTest, ::testing::ValuesIn(kUnreadableCases),
                         [](const ::testing::TestParamInfo<UnreadableCase>& test) {
                             return test.param.name;
                         });

TEST_F(DesignFileTest, EachFailureHasItsOwnChineseMessage) {
    const FileFailure kinds[] = {FileFailure::CannotOpen,   FileFailure::NotRegularFile,
                                 FileFailure::Empty,        FileFailure::NotADesign,
                                 FileFailure::Damaged,      FileFailure::TooLarge,
                                 FileFailure::LaterVersion, FileFailure::DiskFull,
                                 FileFailure::CannotWrite,  FileFailure::TooManyObjects,
                                 FileFailure::TextTooLong,  FileFailure::TooManyPixels};
    QStringList texts;
    for (const FileFailure kind : kinds) {
        // EACCES goes with every kind, so kinds that add the system's reason are covered as well.
        const QString text = FileProblemMessage({kind, EACCES}, QStringLiteral("/x/名片.dsn"));
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(texts.contains(text));
        // Nothing but the file's name in Latin letters.
        QString rest = text;
        rest.remove(QStringLiteral("/x/名片.dsn"));
        // Once the path is removed, no run of three or more Latin letters is allowed in the text.
        EXPECT_FALSE(rest.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))));
        texts << text;
    }
    // LaterVersion with no path gives exactly the fixed message text.
    EXPECT_EQ(FileProblemMessage({FileFailure::LaterVersion, 0}, QString()),
              UserMessageText(kMessageLaterVersion));
}

TEST_F(DesignFileTest, ARootWithoutCardsOpensAndSavesWithoutCards) {
    const QString path = WriteTestFile(PathOf("empty.dsn"),
                                       "<?xml version=\"1.0\"?>\n<CorvessaSheets></CorvessaSheets>\n");
    COrvikMultiDoc design;
    ASSERT_TRUE(LoadDesignFile(design, path));
    // A root with no cards loads as zero cards, not as one default card, and saving keeps it that
    // way.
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
    // Only the .dsn file is remembered; both spellings of .dst count as templates, whatever their
    // case.
    const Case cases[] = {{"card.dsn", true}, {"card.DST", false}, {"card.dst", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COrvikMultiDoc stored;
        Fill(stored, {QStringLiteral("甲")}, 1);
        ASSERT_TRUE(WriteToFile(stored, PathOf(c.name), TextForm::Text, PrintCheck::Skip));
        COrvikMultiDoc design;
        // The value "before" shows whether OpenDesign overwrote TemplatePath.
        design.TemplatePath = QStringLiteral("before");
        ASSERT_TRUE(OpenDesign(design, PathOf(c.name), folder.path()));
        EXPECT_EQ(design.TemplatePath, c.remembered ? PathOf(c.name) : QStringLiteral("before"));
        // Every opened file, template or not, becomes the design's file path.
        EXPECT_EQ(design.FilePath(), PathOf(c.name));
        EXPECT_EQ(IsTemplatePath(PathOf(c.name)), !c.remembered);
    }
}

} // namespace
