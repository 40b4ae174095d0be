/*
 * Tests the file stream in its three container modes: plain, compressed and enciphered. A header
 * tells the modes apart: none for plain, "BZ" for compressed and "BA" for enciphered. On reading,
 * the header, not the requested mode, decides how the bytes are decoded. The tests cover round
 * trips, damaged or foreign content, the uncompressed-size cap, keys and caps taken from the
 * settings registry, seeking, caller-owned devices and refusal of non-regular files. Problems
 * found while reading are reported through Problem(); failures to open throw CFileException.
 */
#include "base/streams/file_exception.h"
#include "base/streams/stream_file.h"

#include "base/services/registry.h"
#include "support/test_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <atomic>
#include <bzlib.h>
#include <cerrno>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <thread>

namespace {

// The CRLF line ends must survive every mode unchanged.
const QByteArray kXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CARD name='a'/>\r\n";

class StreamFileTest : public ::testing::Test {
protected:
    QString PathOf(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // Closes the stream before reading the file, so every buffered and padded byte is on disk, and
    // returns the stored bytes for inspection.
    QByteArray WriteFile(const QString& path, int mode, const QByteArray& content,
                         const ContainerSettings& settings = ContainerSettings::BuiltIn()) {
        CStreamFile stream(path, CStreamFile::Direction::Writing, mode, settings);
        stream.Write(content.constData(), static_cast<std::size_t>(content.size()));
        stream.Close();
        return ReadTestFile(path);
    }

    static void PutFile(const QString& path, const QByteArray& bytes) {
        WriteTestFile(path, bytes);
    }

    // The stream's Problem() is copied out only when the caller asks for it.
    static QByteArray ReadAllOf(const QString& path,
                                const ContainerSettings& settings = ContainerSettings::BuiltIn(),
                                FileProblem* problem = nullptr) {
        CStreamFile stream(path, CStreamFile::Direction::Reading, CStreamFile::kPlain, settings);
        QByteArray content = stream.ReadAll();
        if (problem != nullptr) {
            *problem = stream.Problem();
        }
        return content;
    }

    // A fresh temporary folder for each test, removed with the fixture.
    QTemporaryDir dir_;
};

// Compressed output is the "BZ" header followed by a bzip2 stream, which begins "BZh9". Mode 2 and
// kEnciphered both write "BA" and read back as kEnciphered. After its 2-byte header, enciphered
// output is whole 16-byte blocks.
TEST_F(StreamFileTest, EachModeHasItsHeaderAndReadsBack) {
    struct Case {
        int mode;
        QByteArray prefix;
        int readMode;
    };
    const Case cases[] = {{CStreamFile::kPlain, "<?xml", CStreamFile::kPlain},
                          {CStreamFile::kCompressed, "BZBZh9", CStreamFile::kCompressed},
                          {2, "BA", CStreamFile::kEnciphered},
                          {CStreamFile::kEnciphered, "BA", CStreamFile::kEnciphered}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const QString path = PathOf("design.dsn");
        const QByteArray stored = WriteFile(path, c.mode, kXml);
        EXPECT_TRUE(stored.startsWith(c.prefix));
        // Bit 2 set marks an enciphered write, whose body after the header must be whole blocks.
        if (c.mode & 2) {
            EXPECT_EQ((stored.size() - 2) % 16, 0);
        }
        // The reader asks for kPlain, yet it detects the real mode from the header.
        CStreamFile stream(path, CStreamFile::Direction::Reading, CStreamFile::kPlain,
                           ContainerSettings::BuiltIn());
        EXPECT_EQ(stream.ContainerMode(), c.readMode);
        EXPECT_EQ(stream.ReadAll(), kXml);
        EXPECT_FALSE(stream.Problem());
    }
}

// About 3 MB of varied text with multibyte characters spans many internal pieces and cipher
// blocks. Only the final block carries padding.
TEST_F(StreamFileTest, LargeContentCrossesManyPiecesAndBlocks) {
    QByteArray content;
    auto* random = QRandomGenerator::global();
    while (content.size() < 3'000'000) {
        content += "<TEXT a='" + QByteArray::number(random->bounded(100000)) + "'>名片</TEXT>\r\n";
    }
    const QString path = PathOf("large.dsn");
    const QByteArray stored = WriteFile(path, CStreamFile::kEnciphered, content);
    EXPECT_EQ((stored.size() - 2) % 16, 0);
    EXPECT_EQ(ReadAllOf(path), content);
}

// An empty file is not an error: it reads as null content.
TEST_F(StreamFileTest, EmptyFileGivesNothing) {
    const QString path = PathOf("empty.dsn");
    PutFile(path, {});
    const QByteArray content = ReadAllOf(path);
    EXPECT_TRUE(content.isNull());
}

// Headers that are too short or unknown fall back to plain reading, even when kEnciphered is asked
// for, and the bytes come back as stored.
TEST_F(StreamFileTest, ShortOrForeignHeadersAreReadPlain) {
    const QByteArray cases[] = {"B", "<", "BX and more", "<?xml version='1.0'?><A/>"};
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.constData());
        const QString path = PathOf("foreign.dsn");
        PutFile(path, bytes);
        CStreamFile stream(path, CStreamFile::Direction::Reading, CStreamFile::kEnciphered,
                           ContainerSettings::BuiltIn());
        EXPECT_EQ(stream.ContainerMode(), CStreamFile::kPlain);
        EXPECT_EQ(stream.ReadAll(), bytes);
    }
}

// Cuts fall in the header itself (2 bytes), just after it (3), one byte into the first block (17),
// mid-file, and near the end. Every cut must give a prefix of the original and be reported as
// Damaged, never as garbage.
TEST_F(StreamFileTest, TruncatedFilesYieldAPrefixAndAreDamaged) {
    QByteArray content;
    for (int i = 0; content.size() < 2'000'000; ++i) {
        content += "<OBJECT index='" + QByteArray::number(i * 7919 % 100003) + "'/>\r\n";
    }
    for (int mode : {CStreamFile::kCompressed, CStreamFile::kEnciphered}) {
        const QString path = PathOf("whole.dsn");
        const QByteArray stored = WriteFile(path, mode, content);
        for (qsizetype cut : {qsizetype{2}, qsizetype{3}, qsizetype{17}, stored.size() / 2,
                              stored.size() - 1, stored.size() - 20}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " cut " << cut);
            const QString cutPath = PathOf("cut.dsn");
            PutFile(cutPath, stored.left(cut));
            FileProblem problem;
            const QByteArray got = ReadAllOf(cutPath, ContainerSettings::BuiltIn(), &problem);
            EXPECT_LE(got.size(), content.size());
            // startsWith with an empty got is true, so a cut that yields nothing also passes as a
            // prefix.
            EXPECT_TRUE(content.startsWith(got));
            EXPECT_EQ(problem.kind, FileFailure::Damaged);
        }
    }
}

// A known header followed by random bytes, or by none at all, must yield null content and Damaged.
// Unlike a truncated valid file, there is no good prefix to keep.
TEST_F(StreamFileTest, RandomBytesAfterAHeaderAreDamaged) {
    auto* random = QRandomGenerator::global();
    for (const char* magic : {"BZ", "BA"}) {
        for (int size : {0, 1, 16, 1000, 100000}) {
            QByteArray bytes(magic);
            for (int i = 0; i < size; ++i) {
                bytes += static_cast<char>(random->bounded(256));
            }
            const QString path = PathOf("random.dsn");
            PutFile(path, bytes);
            FileProblem problem;
            const QByteArray got = ReadAllOf(path, ContainerSettings::BuiltIn(), &problem);
            EXPECT_TRUE(got.isNull());
            EXPECT_EQ(problem.kind, FileFailure::Damaged) << magic << ' ' << size;
        }
    }
}

// Enciphered mode also compresses, which is why 64 MiB of zeros fits in under 2000 stored bytes.
TEST_F(StreamFileTest, ABombStopsAtTheCap) {
    // 64 MiB of zeros compress to a few hundred bytes.
    const QByteArray zeros(64 * 1024 * 1024, '\0');
    const QString path = PathOf("bomb.dsn");
    const QByteArray stored = WriteFile(path, CStreamFile::kEnciphered, zeros);
    ASSERT_LT(stored.size(), 2000);
    ContainerSettings settings = ContainerSettings::BuiltIn();
    // With a 1 MiB cap the read stops once the output passes the cap, returns null and reports
    // TooLarge.
    settings.maxUncompressedSize = 1024 * 1024;
    FileProblem problem;
    EXPECT_TRUE(ReadAllOf(path, settings, &problem).isNull());
    EXPECT_EQ(problem.kind, FileFailure::TooLarge);

    // The cap is inclusive: a cap exactly equal to the 64 MiB size reads the whole file with no
    // problem.
    settings.maxUncompressedSize = zeros.size();
    EXPECT_EQ(ReadAllOf(path, settings, &problem).size(), zeros.size());
    EXPECT_FALSE(problem);
}

// The content is twice the least cap. A setting of 1000 is raised to the least cap, which is too
// small, so the read is refused. Three times the least cap reads. INT64_MAX is lowered to the most
// cap and reads.
TEST_F(StreamFileTest, TheCapComesFromTheSettingsStoreWithinItsRange) {
    const QString path = PathOf("capped.dsn");
    const QByteArray content(2 * kLeastMaxUncompressedSize, 'a');
    WriteFile(path, CStreamFile::kCompressed, content);
    COrvikRegistry registry;
    const struct {
        std::int64_t setting;
        std::int64_t cap;
        bool reads;
    } cases[] = {
        {1000, kLeastMaxUncompressedSize, false},
        {3 * kLeastMaxUncompressedSize, 3 * kLeastMaxUncompressedSize, true},
        // One past this cap would overflow: every file was refused.
        {INT64_MAX, kMostMaxUncompressedSize, true},
    };
    for (const auto& [setting, cap, reads] : cases) {
        SCOPED_TRACE(setting);
        registry.SetMaxUncompressedSize(setting);
        // A fresh registry picks up the value just set, and GetContainerSettings applies the
        // clamp.
        const ContainerSettings settings = COrvikRegistry().GetContainerSettings();
        EXPECT_EQ(settings.maxUncompressedSize, cap);
        // A refused read returns a null array, which compares equal to QByteArray().
        EXPECT_EQ(ReadAllOf(path, settings), reads ? content : QByteArray());
    }
    // The registry store outlives this test, so the setting is removed to leave defaults for later
    // tests.
    registry.Remove(QStringLiteral("MaxUncompressedSize"));
}

// With no key setting, the built-in key is used.
TEST_F(StreamFileTest, KeySettingOverridesTheBuiltInPair) {
    COrvikRegistry registry;
    EXPECT_EQ(COrvikRegistry().GetContainerSettings().key, ContainerSettings::BuiltIn().key);

    // 32 hex digits become the 16 key bytes, 0x00 first and 0xff last. The IV stays the built-in
    // one.
    registry.SetContainerKey(QStringLiteral("00112233445566778899aabbccddeeff"));
    const ContainerSettings custom = COrvikRegistry().GetContainerSettings();
    EXPECT_EQ(custom.key[0], 0x00);
    EXPECT_EQ(custom.key[15], 0xff);
    EXPECT_EQ(custom.iv, ContainerSettings::BuiltIn().iv);

    // Text that is not a valid key falls back to the built-in key instead of failing.
    registry.SetContainerKey(QStringLiteral("not a key"));
    EXPECT_EQ(COrvikRegistry().GetContainerSettings().key, ContainerSettings::BuiltIn().key);
    // An empty string clears the setting, so later registry reads are unaffected.
    registry.SetContainerKey(QString());

    const QString path = PathOf("custom.dsn");
    WriteFile(path, CStreamFile::kEnciphered, kXml, custom);
    EXPECT_EQ(ReadAllOf(path, custom), kXml);
    // A file written with the custom key does not decode to the same text under the built-in key.
    EXPECT_NE(ReadAllOf(path, ContainerSettings::BuiltIn()), kXml);
}

// On a plain file Seek(5) moves the position, and reading continues from byte 5.
TEST_F(StreamFileTest, SeekAndPositionWorkOnPlainStreamsOnly) {
    const QString plainPath = PathOf("plain.xml");
    PutFile(plainPath, kXml);
    CStreamFile plain(plainPath, CStreamFile::Direction::Reading, CStreamFile::kPlain,
                      ContainerSettings::BuiltIn());
    plain.Seek(5);
    EXPECT_EQ(plain.Position(), 5);
    EXPECT_EQ(plain.ReadAll(), kXml.mid(5));

    const QString packedPath = PathOf("packed.dsn");
    WriteFile(packedPath, CStreamFile::kEnciphered, kXml);
    CStreamFile packed(packedPath, CStreamFile::Direction::Reading, CStreamFile::kPlain,
                       ContainerSettings::BuiltIn());
    // On an enciphered file Seek is ignored: the position stays 0 and ReadAll gives all the
    // content.
    packed.Seek(5);
    EXPECT_EQ(packed.Position(), 0);
    EXPECT_EQ(packed.ReadAll(), kXml);
}

// Destroying the stream without Close still finishes the enciphered output, and a device passed in
// by the caller is left open.
TEST_F(StreamFileTest, WritesThroughACallersArchive) {
    QBuffer archive;
    archive.open(QIODevice::WriteOnly);
    {
        CStreamFile stream(archive, CStreamFile::Direction::Writing, CStreamFile::kEnciphered,
                           ContainerSettings::BuiltIn());
        stream.Write(kXml.constData(), static_cast<std::size_t>(kXml.size()));
    }
    EXPECT_TRUE(archive.isOpen());
    QByteArray stored = archive.data();
    QBuffer input(&stored);
    input.open(QIODevice::ReadOnly);
    CStreamFile reader(input, CStreamFile::Direction::Reading, CStreamFile::kPlain,
                       ContainerSettings::BuiltIn());
    EXPECT_EQ(reader.ReadAll(), kXml);
}

// The problem with which opening path for reading fails; none when it opens.
FileProblem OpeningProblem(const QString& path) {
    // The constructor is what throws, so a stream that opens is destroyed at once and the helper
    // reports no problem.
    try {
        CStreamFile stream(path, CStreamFile::Direction::Reading, CStreamFile::kPlain,
                           ContainerSettings::BuiltIn());
    } catch (const CFileException& failure) {
        // The exception carries the failure kind and the system error code.
        return failure.Problem();
    }
    return {};
}

// A FIFO, a directory and a character device are all refused as NotRegularFile with no system
// error. A missing file is CannotOpen with ENOENT.
TEST_F(StreamFileTest, OnlyRegularFilesAreOpenedForReading) {
    const QString fifo = PathOf("pipe.dst");
    // Opening a FIFO for reading blocks until a writer opens it, so a stream that tried to open
    // this FIFO would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Should opening wait for a writer, this one comes after a while: the
    // test then fails instead of hanging.
    const auto done = std::make_shared<std::atomic<bool>>(false);
    // The detached thread owns a copy of the shared flag, so it may outlive the test. After about
    // ten seconds with no done signal, it opens the FIFO for writing and releases a blocked
    // reader.
    std::thread([fifo, done] {
        for (int tenth = 0; tenth < 100 && !*done; ++tenth) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!*done) {
            QFile writer(fifo);
            writer.open(QIODevice::WriteOnly);
        }
    }).detach();
    // The expected system error is 0 for refusals decided by file type and the errno from open for
    // a missing path.
    const struct {
        QString path;
        FileProblem expected;
    } cases[] = {
        {fifo, {FileFailure::NotRegularFile, 0}},
        {dir_.path(), {FileFailure::NotRegularFile, 0}},
        {QStringLiteral("/dev/zero"), {FileFailure::NotRegularFile, 0}},
        {PathOf("no/such/file.dsn"), {FileFailure::CannotOpen, ENOENT}},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path.toStdString());
        const FileProblem problem = OpeningProblem(path);
        EXPECT_EQ(problem.kind, expected.kind);
        EXPECT_EQ(problem.systemError, expected.systemError);
    }
    *done = true;
}

// The body after the 2-byte "BZ" header must decode with plain libbzip2 calls, so other tools can
// read it.
TEST_F(StreamFileTest, CompressedDataIsStandardBzip2) {
    const QByteArray stored = WriteFile(PathOf("bz.dsn"), CStreamFile::kCompressed, kXml);
    QByteArray body = stored.mid(2);
    // 1000 bytes is ample room for kXml once decompressed, and outSize returns the real length.
    QByteArray out(1000, '\0');
    unsigned int outSize = static_cast<unsigned int>(out.size());
    ASSERT_EQ(BZ2_bzBuffToBuffDecompress(out.data(), &outSize, body.data(),
                                         static_cast<unsigned int>(body.size()), 0, 0),
              BZ_OK);
    EXPECT_EQ(out.left(static_cast<qsizetype>(outSize)), kXml);
}

} // namespace
