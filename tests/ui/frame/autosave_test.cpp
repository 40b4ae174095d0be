/*
 * Tests timed autosave, from the timer to the copies it leaves and the recovery offered from them.
 * AutosaveTimer calls its callback every interval of minutes, and SetMinuteLength shortens the
 * minute so the tests run in milliseconds. CMainFrame writes copies of modified designs, next to
 * the design's file when it has one and in the recovery folder otherwise. Before recovering it
 * asks through the process question hook, which Answering answers and counts. The recovery folder
 * is shared by every test in the process.
 */
#include "base/services/process_hooks.h"
#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "model/design_format/design_file.h"
#include "model/design_format/design_recovery.h"
#include "model/document/multi_card_document.h"
#include "ui/frame/autosave_timer.h"
#include "ui/frame/main_frame.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(AutosaveTimer, RunsOnlyWithANonZeroIntervalOfThatManyMinutes) {
    int saves = 0;
    AutosaveTimer timer([&saves] { ++saves; });
    EXPECT_FALSE(timer.IsRunning());
    timer.SetIntervalMinutes(1);
    EXPECT_TRUE(timer.IsRunning());
    // The period is the minutes times a 60000 ms minute; setting 0 stops the timer, and no
    // callback ran.
    EXPECT_EQ(timer.PeriodMs(), 60000);
    timer.SetIntervalMinutes(10);
    EXPECT_EQ(timer.PeriodMs(), 600000);
    timer.SetIntervalMinutes(0);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(saves, 0);
}

TEST(AutosaveTimer, EachTickSavesOnceAndStartsAgain) {
    int saves = 0;
    AutosaveTimer timer([&saves] { ++saves; });
    timer.SetMinuteLength(5ms);
    // With 5 ms minutes, two minutes last 10 ms. Three ticks are awaited for up to 10 s, and the
    // timer still runs after them.
    timer.SetIntervalMinutes(2);
    const QDeadlineTimer deadline(10s);
    while (saves < 3 && !deadline.hasExpired()) {
        QTest::qWait(5);
    }
    EXPECT_GE(saves, 3);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.PeriodMs(), 10);
}

TEST(AutosaveTimer, SwitchedOffWhileSavingItStaysOff) {
    AutosaveTimer* timer = nullptr;
    int saves = 0;
    // The callback reaches its own timer through a pointer set after construction, and stops it
    // from inside the tick.
    AutosaveTimer owned([&] {
        ++saves;
        timer->SetIntervalMinutes(0);
    });
    timer = &owned;
    owned.SetMinuteLength(5ms);
    owned.SetIntervalMinutes(1);
    const QDeadlineTimer deadline(10s);
    while (saves == 0 && !deadline.hasExpired()) {
        QTest::qWait(5);
    }
    // 30 ms is six more periods, room for further ticks had the tick restarted the timer.
    QTest::qWait(30);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(owned.IsRunning());
}

TEST(Autosave, AModifiedDesignWithAFileGetsItsCopyOnTheTimer) {
    QTemporaryDir folder;
    COrvikRegistry registry;
    CMainFrame frame(registry);

    // A modified design with a file, an unmodified one with a file, and a
    // modified one that was never saved.
    frame.OnFileNew();
    const QString changed = folder.filePath(QStringLiteral("changed.dsn"));
    ASSERT_TRUE(frame.SaveActiveDesign(changed));
    frame.ActiveDesignWindow()->Design().OnInsertCard();
    ASSERT_TRUE(frame.ActiveDesignWindow()->Design().IsModified());
    frame.OnFileNew();
    const QString unchanged = folder.filePath(QStringLiteral("unchanged.dsn"));
    ASSERT_TRUE(frame.SaveActiveDesign(unchanged));
    frame.OnFileNew();
    frame.ActiveDesignWindow()->Design().OnInsertCard();

    // With 10 ms minutes the first tick comes fast, and the wait is bounded by 10 s.
    frame.Autosave().SetMinuteLength(10ms);
    frame.Autosave().SetIntervalMinutes(1);
    const QDeadlineTimer deadline(10s);
    while (!QFileInfo::exists(AutosavePath(changed)) && !deadline.hasExpired()) {
        QTest::qWait(10);
    }
    ASSERT_TRUE(QFileInfo::exists(AutosavePath(changed)));
    EXPECT_FALSE(QFileInfo::exists(AutosavePath(unchanged)));
    // Three files: the two saved designs and one copy. The unmodified design gets no copy, and the
    // unsaved one's copy goes elsewhere.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);

    // The copy holds the design as it is now, and the design stays modified.
    COrvikMultiDoc copy;
    ASSERT_TRUE(LoadDesignFile(copy, AutosavePath(changed)));
    EXPECT_EQ(copy.CardCount(), 2);
    EXPECT_TRUE(frame.DesignWindows().front()->Design().IsModified());
}

namespace {

// Answers every question of the program with `answer` while it lives, and
// counts them.
class Answering {
public:
    explicit Answering(bool answer)
        : handler(&ProcessHooks::userQuestion, [this, answer](const QString&) {
              ++asked;
              return answer;
          }) {}
    int asked = 0;

private:
    ScopedHook<UserQuestionHandler> handler;
};

// Gives empty bytes when the file cannot be opened.
QByteArray BytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(AutosaveRecovery, ANewerAutosaveCopyIsOfferedAndKeepsTheFileUntilSaved) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("card.dsn"));
    COrvikMultiDoc design;
    design.NewDocument();
    ASSERT_TRUE(SaveDesignFile(design, path));
    const QByteArray saved = BytesOf(path);
    design.OnInsertCard();
    QTest::qWait(20); // a later time than the file's
    ASSERT_TRUE(Autosave(design));
    ASSERT_TRUE(AutosaveIsNewer(path));

    COrvikRegistry registry;
    CMainFrame frame(registry);
    {
        const Answering no(false);
        // Refused, the design opens from the file with one card, after one question.
        frame.OpenFile(path);
        EXPECT_EQ(no.asked, 1);
        EXPECT_EQ(frame.ActiveDesignWindow()->Design().CardCount(), 1);
    }
    // Accepted, the design comes from the copy yet keeps the file's path and stays modified, and
    // the file itself is untouched.
    const Answering yes(true);
    frame.OpenFile(path);
    COrvikMultiDoc& recovered = frame.ActiveDesignWindow()->Design();
    EXPECT_EQ(recovered.CardCount(), 2) << "the autosaved card is back";
    EXPECT_EQ(recovered.FilePath(), path);
    EXPECT_TRUE(recovered.IsModified());
    EXPECT_EQ(BytesOf(path), saved) << "the file waits for the user's save";

    // Saved and closed without changes, the design leaves no copy behind.
    ASSERT_TRUE(frame.SaveActiveDesign(path));
    // Closing the saved design's window removes its copy.
    frame.ActiveDesignWindow()->parentWidget()->close();
    EXPECT_FALSE(QFileInfo::exists(AutosavePath(path)));
    COrvikMultiDoc reopened;
    ASSERT_TRUE(LoadDesignFile(reopened, path));
    EXPECT_EQ(reopened.CardCount(), 2);
}

TEST(AutosaveRecovery, UnsavedDesignsLeftByACrashAreOfferedAtTheNextStart) {
    // Earlier tests' frames, destroyed without closing, left copies too.
    QDir(RecoveryFolder()).removeRecursively();
    COrvikRegistry registry;
    {
        // The timer keeps a copy of a modified design that has no file.
        CMainFrame frame(registry);
        frame.OnFileNew();
        frame.ActiveDesignWindow()->Design().OnInsertCard();
        frame.ActiveDesignWindow()->Design().OnInsertCard();
        frame.AutosaveAll();
        // A design with no file is copied into the recovery folder, and while this process runs,
        // that copy is not orphaned.
        const QDir recovery(RecoveryFolder());
        ASSERT_EQ(recovery.entryList(QDir::Files).size(), 1);
        EXPECT_TRUE(OrphanedRecoveryCopies().isEmpty()) << "this process still keeps it";
        // A crashed session's copy: its writer is no longer running.
        ASSERT_TRUE(QFile::copy(recovery.entryInfoList(QDir::Files).front().absoluteFilePath(),
                                RecoveryFolder() + QStringLiteral("/999999999-1.dsn")));
        frame.ActiveDesignWindow()->Design().SetModified(false);
    }
    // After the frame goes, only the copied crash file is orphaned.
    ASSERT_EQ(OrphanedRecoveryCopies().size(), 1);
    CMainFrame frame(registry);
    const Answering yes(true);
    // One question, answered yes, reopens the copy with three cards, no path and the modified flag
    // set, and the copy is no longer orphaned.
    frame.OfferRecovery();
    EXPECT_EQ(yes.asked, 1);
    ASSERT_NE(frame.ActiveDesignWindow(), nullptr);
    COrvikMultiDoc& recovered = frame.ActiveDesignWindow()->Design();
    EXPECT_EQ(recovered.CardCount(), 3);
    EXPECT_TRUE(recovered.FilePath().isEmpty());
    EXPECT_TRUE(recovered.IsModified());
    EXPECT_TRUE(OrphanedRecoveryCopies().isEmpty());
}
