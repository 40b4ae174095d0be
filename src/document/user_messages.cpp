#include "document/user_messages.h"

#include <QTextStream>

#include <utility>

namespace {

UserMessageHandler& CurrentHandler() {
    // Starts empty, so messages go to the standard error stream until a handler is set.
    static UserMessageHandler handler;
    return handler;
}

} // namespace

void ShowUserMessage(const QString& text, MessageIcon icon) {
    const UserMessageHandler& handler = CurrentHandler();
    if (handler) {
        handler(text, icon);
        return;
    }
    QTextStream(stderr) << text << '\n';
}

UserMessageHandler SetUserMessageHandler(UserMessageHandler handler) {
    // Installing an empty handler brings back the standard error output.
    return std::exchange(CurrentHandler(), std::move(handler));
}

QString UserMessageText(int id) {
    switch (id) {
    // The only numbered message known here; any other id gives an empty text.
    case kMessageLaterVersion:
        return QStringLiteral(
            "已选的设计是芮朔印刷后来的版本.  你必须用芮朔印刷后来的版本去载入到这个设计.");
    default:
        return QString();
    }
}
