/*
 * Routes the process's user messages and Yes/No questions to Qt message boxes by replacing two
 * ProcessHooks entries with lambdas that show a modal box titled with ApplicationTitle(). While a
 * box is up, any application-wide override cursor is swapped for the arrow, and the earlier cursor
 * returns when the box closes.
 */
#include "ui/frame/message_boxes.h"

#include "base/services/process_hooks.h"
#include "ui/frame/application_title.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

// A box that comes while the wait cursor shows is answered with the arrow.
class ArrowCursor {
public:
    // Acts only when an override cursor is already set; pushing the arrow onto Qt's override stack
    // and popping it in the destructor leaves the earlier cursor in force afterwards.
    ArrowCursor() : overridden(QGuiApplication::overrideCursor() != nullptr) {
        if (overridden) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        }
    }
    ~ArrowCursor() {
        if (overridden) {
            QGuiApplication::restoreOverrideCursor();
        }
    }
    ArrowCursor(const ArrowCursor&) = delete;
    ArrowCursor& operator=(const ArrowCursor&) = delete;

private:
    bool overridden;
};

} // namespace

void InstallMessageBoxes(QWidget* parent) {
    // A QPointer turns null when the widget is destroyed, so a box shown later gets no parent
    // rather than a dangling one.
    const QPointer<QWidget> owner(parent);
    ReplaceHook(&ProcessHooks::userMessage, [owner](const QString& text, MessageIcon icon) {
        const ArrowCursor arrow;
        switch (icon) {
        case MessageIcon::Information:
            QMessageBox::information(owner, ApplicationTitle(), text);
            break;
        case MessageIcon::Warning:
            QMessageBox::warning(owner, ApplicationTitle(), text);
            break;
        case MessageIcon::Error:
            QMessageBox::critical(owner, ApplicationTitle(), text);
            break;
        }
    });
    ReplaceHook(&ProcessHooks::userQuestion, [owner](const QString& text) {
        const ArrowCursor arrow;
        // No is the default button, so only an explicit Yes answers true.
        return QMessageBox::question(owner, ApplicationTitle(), text,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    });
}
