// Records the program's messages, in the order shown, instead of showing
// message boxes, for as long as it lives.
#pragma once

#include "base/services/process_hooks.h"
#include "base/services/user_messages.h"

#include <QStringList>

class RecordedMessages {
public:
    QStringList messages;

private:
    const ScopedHook<UserMessageHandler> recording{
        &ProcessHooks::userMessage,
        [this](const QString& text, MessageIcon) { messages.append(text); }};
};
