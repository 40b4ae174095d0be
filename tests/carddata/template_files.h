// Template files written by the tests: plain design XML with a thumbnail of
// one colour and one card, in a folder of their own.
#pragma once

#include "support/test_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

// What a template's thumbnail element holds.
enum class ThumbnailKind { Png, Missing, Undecodable, WrongRoot };

inline QByteArray PngOfColour(QColor colour) {
    QImage image(96, 28, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One card holding objects (object elements of the design format).
inline QByteArray TemplateXml(ThumbnailKind kind, QColor colour, const QByteArray& objects) {
    QByteArray thumbnail;
    if (kind == ThumbnailKind::Png || kind == ThumbnailKind::WrongRoot) {
        thumbnail = "<CorvessaThumb name='t' id='0' type='PNG'><BASE64>" +
                    PngOfColour(colour).toBase64() + "</BASE64></CorvessaThumb>";
    } else if (kind == ThumbnailKind::Undecodable) {
        thumbnail = "<CorvessaThumb name='t' id='0' type='PNG'><BASE64>" +
                    QByteArray("not a picture").toBase64() + "</BASE64></CorvessaThumb>";
    }
    const QByteArray root = kind == ThumbnailKind::WrongRoot ? "Sheets" : "CorvessaSheets";
    return "<" + root + ">" + thumbnail + "<Corvessa><NAME>card</NAME>" + objects +
           "</Corvessa></" + root + ">";
}

// A rectangle element named name ("" for none).
inline QByteArray RectangleElement(const QString& name) {
    return "<RECTANGLE name='" + name.toUtf8() + "' a='1,2' b='30,40' style='0' fill='0'/>";
}

inline QString WriteTemplate(const QString& folder, const QString& fileName,
                             ThumbnailKind kind = ThumbnailKind::Png,
                             QColor colour = QColor(200, 30, 40),
                             const QByteArray& objects = RectangleElement(QString())) {
    return WriteTestFile(QDir(folder).filePath(fileName), TemplateXml(kind, colour, objects));
}
