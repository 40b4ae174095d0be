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

// A design or a file picked for import cannot be opened.
inline constexpr int kMessageCannotOpen = 1001;
// A design or a copy of it was not saved.
inline constexpr int kMessageNotSaved = 1003;
// The design was made by a later version of the program.
inline constexpr int kMessageLaterVersion = 1004;
// An autosave copy could not be written.
inline constexpr int kMessageNotAutosaved = 1005;
// Find matched nothing.
inline constexpr int kMessageNotFound = 1023;
// The question before a card is deleted.
inline constexpr int kMessageDeleteCard = 1115;
// The question before a file is replaced ("%1": its path).
inline constexpr int kMessageReplaceFile = 2911;
// A design in curves is not written over the design it is made from.
inline constexpr int kMessageCurvesOverDesign = 2912;
// A command failed unexpectedly; the program goes on.
inline constexpr int kMessageCommandFailed = 2913;
// The text of a numbered message; empty for an unknown number.
QString UserMessageText(int id);

// A file chosen from the list of recent files is no longer there and is
// taken off the list.
QString RecentFileMissingMessage(const QString& path);
// A zoom typed into the zoom box outside the range the view shows, in per
// cent.
QString ZoomOutOfRangeMessage(int lowestPercent, int highestPercent);
// A line width typed outside the widths a line style holds, in points.
QString LineWidthOutOfRangeMessage(double leastPoints, double mostPoints);

// Preflight: the name of the check list, the three severities, one finding
// of each check and the summary of a design's findings.
QString PreflightTitle();
QString PreflightSeverityName(int severity); // 0 error, 1 warning, 2 note
QString LowPictureResolutionMessage(int ppi, int neededPpi);
QString RgbPictureMessage(const QString& pressProfile);
QString SmallTextMessage(double points, double limitPoints);
QString HairlineMessage(double millimetres, double limitMillimetres);
QString NearTrimMessage(double millimetres, double limitMillimetres);
QString CutByTrimMessage();
QString OutsideBleedMessage();
QString TotalInkMessage(int percent, int limitPercent);
QString MissingFontMessage(const QString& face, const QString& drawnWith);
QString EmptyFieldMessage(const QString& field);
QString SmallQrModuleMessage(double millimetres, double limitMillimetres);
QString QrOverCapacityMessage();
QString TextOverflowMessage();
QString PreflightSummary(int errors, int warnings, int notes);
// Before a print PDF is written: the design has errors; go on?
QString PreflightErrorsQuestion(int errors);

// Batch lists (information files read by "应用信息文件" and corvessa-cli
// batch). line is 1-based.
QString InfoFileLineTooLongMessage(int line, int limitBytes);
QString InfoFileTooManyColumnsMessage(int line, int limitColumns);
QString BatchTemplatesTooLargeMessage(std::int64_t capBytes);
QString BatchTooManyRecordsMessage(int limitRecords);
// Spreadsheet lists (.xlsx, .ods): a file that is no spreadsheet or is
// damaged, one that unpacks past the container's cap, a sheet asked for by
// a name the file does not hold.
QString SpreadsheetUnreadableMessage();
QString SpreadsheetTooLargeMessage(std::int64_t capBytes);
QString SpreadsheetSheetMissingMessage(const QString& sheet);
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

// Why an export wrote nothing: a print PDF of no card, a card larger than the
// chosen sheet, a picture that the chosen scaling makes empty.
QString NoCardToPrintProblem();
QString CardLargerThanSheetProblem();
QString NoPictureAtScalingProblem();

// The program's command line: an option that takes a file name came last; an
// option the program does not know.
QString StartOptionWithoutFileMessage(const QString& option);
QString UnknownStartOptionMessage(const QString& option);
