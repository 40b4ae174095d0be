/*
 * Routes the program's user messages and yes/no questions to Qt message boxes titled with the
 * application title and parented to the given widget.
 */
#include "shell/frame/message_boxes.h"

#include "shell/services/user_messages.h"
#include "shell/frame/application_title.h"

#include <QMessageBox>
#include <QPointer>

void InstallMessageBoxes(QWidget* parent) {
    // QPointer turns null if the widget is destroyed, so later boxes open without a parent instead
    // of on a dangling one.
    const QPointer<QWidget> owner(parent);
    SetUserMessageHandler([owner](const QString& text, MessageIcon icon) {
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
    SetUserQuestionHandler([owner](const QString& text) {
        // No is the default button; only an explicit Yes returns true.
        return QMessageBox::question(owner, ApplicationTitle(), text,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    });
}
