// Feeds arbitrary parts to the spreadsheet list reader. The ZIP layer turns
// nearly every mutation of a packed file into a damaged archive, so this
// target packs the parts itself: the input is a sequence of entries, each
// a name and its bytes ended by a zero byte; they are stored in a fresh ZIP
// file, named .ods when one entry is content.xml and .xlsx otherwise, which
// is read row by row as a batch reads it.
#include "common/whole_list_reading.h"

#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

QTemporaryDir* folder = nullptr;

struct Part {
    std::string name;
    std::string_view bytes;
};

// The entries of the input: name, zero, bytes, zero, and so on; an entry
// without its bytes is dropped.
std::vector<Part> SplitParts(std::string_view input) {
    std::vector<Part> parts;
    while (!input.empty()) {
        const std::size_t nameEnd = input.find('\0');
        if (nameEnd == std::string_view::npos) {
            break;
        }
        const std::string_view name = input.substr(0, nameEnd);
        input.remove_prefix(nameEnd + 1);
        const std::size_t bytesEnd = std::min(input.find('\0'), input.size());
        if (!name.empty()) {
            parts.push_back({std::string(name), input.substr(0, bytesEnd)});
        }
        input.remove_prefix(std::min(bytesEnd + 1, input.size()));
    }
    return parts;
}

// Stores the parts in a new ZIP file at path; false when libzip refuses them.
bool WriteArchive(const QString& path, const std::vector<Part>& parts) {
    int error = 0;
    zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        return false;
    }
    for (const Part& part : parts) {
        zip_source_t* source = zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
        const zip_int64_t index =
            source != nullptr ? zip_file_add(archive, part.name.c_str(), source, ZIP_FL_OVERWRITE)
                              : -1;
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static QTemporaryDir scratch;
    folder = &scratch;
    return scratch.isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<Part> parts =
        SplitParts(std::string_view(reinterpret_cast<const char*>(data), size));
    const bool ods = std::any_of(parts.begin(), parts.end(),
                                 [](const Part& part) { return part.name == "content.xml"; });
    const QString path =
        folder->filePath(ods ? QStringLiteral("list.ods") : QStringLiteral("list.xlsx"));
    if (parts.empty() || !WriteArchive(path, parts)) {
        return 0;
    }
    try {
        ListFile::SheetNames(path, kListUnpackCap);
    } catch (const BatchError&) {
        return 0; // a refused list is an answer, not a fault
    }
    ReadWholeList(path);
    return 0;
}
