#pragma once

#include <QSizeF>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class CDrawingObject;
class CImage;
class COrvikDoc;
class InfoMap;

// A picture a record named that could not be put on its card: the card
// keeps the template's picture.
struct PictureProblem {
    QString card; // the card's name
    int line = 0; // the record's line (or sheet row)
    QString file; // as the record names it
    QString reason;
};

// The pictures of the records of one batch: a picture object of a card
// whose name is a column of the list is filled with the picture file that
// the record names in that column (relative to the list's folder, or
// absolute). Each file is read once and its picture shared by every card
// that shows it; JPEG pictures are turned upright by their EXIF
// orientation as on import.
class RecordPictures {
public:
    explicit RecordPictures(QString listFolder);
    ~RecordPictures();
    RecordPictures(const RecordPictures&) = delete;
    RecordPictures& operator=(const RecordPictures&) = delete;

    // Fills the pictures of card from record, those inside groups too: each
    // picture takes the named picture in its box, fitted inside it with its
    // aspect kept and centred, once in the card's image list however many pictures show it.
    // A file that is missing or no picture leaves the template's picture and
    // is added to problems, with the card's name and line.
    void Fill(COrvikDoc& card, const InfoMap& record, int line,
              std::vector<PictureProblem>& problems);

    // Why the file a record names gives no picture; empty when it gives one.
    QString ProblemOf(const QString& named);
    // The path of a file named in a record.
    QString PathOf(const QString& named) const;

private:
    struct Entry {
        std::shared_ptr<const CImage> image; // null when the file gives no picture
        QSizeF size;                         // the picture's width and height to fit
        QString problem;
    };

    struct CardFill;

    // Fills object when it is a picture, or the pictures among its members
    // when it is a group; true when a picture was put in.
    bool FillObject(CDrawingObject& object, CardFill& fill);

    const Entry& Read(const QString& path);

    QString listFolder;
    std::map<QString, Entry> entries;
};

// The lines that tell the user of the pictures that could not be put on
// their cards: one per picture, with card, line and file.
QString PictureProblemsText(const std::vector<PictureProblem>& problems);
