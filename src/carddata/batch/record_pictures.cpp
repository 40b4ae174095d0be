/*
 * Puts the picture files that records name into the named picture objects of their cards. Read
 * turns a cleaned path into a cached Entry holding the shared image and its fitting size, or the
 * reason it gave none, so each path is read once however many cards name it. Fill hands every
 * object of a card to FillObject, which recurses into groups, looks the picture's name up in the
 * record, adds the image to the card's metafile list at most once per card and refits the box with
 * FitInto. Failures become PictureProblem entries for PictureProblemsText.
 */
#include "carddata/batch/record_pictures.h"

#include "base/services/process_hooks.h"
#include "carddata/info/info_map.h"
#include "model/document/card_document.h"
#include "model/document/draw_group.h"
#include "model/document/list_of_meta_files.h"
#include "model/document/shared_pictures.h"
#include "model/pictures/create_image.h"
#include "model/pictures/image_bitmap.h"
#include "model/pictures/image_metafile.h"
#include "objects/kinds/draw_meta_file.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// The size a picture is fitted by: the pixels of a bitmap read from its
// header, the frame of a metafile; empty when the bytes give no picture.
QSizeF FittingSize(const CImage& image) {
    // A metafile's frame may have its corners in either order, hence the absolute width and
    // height; any other kind of image gives an empty size, which Read treats as no picture.
    if (const auto* bitmap = dynamic_cast<const CImageBitmap*>(&image)) {
        return bitmap->DecodedSize(bitmap->Bytes());
    }
    if (const auto* metafile = dynamic_cast<const CImageMetafile*>(&image)) {
        if (const std::optional<QRect> frame = metafile->Frame()) {
            return QSizeF(std::abs(frame->width()), std::abs(frame->height()));
        }
    }
    return {};
}

// Places picture's box around the picture of size, fitted into the box it
// had and centred there, its corners in the order they had.
void FitInto(CDrawMetaFile& picture, QSizeF size) {
    const double left = std::min(picture.CornerA().x, picture.CornerB().x);
    const double right = std::max(picture.CornerA().x, picture.CornerB().x);
    const double top = std::min(picture.CornerA().y, picture.CornerB().y);
    const double bottom = std::max(picture.CornerA().y, picture.CornerB().y);
    // The smaller ratio keeps the whole picture inside the box: a 200 by 100 box and a 400 by 100
    // picture give scale 0.5, so the picture becomes 200 by 50, with 25 above and below the
    // centre.
    const double scale = std::min((right - left) / size.width(), (bottom - top) / size.height());
    const double halfWidth = size.width() * scale / 2;
    const double halfHeight = size.height() * scale / 2;
    const double centreX = (left + right) / 2;
    const double centreY = (top + bottom) / 2;
    // The signs keep each corner on its side: when CornerA was right of CornerB, it stays the
    // right edge after fitting.
    const double xSign = picture.CornerA().x <= picture.CornerB().x ? 1 : -1;
    const double ySign = picture.CornerA().y <= picture.CornerB().y ? 1 : -1;
    picture.SetCornerA(DesignPoint{centreX - xSign * halfWidth, centreY - ySign * halfHeight});
    picture.SetCornerB(DesignPoint{centreX + xSign * halfWidth, centreY + ySign * halfHeight});
}

} // namespace

// What filling one card needs besides the picture at hand.
struct RecordPictures::CardFill {
    COrvikDoc& card;
    const InfoMap& record;
    int line;
    std::vector<PictureProblem>& problems;
    QHash<const CImage*, std::int16_t> onCard; // the image index of each picture put on card
};

RecordPictures::RecordPictures(QString folder) : listFolder(std::move(folder)) {}

RecordPictures::~RecordPictures() = default;

// Backslashes become slashes so either separator resolves the same; absoluteFilePath keeps an
// absolute name and resolves a relative one against listFolder, and cleanPath drops "." and ".."
// parts so two spellings of one file share a cache key.
QString RecordPictures::PathOf(const QString& named) const {
    QString path = named.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QDir(listFolder).absoluteFilePath(path));
}

QString RecordPictures::ProblemOf(const QString& named) {
    return Read(PathOf(named)).problem;
}

const RecordPictures::Entry& RecordPictures::Read(const QString& path) {
    // Failed reads are cached too, so a path that gave no picture is not tried again later in the
    // batch.
    if (const auto known = entries.find(path); known != entries.end()) {
        return known->second;
    }
    Entry entry;
    if (!QFileInfo(path).isFile()) {
        entry.problem = QStringLiteral("文件不存在");
    } else {
        // Reading a damaged BMP tells why; the batch takes that into its report.
        QStringList messages;
        std::unique_ptr<CImage> image;
        {
            // The reader's messages to the user are collected instead of shown; the braces end the
            // hook before they are used.
            const ScopedHook<UserMessageHandler> collect(
                &ProcessHooks::userMessage,
                [&messages](const QString& text, MessageIcon) { messages.append(text); });
            image = CreateImageFromFile(path);
        }
        entry.size = image ? FittingSize(*image) : QSizeF();
        if (entry.size.isEmpty()) {
            // The reader's own messages explain the failure when there are any; otherwise the
            // generic message naming the accepted formats is used.
            entry.problem = messages.isEmpty()
                                ? QStringLiteral("不是可用的图片（PNG、JPEG、BMP、EMF）")
                                : messages.join(QLatin1Char(' '));
        } else {
            entry.image = SharedPicture(std::move(image));
        }
    }
    // References into a std::map survive later insertions, so callers may hold the returned Entry
    // while other files are read.
    return entries.emplace(path, std::move(entry)).first->second;
}

void RecordPictures::Fill(COrvikDoc& card, const InfoMap& record, int line,
                          std::vector<PictureProblem>& problems) {
    // A fresh CardFill per call starts onCard empty, so image indexes are never carried from one
    // card to another.
    CardFill fill{card, record, line, problems, {}};
    for (const std::unique_ptr<CDrawingObject>& object : card.Objects()) {
        FillObject(*object, fill);
    }
}

bool RecordPictures::FillObject(CDrawingObject& object, CardFill& fill) {
    if (auto* group = dynamic_cast<CDrawGroupBase*>(&object)) {
        bool filled = false;
        for (const std::unique_ptr<CDrawingObject>& member : group->Members()) {
            // The call comes first so every member is visited even after one was filled.
            filled = FillObject(*member, fill) || filled;
        }
        // The group's box is the union of its members' boxes, which a fitted
        // picture may have left.
        if (filled) {
            group->RecomputeBox();
        }
        return filled;
    }
    auto* picture = dynamic_cast<CDrawMetaFile*>(&object);
    if (picture == nullptr || picture->Name().isEmpty()) {
        return false;
    }
    const QString* named = fill.record.Find(picture->Name());
    // A missing column or a blank cell keeps the template's picture and is not reported.
    if (named == nullptr || named->trimmed().isEmpty()) {
        return false;
    }
    const Entry& entry = Read(PathOf(*named));
    if (!entry.image) {
        fill.problems.push_back(
            {fill.card.GetCardName(), fill.line, named->trimmed(), entry.problem});
        return false;
    }
    // Keyed by the shared image, so two pictures on one card naming the same file, even by
    // different spellings of its path, use one metafile list entry and the same index.
    auto index = fill.onCard.constFind(entry.image.get());
    if (index == fill.onCard.constEnd()) {
        const int added =
            fill.card.options.metaFiles.Add(std::make_unique<ListOfMetaFiles>(entry.image), -1);
        index = fill.onCard.insert(entry.image.get(), static_cast<std::int16_t>(added));
    }
    picture->imageId = *index;
    FitInto(*picture, entry.size);
    return true;
}

// The heading comes first, then one line per problem; arg(file, reason) fills the third and fourth
// markers together. With no problems only the heading is left.
QString PictureProblemsText(const std::vector<PictureProblem>& problems) {
    QStringList lines{QStringLiteral("以下名片的图片无法读取，保留了模板中的图片：")};
    for (const PictureProblem& problem : problems) {
        lines.append(QStringLiteral("名片“%1”（第 %2 行）：%3（%4）")
                         .arg(problem.card)
                         .arg(problem.line)
                         .arg(problem.file, problem.reason));
    }
    return lines.join(QLatin1Char('\n'));
}
