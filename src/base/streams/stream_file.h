#pragma once

#include "base/streams/container_settings.h"
#include "base/streams/file_problem.h"
#include "base/streams/stream.h"

#include <QString>

#include <memory>

class Bzip2Compressor;
class Bzip2Decompressor;
class CipherLayer;
class QFile;
class QIODevice;

// A file stream with the design container on top: plain XML, "BZ" followed
// by a bzip2 stream, or "BA" followed by the same bzip2 stream enciphered.
// Reading recognises the form by the first two bytes; writing uses the mode.
class CStreamFile : public CStream {
public:
    enum class Direction { Reading, Writing };

    // Container modes: 0 plain, 1 compressed, 2 or 3 compressed and enciphered.
    static constexpr int kPlain = 0;
    static constexpr int kCompressed = 1;
    static constexpr int kEnciphered = 3;

    // Over an archive that is open in the right direction; the caller keeps
    // it and closes (or commits) it after Close.
    CStreamFile(QIODevice& archive, Direction direction, int containerMode,
                const ContainerSettings& settings);
    // Over a file that the stream opens, owns and closes. Only a regular
    // file is opened for reading; a CFileException says why a file was not
    // opened.
    CStreamFile(const QString& path, Direction direction, int containerMode,
                const ContainerSettings& settings);
    ~CStreamFile() override;

    void Flush() override;
    void Close() override;
    void Write(const void* bytes, std::size_t count) override;
    std::size_t Read(void* buffer, std::size_t count) override;
    // Stops with a null result and FileFailure::TooLarge beyond the
    // settings' cap.
    QByteArray ReadAll() override;
    void Seek(std::int64_t position) override;
    std::int64_t Position() const override;

    int ContainerMode() const { return containerMode_; }
    // Why reading ended early (FileFailure::Damaged: what was read is a
    // part) or failed; none when all went well.
    FileProblem Problem() const;

private:
    void OpenContainer();

    std::unique_ptr<QFile> ownedFile_;
    QIODevice& archive_;
    Direction direction_;
    int containerMode_;
    ContainerSettings settings_;
    std::unique_ptr<CipherLayer> cipher_;
    std::unique_ptr<Bzip2Compressor> compressor_;
    std::unique_ptr<Bzip2Decompressor> decompressor_;
    bool tooLarge_ = false;
    bool closed_ = false;
};
