#pragma once

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// The progress of a long batch: a window-modal dialog with "取消" that
// appears once the batch has run for minimumMilliseconds. Step is the
// batch's progress callback. The dialog takes events only while it is shown,
// so that nothing else can reach the design while the batch changes it.
// While shown it is brought up to date, and the program's events are taken,
// every kRefreshMilliseconds rather than on every record: often enough for
// the window to repaint and for "取消" to answer at once, seldom enough
// that a batch of thousands of records is not spent repainting the dialog.
class CBatchProgress {
public:
    static constexpr int kRefreshMilliseconds = 40;

    explicit CBatchProgress(QWidget* parent, int minimumMilliseconds = 500);
    ~CBatchProgress();
    CBatchProgress(const CBatchProgress&) = delete;
    CBatchProgress& operator=(const CBatchProgress&) = delete;

    // Shows done of total; false once the user has cancelled.
    bool Step(int done, int total);
    QProgressDialog& Dialog() const { return *dialog; }

private:
    std::unique_ptr<QProgressDialog> dialog;
    QElapsedTimer running;
    QElapsedTimer sinceRefresh;
    int minimumMilliseconds;
};
