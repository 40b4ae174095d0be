/*
 * Brings design files, converted drawings and pictures into a card, and reads design XML into
 * objects. ImportFile may first convert a drawing. A design path is then read by ReadDesignContent
 * and inserted through InsertFromStream; any other path becomes a CDrawMetaFile through
 * ImportPicture. LoadObjectsFromFile is ReadDesignContent followed by LoadObjectsFromContent, and
 * the two are public so one read can serve several cards.
 */
#include "objects/import/design_import.h"

#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "base/streams/file_exception.h"
#include "base/streams/stream_clipboard.h"
#include "base/streams/stream_file.h"
#include "base/streams/xml_reader.h"
#include "model/design_format/design_reader.h"
#include "model/design_format/drawing_converter.h"
#include "objects/kinds/draw_group.h"
#include "objects/kinds/draw_meta_file.h"

#include <QFile>

#include <exception>

namespace {

// Appears twice in the filter, once as the visible description and once as the match pattern.
const QString kPictureExtensions = QStringLiteral("*.png;*.emf;*.bmp;*.jpeg;*.jpe;*.jpg");

// The suffix test ignores case, and it is also applied to a converter's output path.
bool IsDesignPath(const QString& path) {
    const QString lower = path.toLower();
    return lower.endsWith(QLatin1String(".dsn")) || lower.endsWith(QLatin1String(".dst"));
}

bool ImportDesign(COrvikDoc& card, const QString& path) {
    QString problem;
    // A null result is failure, and problem then holds the message. An empty file arrives as an
    // empty, non-null array and goes on to be parsed.
    const QByteArray content = ReadDesignContent(path, &problem);
    if (content.isNull()) {
        ShowUserMessage(problem, MessageIcon::Warning);
        return false;
    }
    CStreamClipboard stream(content);
    return InsertFromStream(card, stream);
}

bool ImportPicture(COrvikDoc& card, const QString& path) {
    // If the image cannot be set, the unique_ptr discards the unused picture object.
    auto picture = std::make_unique<CDrawMetaFile>(&card);
    if (!picture->SetImageFromFile(path)) {
        return false;
    }
    picture->SizeToImage();
    InsertPicture(card, std::move(picture));
    return true;
}

} // namespace

QString ImportFilter(bool converterAvailable) {
    const QString designs =
        converterAvailable
            ? QStringLiteral("All Design files (*.dsn,*.dst,*.cdr,*.ai)|*.dsn;*.dst;*.cdr;*.ai|")
            : QStringLiteral("Design files (*.dsn,*.dst)|*.dsn;*.dst|");
    // Descriptions and patterns alternate between bars. The designs part already ends with a bar,
    // so the whole string ends in two bars.
    return QStringLiteral("Image files(") + kPictureExtensions + QStringLiteral(")|") +
           kPictureExtensions + QLatin1Char('|') + designs + QLatin1Char('|');
}

bool InsertFromStream(COrvikDoc& card, CStream& stream) {
    CXMLReader reader(stream);
    COrvikDoc::ObjectList objects;
    if (!ReadCard(card, reader, false, false, objects)) {
        return false;
    }
    std::unique_ptr<CDrawingObject> inserted;
    // A lone object is added as it is. Any other count is wrapped in a group whose box is
    // recomputed only after every member is in.
    if (objects.size() == 1) {
        inserted = std::move(objects.front());
    } else {
        auto group = std::make_unique<CDrawGroup>(&card);
        for (std::unique_ptr<CDrawingObject>& object : objects) {
            // Each member is given the card before it joins the group.
            object->SetDocument(&card);
            group->AddMember(std::move(object));
        }
        group->RecomputeBox();
        inserted = std::move(group);
    }
    card.Select(card.Add(std::move(inserted)));
    return true;
}

void InsertPicture(COrvikDoc& card, std::unique_ptr<CDrawMetaFile> picture) {
    CDrawingObject* added = card.Add(std::move(picture));
    // Deselecting after the add leaves the picture as the only selected object.
    card.DeselectAll();
    card.Select(added);
}

COrvikDoc::ObjectList LoadObjectsFromFile(COrvikDoc& card, const QString& path) {
    QString problem;
    const QByteArray content = ReadDesignContent(path, &problem);
    if (content.isNull()) {
        // An empty problem means a failure without a message, so nothing is shown.
        if (!problem.isEmpty()) {
            ShowUserMessage(problem, MessageIcon::Error);
        }
        return {};
    }
    return LoadObjectsFromContent(card, std::make_shared<const ParsedXml>(content));
}

// problem must point to a string, because it is written on every failure. A failure can come
// either from the stream's Problem after reading or from a thrown CFileException, and both go
// through the same message.
QByteArray ReadDesignContent(const QString& path, QString* problem) {
    FileProblem failure;
    try {
        CStreamFile stream(path, CStreamFile::Direction::Reading, CStreamFile::kPlain,
                           COrvikRegistry().GetContainerSettings());
        QByteArray content = stream.ReadAll();
        failure = stream.Problem();
        if (!failure) {
            // An empty file is read, as an empty document, not refused.
            return content.isNull() ? QByteArray("") : content;
        }
    } catch (const CFileException& thrown) {
        failure = thrown.Problem();
    }
    *problem = FileProblemMessage(failure, path);
    return {};
}

COrvikDoc::ObjectList LoadObjectsFromContent(COrvikDoc& card,
                                             std::shared_ptr<const ParsedXml> content) {
    COrvikDoc::ObjectList objects;
    try {
        CXMLReader reader(std::move(content));
        // The result of ReadCard is not checked. Whatever was read is returned unless an exception
        // was thrown.
        ReadCard(card, reader, true, false, objects);
    } catch (const std::exception& failure) {
        ShowUserMessage(QString::fromUtf8(failure.what()), MessageIcon::Error);
        // Objects read before the exception are dropped, so a failed read returns an empty list.
        objects.clear();
    }
    return objects;
}

bool ImportFile(COrvikDoc& card, const QString& path, const QString& programFolder) {
    QString source = path;
    bool converted = false;
    // A drawing is converted only when it is convertible and the converter is available. Otherwise
    // the original path goes on as it is.
    if (IsConvertibleDrawing(path) && ConverterAvailable(programFolder)) {
        source = ConvertDrawing(programFolder, path);
        converted = true;
    }
    bool added = false;
    if (IsDesignPath(source)) {
        added = ImportDesign(card, source);
        if (converted) {
            // The converted file is removed only after a design import, whether or not that import
            // added anything.
            QFile::remove(source);
        }
    } else {
        added = ImportPicture(card, source);
    }
    // The card is refreshed whether or not anything was added.
    card.RefreshAll();
    return added;
}
