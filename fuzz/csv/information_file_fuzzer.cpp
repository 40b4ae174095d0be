// Feeds arbitrary bytes to the information file reader: the bytes become the
// file, decoded as UTF-16, UTF-8 or GB18030 by what they look like and split
// into rows and fields. Every row is also encoded back in GBK, as the
// information file writer encodes text.
#include "carddata/batch/batch_error.h"
#include "carddata/batch/csv_file.h"
#include "carddata/batch/text_code_page.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QString* listPath = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static QTemporaryDir folder;
    static QString path = folder.filePath(QStringLiteral("list.csv"));
    listPath = &path;
    return folder.isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        QFile file(*listPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
                static_cast<qint64>(size)) {
            return 0;
        }
    }
    CCSVFile file(*listPath, false);
    QStringList fields;
    try {
        while (file.ReadRow(fields, 0, true)) {
            EncodeText(fields.join(QLatin1Char(',')), TextCodePage::Gbk);
        }
    } catch (const BatchError&) {
        // A line past a limit ends the reading; that is its answer.
    }
    return 0;
}
