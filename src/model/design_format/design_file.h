#pragma once

#include "base/streams/file_problem.h"
#include "model/design_format/design_writer.h"

#include <QString>

class COrvikMultiDoc;

// Whole designs in files: loading, saving, autosave copies and the open
// command. They live with the design format rather than with
// COrvikMultiDoc because they need the reader and the writer, which sit
// above the document layer.

// Writes the design in its container form to path. The previous file at
// path is replaced only by a complete new file flushed to disk; on any
// failure it stays as it was and false is returned. A failure that the
// design writer has not already shown to the user is described in problem,
// in the user's words when its kind is known (a full disk).
bool WriteToFile(COrvikMultiDoc& design, const QString& path, TextForm texts, PrintCheck check,
                 QString* problem = nullptr);

// Message messageId, followed by the reason a file was not written when
// there is one.
QString NotWrittenMessage(int messageId, const QString& problem);

// The save command: texts as text, the print-quality warnings first, the
// design written under path (a template gets its thumbnail). On success the
// design keeps path and is no longer modified; on failure it keeps its
// earlier path and the failure is shown to the user as kMessageNotSaved with its
// reason.
bool SaveDesignFile(COrvikMultiDoc& design, const QString& path);

// Replaces the design's cards with those of the file, showing one message
// when that fails or succeeds only in part. A file that cannot be read
// leaves a new one-card design without a path, so that a later save cannot
// overwrite the file that could not be read. A damaged file (cut short, or
// failing the checks of its container) whose first cards can be read gives
// those cards as a recovered copy: modified, without a path, proposing
// RecoveredCopyPath(path) for saving; the result is then true and problem
// (when given) FileFailure::Damaged.
// A design past a budget of what a design may hold (DesignBudget) may be the
// user's own large work: pastBudget says whether the user is asked to open
// it anyway (default No, and No shows nothing more), whether it is refused
// with the budget's message, or read without the budgets.
enum class PastBudget { Ask, Refuse, Read };
bool LoadDesignFile(COrvikMultiDoc& design, const QString& path, FileProblem* problem = nullptr,
                    PastBudget pastBudget = PastBudget::Ask);

// The name proposed for saving what was recovered from the damaged design
// at path: "NAME-恢复.dsn" beside it.
QString RecoveredCopyPath(const QString& path);

// Where the autosave copy of a design stored at designPath goes.
QString AutosavePath(const QString& designPath);
// Writes the autosave copy of a design that has a path, leaving its
// modified flag as it is; kMessageNotAutosaved with the reason when that
// fails. Returns whether a copy was written.
bool Autosave(COrvikMultiDoc& design);

// Whether path names a template (".dst", in any case); the caller switches
// template editing on for those.
bool IsTemplatePath(const QString& path);
// The open command: a ".cdr" or ".ai" drawing is converted first when the
// converter is in programFolder and its design opened instead; every file
// but a template becomes the design's TemplatePath.
bool OpenDesign(COrvikMultiDoc& design, const QString& path, const QString& programFolder);
