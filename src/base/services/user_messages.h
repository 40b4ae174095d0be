#pragma once

#include "base/streams/file_problem.h"

#include <QString>

#include <cstdint>
#include <functional>

enum class MessageIcon { Information, Warning, Error };

// Where messages for the user go (ProcessHooks::userMessage). The shell shows
// them in message boxes; without a handler they are written to the standard
// error stream.
using UserMessageHandler = std::function<void(const QString& text, MessageIcon icon)>;

void ShowUserMessage(const QString& text, MessageIcon icon);

// Where Yes/No questions go (ProcessHooks::userQuestion); the answer is true
// for Yes. Without a handler the question is written to the standard error
// stream and answered No, so that nothing is destroyed unasked.
using UserQuestionHandler = std::function<bool(const QString& text)>;

bool AskUserYesNo(const QString& text);

// Message 1001: a design or a file picked for import cannot be opened.
inline constexpr int kMessageCannotOpen = 1001;
// Message 1003: a design or a copy of it was not saved.
inline constexpr int kMessageNotSaved = 1003;
// Message 1004: the design was made by a later version of the program.
inline constexpr int kMessageLaterVersion = 1004;
// Message 1005: an autosave copy could not be written.
inline constexpr int kMessageNotAutosaved = 1005;
// Message 1023: find matched nothing.
inline constexpr int kMessageNotFound = 1023;
// Message 1115: the question before a card is deleted.
inline constexpr int kMessageDeleteCard = 1115;
// Message 2911: the question before a file is replaced ("%1": its path).
inline constexpr int kMessageReplaceFile = 2911;
// Message 2912: a design in curves is not written over the design it is made
// from.
inline constexpr int kMessageCurvesOverDesign = 2912;
// Message 2913: a command failed unexpectedly; the program goes on.
inline constexpr int kMessageCommandFailed = 2913;
// The text of a numbered message; empty for an unknown number.
QString UserMessageText(int id);

// Batch lists (information files read by "应用信息文件" and corvessa-cli
// batch). line is 1-based.
QString InfoFileLineTooLongMessage(int line, int limitBytes);
QString InfoFileTooManyColumnsMessage(int line, int limitColumns);
QString BatchTemplatesTooLargeMessage(std::int64_t capBytes);
QString BatchTooManyRecordsMessage(int limitRecords);
// Why a batch made no card.
QString BatchWithoutRecordsMessage();
QString BatchWithoutTemplateMessage();

// The one message for a file that could not be read or written, in the
// words of its kind; path is the file's name as the user knows it, empty
// where the reader does not know it.
QString FileProblemMessage(const FileProblem& problem, const QString& path);
// A damaged design of which only cardsRead cards could be read.
QString DamagedDesignReadInPartMessage(const QString& path, int cardsRead);
// The same in the program, which opens the part as a copy without a path so
// that the file is not written over, and proposes proposedPath for saving.
QString DamagedDesignRecoveredMessage(const QString& path, int cardsRead,
                                      const QString& proposedPath);
// The same in the command-line tool, which refuses the part unless told to
// use it, and says how.
QString DamagedDesignRefusedMessage(const QString& path, int cardsRead);

// A design past a budget of what a design may hold (objects, the length of
// one text, the pixels of its pictures): the question before the program
// opens it anyway, the command-line tool's refusal, which says how to read
// it anyway, and the warning after the tool saved one it built (a batch).
QString OpenPastBudgetQuestion(const FileProblem& problem, const QString& path);
QString PastBudgetRefusedMessage(const FileProblem& problem, const QString& path);
QString SavedPastBudgetWarning(const FileProblem& problem, const QString& path);
