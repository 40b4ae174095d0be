#include "ui/info_commands/batch_progress.h"

#include <QProgressDialog>

CBatchProgress::CBatchProgress(QWidget* parent, int minimum)
    : dialog(std::make_unique<QProgressDialog>(QStringLiteral("正在生成名片..."),
                                               QStringLiteral("取消"), 0, 1, parent)),
      minimumMilliseconds(minimum) {
    dialog->setWindowTitle(QStringLiteral("应用信息文件"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    // The dialog takes events in setValue only once it counts itself shown,
    // which by its own clock is after its minimum duration; Step decides when
    // it appears, so that clock must not hold the events back.
    dialog->setMinimumDuration(0);
    // Shown by Step, never by the dialog's own timer.
    dialog->reset();
    running.start();
}

CBatchProgress::~CBatchProgress() = default;

bool CBatchProgress::Step(int done, int total) {
    if (!dialog->isVisible()) {
        if (running.elapsed() < minimumMilliseconds) {
            return true;
        }
        dialog->show();
    } else if (done < total && sinceRefresh.elapsed() < kRefreshMilliseconds) {
        return !dialog->wasCanceled();
    }
    sinceRefresh.start();
    if (dialog->maximum() != total) {
        dialog->setMaximum(total);
    }
    // While shown, setting the value lets the dialog take a click on "取消".
    dialog->setValue(done);
    return !dialog->wasCanceled();
}
