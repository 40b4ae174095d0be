#include "model/design_format/design_file.h"

#include "base/services/busy_indicator.h"
#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "base/streams/container_file_write.h"
#include "base/streams/file_exception.h"
#include "base/streams/stream_clipboard.h"
#include "base/streams/stream_file.h"
#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/design_format/design_budget.h"
#include "model/design_format/design_reader.h"
#include "model/design_format/design_writer.h"
#include "model/design_format/drawing_converter.h"
#include "model/document/multi_card_document.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

bool WriteToFile(COrvikMultiDoc& design, const QString& path, TextForm texts, PrintCheck check,
                 QString* problem) {
    const BusyScope busy;
    design.ClearAllUsed();
    QString reason;
    FileProblem kind;
    const bool written = WriteContainerFile(
        path, design.containerMode, COrvikRegistry().GetContainerSettings(),
        [&](CStream& stream) {
            CXMLWriter writer(stream);
            return WriteDesign(design, writer, texts, check, &reason);
        },
        &reason, &kind);
    if (!written && problem != nullptr) {
        // The kind has words of its own; the detail of the stream is not
        // written for the user.
        *problem = kind ? FileProblemMessage(kind, path) : reason;
    }
    return written;
}

QString NotWrittenMessage(int messageId, const QString& problem) {
    const QString message = UserMessageText(messageId);
    return problem.isEmpty() ? message : message + QStringLiteral("\n\n") + problem;
}

bool SaveDesignFile(COrvikMultiDoc& design, const QString& path) {
    // The design is written under its new name: a template's thumbnail
    // depends on it.
    const QString previousPath = design.filePath;
    design.filePath = path;
    QString problem;
    if (!WriteToFile(design, path, TextForm::Text, PrintCheck::Warn, &problem)) {
        design.filePath = previousPath;
        ShowUserMessage(NotWrittenMessage(kMessageNotSaved, problem), MessageIcon::Warning);
        return false;
    }
    design.SetModified(false);
    return true;
}

namespace {

// Reads the design at path into design; problem says why that failed, or
// that what was read is a part.
bool ReadDesignFile(COrvikMultiDoc& design, const QString& path, Budgets budgets,
                    FileProblem& problem) {
    try {
        CStreamFile file(path, CStreamFile::Direction::Reading, CStreamFile::kPlain,
                         COrvikRegistry().GetContainerSettings());
        CStreamClipboard content(file.ReadAll());
        const FileProblem container = file.Problem();
        if (container.kind == FileFailure::TooLarge) {
            problem = container;
            return false;
        }
        CXMLReader reader(content);
        const bool read = ReadDesign(design, reader, &problem, budgets);
        if (container) {
            // The container failed its checks: a document that parsed to its
            // end is still only the part before the fault.
            problem = container;
        }
        return read;
    } catch (const CFileException& failure) {
        problem = failure.Problem();
    } catch (const std::exception&) {
        problem = {FileFailure::Damaged, 0};
    }
    return false;
}

} // namespace

bool LoadDesignFile(COrvikMultiDoc& design, const QString& path, FileProblem* problem,
                    PastBudget pastBudget) {
    // The reader looks at the path to move converted drawings to the origin.
    design.filePath = path;
    design.proposedPath.clear();
    const BusyScope busy;
    FileProblem found;
    bool loaded = ReadDesignFile(
        design, path, pastBudget == PastBudget::Read ? Budgets::Lifted : Budgets::Kept, found);
    bool declined = false;
    if (IsPastBudget(found) && pastBudget == PastBudget::Ask) {
        declined = !AskUserYesNo(OpenPastBudgetQuestion(found, path));
        if (!declined) {
            loaded = ReadDesignFile(design, path, Budgets::Lifted, found);
        }
    }
    if (problem != nullptr) {
        *problem = found;
    }
    if (declined) {
        // The question said why; there is nothing more to tell.
        design.NewDocument();
        return false;
    }
    if (!loaded) {
        ShowUserMessage(
            FileProblemMessage(found ? found : FileProblem{FileFailure::NotADesign, 0}, path),
            MessageIcon::Warning);
        design.NewDocument();
        return false;
    }
    // A design of no cards stays so, and is saved back as it was read.
    design.SetActiveIndex(0);
    if (found.kind == FileFailure::Damaged) {
        // A part must not be saved over the whole unasked.
        design.filePath.clear();
        design.proposedPath = RecoveredCopyPath(path);
        design.SetModified(true);
        ShowUserMessage(
            DamagedDesignRecoveredMessage(path, design.CardCount(), design.proposedPath),
            MessageIcon::Warning);
        return true;
    }
    design.SetModified(false);
    return true;
}

QString RecoveredCopyPath(const QString& path) {
    const QFileInfo file(path);
    return file.dir().filePath(file.completeBaseName() + QStringLiteral("-恢复.dsn"));
}

QString AutosavePath(const QString& designPath) {
    return designPath + QStringLiteral(".autosave");
}

bool Autosave(COrvikMultiDoc& design) {
    if (design.filePath.isEmpty()) {
        return false;
    }
    QString problem;
    if (WriteToFile(design, AutosavePath(design.filePath), TextForm::Text, PrintCheck::Skip,
                    &problem)) {
        return true;
    }
    ShowUserMessage(NotWrittenMessage(kMessageNotAutosaved, problem), MessageIcon::Warning);
    return false;
}

bool IsTemplatePath(const QString& path) {
    return path.toLower().endsWith(QLatin1String(".dst"));
}

bool OpenDesign(COrvikMultiDoc& design, const QString& path, const QString& programFolder) {
    QString opened = path;
    if (!IsTemplatePath(path)) {
        if (IsConvertibleDrawing(path) && ConverterAvailable(programFolder)) {
            opened = ConvertDrawing(programFolder, path);
        }
        design.TemplatePath = opened;
    }
    return LoadDesignFile(design, opened);
}
