// Feeds arbitrary bytes to the spreadsheet list reader: the bytes become an
// .xlsx file or an .ods file (by the last byte), which is unpacked under a
// cap of 4 MiB and read row by row as a batch reads it, its header and all
// its records.
#include "common/whole_list_reading.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QString* xlsxPath = nullptr;
QString* odsPath = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static QTemporaryDir folder;
    static QString xlsx = folder.filePath(QStringLiteral("list.xlsx"));
    static QString ods = folder.filePath(QStringLiteral("list.ods"));
    xlsxPath = &xlsx;
    odsPath = &ods;
    return folder.isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An .ods file ends in its ZIP directory as an .xlsx does; the name
    // decides how it is read, so half the inputs go each way.
    const QString& path = size > 0 && (data[size - 1] & 1) != 0 ? *odsPath : *xlsxPath;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
                static_cast<qint64>(size)) {
            return 0;
        }
    }
    ReadWholeList(path);
    return 0;
}
