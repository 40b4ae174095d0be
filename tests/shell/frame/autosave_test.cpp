/*
 * Checks that AutosaveTimer runs only while its interval in minutes is non-zero and restarts after
 * each save, and that CMainFrame's timer writes an autosave copy only for a design that has a file
 * and is modified. SetMinuteLength shrinks a minute to milliseconds, so PeriodMs is the interval
 * times that length and the tests can wait for real ticks. Each timed test polls with QTest::qWait
 * under a ten-second deadline, so a stalled timer fails instead of hanging.
 */
#include "document/multi_card_document.h"
#include "shell/frame/autosave_timer.h"
#include "shell/frame/main_frame.h"
#include "shell/services/registry.h"
#include "storage/design_format/design_file.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

// One minute gives 60000 ms and ten give 600000, and 0 stops the timer without ever calling the
// save.
TEST(AutosaveTimer, RunsOnlyWithANonZeroIntervalOfThatManyMinutes) {
    int saves = 0;
    AutosaveTimer timer([&saves] { ++saves; });
    EXPECT_FALSE(timer.IsRunning());
    timer.SetIntervalMinutes(1);
    EXPECT_TRUE(timer.IsRunning());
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
    // Two 5 ms minutes give a 10 ms period, which PeriodMs must still report after three ticks.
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
    // The callback needs the timer, but the timer is built from the callback, so the pointer is
    // filled in only after construction.
    AutosaveTimer* timer = nullptr;
    int saves = 0;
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
    // The extra 30 ms spans several 5 ms periods, so a restart after the callback switched the
    // timer off would show up as a second save.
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
    // Only this design has both a file and unsaved changes; the second is saved but unchanged, and
    // the third is changed but has no file.
    const QString changed = folder.filePath(QStringLiteral("changed.dsn"));
    ASSERT_TRUE(frame.SaveActiveDesign(changed));
    frame.ActiveDesignWindow()->Design().OnInsertCard();
    ASSERT_TRUE(frame.ActiveDesignWindow()->Design().IsModified());
    frame.OnFileNew();
    const QString unchanged = folder.filePath(QStringLiteral("unchanged.dsn"));
    ASSERT_TRUE(frame.SaveActiveDesign(unchanged));
    frame.OnFileNew();
    frame.ActiveDesignWindow()->Design().OnInsertCard();

    // Ten-millisecond minutes with an interval of one give a 10 ms tick.
    frame.Autosave().SetMinuteLength(10ms);
    frame.Autosave().SetIntervalMinutes(1);
    const QDeadlineTimer deadline(10s);
    while (!QFileInfo::exists(AutosavePath(changed)) && !deadline.hasExpired()) {
        QTest::qWait(10);
    }
    ASSERT_TRUE(QFileInfo::exists(AutosavePath(changed)));
    EXPECT_FALSE(QFileInfo::exists(AutosavePath(unchanged)));
    // The folder holds changed.dsn, unchanged.dsn and the single autosave copy, so nothing was
    // written for the unsaved design.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);

    // The copy holds the design as it is now, and the design stays modified.
    COrvikMultiDoc copy;
    ASSERT_TRUE(LoadDesignFile(copy, AutosavePath(changed)));
    // The design had one insert after it was saved, so two cards show the copy holds the unsaved
    // change.
    EXPECT_EQ(copy.CardCount(), 2);
    // Writing the autosave copy must leave the design marked as modified, so the user is still
    // asked to save it.
    EXPECT_TRUE(frame.DesignWindows().front()->Design().IsModified());
}
