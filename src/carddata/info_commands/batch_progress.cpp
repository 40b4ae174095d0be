/*
 * Wraps a window-modal progress dialog for a batch of generated cards. The caller drives it
 * through Step, which resizes the range to the total and returns false once the user cancels.
 */
#include "carddata/info_commands/batch_progress.h"

#include <QProgressDialog>

CBatchProgress::CBatchProgress(QWidget* parent, int minimumMilliseconds)
    : dialog(std::make_unique<QProgressDialog>(QStringLiteral("正在生成名片..."),
                                               QStringLiteral("取消"), 0, 1, parent)) {
    dialog->setWindowTitle(QStringLiteral("应用信息文件"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(minimumMilliseconds);
    // With auto reset and auto close off, reaching the maximum neither resets nor hides the
    // dialog; it lasts as long as this object does.
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
}

CBatchProgress::~CBatchProgress() = default;

bool CBatchProgress::Step(int done, int total) {
    if (dialog->maximum() != total) {
        dialog->setMaximum(total);
    }
    // A modal progress dialog takes the clicks on "取消" while it is set.
    dialog->setValue(done);
    return !dialog->wasCanceled();
}
