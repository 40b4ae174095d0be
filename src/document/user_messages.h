#pragma once

#include <QString>

#include <functional>

enum class MessageIcon { Information, Warning, Error };

// Where messages for the user go. The shell shows them in message boxes;
// without a handler they are written to the standard error stream.
using UserMessageHandler = std::function<void(const QString& text, MessageIcon icon)>;

void ShowUserMessage(const QString& text, MessageIcon icon);
// Installs handler and returns the one it replaces.
UserMessageHandler SetUserMessageHandler(UserMessageHandler handler);

// Message 1004: the design was made by a later version of the program.
inline constexpr int kMessageLaterVersion = 1004;
// The text of a numbered message; empty for an unknown number.
QString UserMessageText(int id);
