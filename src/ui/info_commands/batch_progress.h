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
class CBatchProgress {
public:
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
    int minimumMilliseconds;
};
