/*
 * Reads and writes the file of remembered screen colours and computes the key it belongs to. Words
 * are little-endian 32-bit. The reader accepts a file only when its magic, key, exact length and
 * SHA-256 over everything before the checksum all match. The writer builds the whole image in
 * memory, then replaces the target by renaming a temporary file over it.
 */
#include "base/colour/remembered_screen_colours.h"

#include <QCryptographicHash>

#include <lcms2.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// The layout: kMagic, the key, the number of entries, the entries (a CMYK
// value and its screen colour), and a SHA-256 of all that comes before it.
constexpr std::string_view kMagic = "CORVESSA SCREEN COLOURS 2\n";
// The key is a SHA-256 result, hence 32 bytes; an entry is two words.
constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kEntryBytes = 8;
constexpr std::size_t kChecksumBytes = 32;

// Little-endian: 0x11223344 is written as bytes 44 33 22 11.
void PutWord(std::string& bytes, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>(word >> shift & 0xFF);
    }
}

// Reverses PutWord; callers must keep at+4 within bytes.
std::uint32_t WordAt(const std::string& bytes, std::size_t at) {
    std::uint32_t word = 0;
    for (int i = 3; i >= 0; --i) {
        word = word << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return word;
}

QByteArray Checksum(std::string_view bytes) {
    return QCryptographicHash::hash(
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
        QCryptographicHash::Sha256);
}

void AddSized(QCryptographicHash& hash, const QByteArray& bytes) {
    // The length prefix keeps the profiles apart: "AB" then "C" hashes as "2:AB1:C", while "A"
    // then "BC" hashes as "1:A2:BC".
    hash.addData(QByteArray::number(bytes.size()) + ':');
    hash.addData(bytes);
}

} // namespace

QByteArray ScreenColoursKey(const QByteArray& cmykProfile, const QByteArray& rgbProfile,
                            const ColourEngine& engine) {
    // Without both profiles there is no key, and the service then neither reads nor writes the
    // file.
    if (cmykProfile.isEmpty() || rgbProfile.isEmpty()) {
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The transform: engine, flags, formats and intent, as the service
    // builds it.
    hash.addData(QByteArray::number(engine.version) + ' ' + QByteArray::number(engine.flags) + ' ' +
                 QByteArray::number(TYPE_CMYK_8) + ' ' + QByteArray::number(TYPE_RGB_8) + ' ' +
                 QByteArray::number(INTENT_RELATIVE_COLORIMETRIC) + '\n');
    AddSized(hash, cmykProfile);
    AddSized(hash, rgbProfile);
    return hash.result();
}

ScreenColourTable ReadScreenColours(const std::filesystem::path& path, const QByteArray& key) {
    // A key of any other length, an empty one included, is refused before the file is opened.
    if (key.size() != static_cast<qsizetype>(kKeyBytes)) {
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    // A missing file reads as no bytes and fails the size check below.
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    const std::size_t header = kMagic.size() + kKeyBytes + 4;
    if (bytes.size() < header || bytes.compare(0, kMagic.size(), kMagic) != 0 ||
        bytes.compare(kMagic.size(), kKeyBytes, key.constData(), kKeyBytes) != 0) {
        return {};
    }
    // count comes from the file; the exact-length check below rejects one that disagrees with the
    // bytes before any entry is read, and 32-bit count times 8 cannot overflow a 64-bit size.
    const std::size_t count = WordAt(bytes, header - 4);
    const std::size_t checked = header + count * kEntryBytes;
    if (bytes.size() != checked + kChecksumBytes ||
        Checksum(std::string_view(bytes).substr(0, checked)) !=
            QByteArrayView(bytes.data() + checked, static_cast<qsizetype>(kChecksumBytes))) {
        return {};
    }
    ScreenColourTable colours;
    colours.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = header + i * kEntryBytes;
        // A CMYK value that appears twice keeps its first entry, since emplace does not replace.
        colours.emplace(CmykColour(WordAt(bytes, at)), ScreenColour(WordAt(bytes, at + 4)));
    }
    return colours;
}

bool WriteScreenColours(const std::filesystem::path& path, const QByteArray& key,
                        const ScreenColourTable& colours, std::size_t most) {
    if (key.size() != static_cast<qsizetype>(kKeyBytes) || path.empty()) {
        return false;
    }
    // The first `most` entries in the table's iteration order are kept, not the lowest values.
    const std::size_t count = std::min(colours.size(), most);
    std::string bytes(kMagic);
    bytes.append(key.constData(), kKeyBytes);
    PutWord(bytes, static_cast<std::uint32_t>(count));
    std::size_t written = 0;
    // The loop stops on written rather than end(); count is never above the table's size, so it
    // stays within the entries.
    for (auto entry = colours.begin(); written < count; ++entry, ++written) {
        PutWord(bytes, entry->first.value);
        PutWord(bytes, entry->second.value);
    }
    bytes.append(Checksum(bytes).constData(), kChecksumBytes);
    std::error_code failure;
    // Errors go into failure instead of being thrown; a folder that could not be made shows up
    // when the file is opened.
    std::filesystem::create_directories(path.parent_path(), failure);
    // A name of this process's own, so that two programs ending together do
    // not write into one new file.
    std::filesystem::path fresh = path;
    // colours.bin becomes colours.bin.new4321 for process 4321.
    fresh += ".new" + std::to_string(getpid());
    {
        std::ofstream file(fresh, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        // close() flushes, so a failed write or a full disk shows in the stream's state here.
        if (!file) {
            std::filesystem::remove(fresh, failure);
            return false;
        }
    }
    // On POSIX, rename replaces an existing file in one step, so a reader sees either the old file
    // or the new one.
    std::filesystem::rename(fresh, path, failure);
    if (failure) {
        std::filesystem::remove(fresh, failure);
        return false;
    }
    return true;
}
