/*
 * Saves, loads and autosaves designs as container files, and opens either a design or a drawing
 * that is converted first. Saving runs the design writer inside WriteContainerFile with the key
 * pair from the registry; that function writes through a save file, so a failed write leaves the
 * old file in place. Loading reads the whole file through CStreamFile and then parses the XML.
 * When loading fails, a message is shown and the document is reset to a new one. Autosave writes
 * beside the design with an ".autosave" suffix and skips the print check.
 */
#include "storage/design_format/design_file.h"

#include "document/multi_card_document.h"
#include "shell/services/busy_indicator.h"
#include "shell/services/registry.h"
#include "shell/services/user_messages.h"
#include "storage/streams/container_file_write.h"
#include "storage/design_format/design_reader.h"
#include "storage/design_format/design_writer.h"
#include "storage/design_format/drawing_converter.h"
#include "storage/streams/stream_clipboard.h"
#include "storage/streams/stream_file.h"
#include "storage/streams/xml_reader.h"
#include "storage/streams/xml_writer.h"

#include <QDir>
#include <QFile>

#include <exception>

bool WriteToFile(COrvikMultiDoc& design, const QString& path, TextForm texts, PrintCheck check,
                 QString* problem) {
    const BusyScope busy;
    // The used marks are cleared first; during the write, objects mark their resources again.
    design.ClearAllUsed();
    QString reason;
    const bool written = WriteContainerFile(
        path, design.containerMode, COrvikRegistry().GetContainerSettings(),
        [&](CStream& stream) {
            CXMLWriter writer(stream);
            return WriteDesign(design, writer, texts, check, &reason);
        },
        &reason);
    // reason gathers the explanation from the writer or the container, and it is copied out only
    // on failure and only when the caller gave somewhere to put it.
    if (!written && problem != nullptr) {
        *problem = reason;
    }
    return written;
}

QString NotWrittenMessage(int messageId, const QString& problem) {
    const QString message = UserMessageText(messageId);
    // An empty problem leaves the bare message; otherwise a blank line separates the message from
    // the reason.
    return problem.isEmpty() ? message : message + QStringLiteral("\n\n") + problem;
}

bool SaveDesignFile(COrvikMultiDoc& design, const QString& path) {
    QString problem;
    if (!WriteToFile(design, path, TextForm::Text, PrintCheck::Warn, &problem)) {
        ShowUserMessage(NotWrittenMessage(kMessageNotSaved, problem), MessageIcon::Warning);
        return false;
    }
    // The path and the modified flag change only after a successful write, so a failed save keeps
    // the old path and the unsaved state.
    design.filePath = path;
    design.SetModified(false);
    return true;
}

bool LoadDesignFile(COrvikMultiDoc& design, const QString& path) {
    // The reader looks at the path to move converted drawings to the origin.
    design.filePath = path;
    const BusyScope busy;
    bool loaded = false;
    QFile opened(path);
    if (!opened.open(QIODevice::ReadOnly)) {
        // One message with the reason; there is nothing to read.
        ShowUserMessage(UserMessageText(kMessageCannotOpen) + QStringLiteral("\n\n%1\n(%2)").arg(
                            QDir::toNativeSeparators(path), opened.errorString()),
                        MessageIcon::Warning);
        design.NewDocument();
        return false;
    }
    try {
        CStreamFile file(opened, CStreamFile::Direction::Reading, CStreamFile::kPlain,
                         COrvikRegistry().GetContainerSettings());
        CStreamClipboard content(file.ReadAll());
        // A non-empty LastError is shown as a warning, but reading still goes on with whatever
        // ReadAll returned.
        if (!file.LastError().isEmpty()) {
            ShowUserMessage(file.LastError(), MessageIcon::Warning);
        }
        CXMLReader reader(content);
        loaded = ReadDesign(design, reader);
    } catch (const std::exception& failure) {
        // An exception from the stream or the reader ends the load with an error message, and
        // loaded stays false.
        ShowUserMessage(QString::fromUtf8(failure.what()), MessageIcon::Error);
    }
    if (!loaded) {
        // On any failure the design is replaced by a new document, so none of its earlier cards
        // remain.
        design.NewDocument();
        return false;
    }
    // A design of no cards stays so, and is saved back as it was read.
    design.SetActiveIndex(0);
    design.SetModified(false);
    return true;
}

QString AutosavePath(const QString& designPath) {
    // "C:/cards/a.xml" gives "C:/cards/a.xml.autosave".
    return designPath + QStringLiteral(".autosave");
}

bool Autosave(COrvikMultiDoc& design) {
    // A design that has never been saved has no path, so it is not autosaved; this shows no
    // message.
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
    // The check ignores case, so "A.DST" also counts as a template.
    return path.toLower().endsWith(QLatin1String(".dst"));
}

bool OpenDesign(COrvikMultiDoc& design, const QString& path, const QString& programFolder) {
    QString opened = path;
    // A template is loaded as it is and leaves TemplatePath unchanged. Any other file, converted
    // first when the converter is available, becomes the template path and is the file that gets
    // loaded.
    if (!IsTemplatePath(path)) {
        if (IsConvertibleDrawing(path) && ConverterAvailable(programFolder)) {
            opened = ConvertDrawing(programFolder, path);
        }
        design.TemplatePath = opened;
    }
    return LoadDesignFile(design, opened);
}
