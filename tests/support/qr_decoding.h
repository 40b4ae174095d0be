// Reading QR codes back from pictures with zbarimg (zbar-tools), as a
// phone's reader would.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The bytes of the one code in the PNG file at path, with the line feed that
// zbarimg ends each code with; empty when it finds none.
inline QByteArray DecodeQrFile(const QString& path) {
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    if (!zbar.waitForFinished(60000)) {
        return QByteArray();
    }
    return zbar.readAllStandardOutput();
}

inline QByteArray DecodeQrPicture(const QImage& picture) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("code.png"));
    return picture.save(path) ? DecodeQrFile(path) : QByteArray();
}

// What zbarimg prints for a code that carries text.
inline QByteArray ZbarOutputFor(const QString& text) {
    return text.toUtf8() + '\n';
}
