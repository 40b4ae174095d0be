/*
 * Streams a design through its container: plain bytes, or a two-byte mark followed by bzip2 data
 * passed through a cipher layer that only the "BA" mark gives a key. The constructors open the
 * container at once. Writing runs compressor, cipher, archive; reading runs archive, cipher,
 * decompressor. Close must be called to finish the compressed data and hear of write errors; the
 * destructor calls it but drops them.
 */
#include "base/streams/stream_file.h"

#include "base/streams/archive_write.h"
#include "base/streams/bzip2_streams.h"
#include "base/streams/cipher_layer.h"
#include "base/streams/file_exception.h"
#include "base/streams/regular_file.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>

namespace {

constexpr char kCompressedMagic[] = "BZ";
constexpr char kEncipheredMagic[] = "BA";
constexpr std::int64_t kFirstReadAllSize = 64 * 1024;

// Sets owned before handing out a reference, so archive_ refers to the file the stream owns; a
// failure throws and no stream is built.
QFile& OpenFile(std::unique_ptr<QFile>& owned, const QString& path,
                CStreamFile::Direction direction) {
    owned = std::make_unique<QFile>(path);
    if (direction == CStreamFile::Direction::Reading) {
        const FileProblem problem = OpenRegularFileForReading(*owned);
        if (problem) {
            throw CFileException(QStringLiteral("%1 could not be opened for reading.").arg(path),
                                 problem);
        }
        return *owned;
    }
    if (!owned->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw CFileException(
            QStringLiteral("%1 could not be opened: %2").arg(path, owned->errorString()),
            {FileFailure::CannotWrite, 0});
    }
    return *owned;
}

} // namespace

CStreamFile::CStreamFile(QIODevice& archive, Direction direction, int containerMode,
                         const ContainerSettings& settings)
    : archive_(archive), direction_(direction), containerMode_(containerMode), settings_(settings) {
    OpenContainer();
}

CStreamFile::CStreamFile(const QString& path, Direction direction, int containerMode,
                         const ContainerSettings& settings)
    : archive_(OpenFile(ownedFile_, path, direction)), direction_(direction),
      containerMode_(containerMode), settings_(settings) {
    OpenContainer();
}

CStreamFile::~CStreamFile() {
    try {
        Close();
    } catch (...) {
        // Close reports write errors to callers that call it; none can be
        // reported from here.
    }
}

void CStreamFile::OpenContainer() {
    if (direction_ == Direction::Reading) {
        // Kept so that a file without a mark is read from its start again, the two bytes included.
        const qint64 start = archive_.pos();
        const QByteArray magic = archive_.read(2);
        if (magic == kCompressedMagic || magic == kEncipheredMagic) {
            const bool enciphered = magic == kEncipheredMagic;
            // The mode found replaces the one given, so ContainerMode reports 0, 1 or 3.
            containerMode_ = enciphered ? kEnciphered : kCompressed;
            cipher_ = std::make_unique<CipherLayer>(archive_, CipherLayer::Direction::Reading,
                                                    enciphered ? &settings_ : nullptr);
            decompressor_ = std::make_unique<Bzip2Decompressor>(*cipher_);
        } else {
            containerMode_ = kPlain;
            archive_.seek(start);
        }
        return;
    }
    if (containerMode_ == kPlain) {
        return;
    }
    // Modes 2 and 3 write "BA"; mode 1 writes "BZ", and its cipher layer gets no settings.
    const bool enciphered = (containerMode_ & 2) != 0;
    const char* magic = enciphered ? kEncipheredMagic : kCompressedMagic;
    WriteAllToArchive(archive_, magic, 2);
    cipher_ = std::make_unique<CipherLayer>(archive_, CipherLayer::Direction::Writing,
                                            enciphered ? &settings_ : nullptr);
    compressor_ = std::make_unique<Bzip2Compressor>(*cipher_);
}

void CStreamFile::Flush() {
    if (compressor_) {
        compressor_->Flush();
    } else if (auto* file = qobject_cast<QFileDevice*>(&archive_)) {
        file->flush();
    }
}

void CStreamFile::Close() {
    if (closed_) {
        return;
    }
    // Marked before anything can throw, so a later call, such as the destructor's after a throwing
    // Close, does nothing.
    closed_ = true;
    if (compressor_) {
        // The last compressed block must pass through the cipher before the file is flushed.
        compressor_->Finish();
    }
    if (ownedFile_) {
        // A reading file counts as flushed, so closing it never throws.
        const bool flushed = direction_ == Direction::Reading || ownedFile_->flush();
        ownedFile_->close();
        if (!flushed) {
            const bool full = ownedFile_->error() == QFileDevice::ResourceError;
            throw CFileException(
                QStringLiteral("The file could not be written: %1").arg(ownedFile_->errorString()),
                {full ? FileFailure::DiskFull : FileFailure::CannotWrite, 0});
        }
    }
}

void CStreamFile::Write(const void* bytes, std::size_t count) {
    if (direction_ != Direction::Writing || closed_) {
        throw CFileException(QStringLiteral("The stream is not open for writing."));
    }
    if (compressor_) {
        compressor_->Write(static_cast<const char*>(bytes), count);
        return;
    }
    WriteAllToArchive(archive_, static_cast<const char*>(bytes), static_cast<qint64>(count));
}

std::size_t CStreamFile::Read(void* buffer, std::size_t count) {
    // Unlike Write, which throws, reading a writing or closed stream just reports the end.
    if (direction_ != Direction::Reading || closed_) {
        return 0;
    }
    if (decompressor_) {
        return decompressor_->Read(static_cast<char*>(buffer), count);
    }
    const qint64 got = archive_.read(static_cast<char*>(buffer), static_cast<qint64>(count));
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

QByteArray CStreamFile::ReadAll() {
    // An empty regular file ends at once; a sequential device has no size and must be read.
    if (archive_.size() == 0 && !archive_.isSequential()) {
        return {};
    }
    // Grows geometrically up to one byte past the cap, so that a file of any
    // expansion costs few reallocations and never more memory than the cap.
    const std::int64_t cap = settings_.maxUncompressedSize;
    // With the default cap a 10 KB file starts at 64 KiB, a 1 MB one at 4 MB, doubling from there.
    const std::int64_t firstSize =
        std::clamp<std::int64_t>(archive_.size() * 4, kFirstReadAllSize, cap + 1);
    QByteArray content(static_cast<qsizetype>(firstSize), Qt::Uninitialized);
    std::int64_t total = 0;
    for (;;) {
        if (total == content.size()) {
            content.resize(static_cast<qsizetype>(std::min(total * 2, cap + 1)));
        }
        const std::size_t got =
            Read(content.data() + total, static_cast<std::size_t>(content.size() - total));
        if (got == 0) {
            break;
        }
        total += static_cast<std::int64_t>(got);
        // Exactly cap bytes fill a buffer of cap + 1 and end on a zero read; one byte more reports
        // TooLarge.
        if (total > cap) {
            tooLarge_ = true;
            return {};
        }
    }
    if (total == 0) {
        return {};
    }
    content.resize(static_cast<qsizetype>(total));
    return content;
}

void CStreamFile::Seek(std::int64_t position) {
    // Inside a container a position has no meaning: Seek does nothing and Position reports 0.
    if (containerMode_ == kPlain) {
        archive_.seek(position);
    }
}

std::int64_t CStreamFile::Position() const {
    return containerMode_ == kPlain ? archive_.pos() : 0;
}

FileProblem CStreamFile::Problem() const {
    if (tooLarge_) {
        return {FileFailure::TooLarge, 0};
    }
    if (decompressor_ && decompressor_->Damaged()) {
        return {FileFailure::Damaged, 0};
    }
    return {};
}
