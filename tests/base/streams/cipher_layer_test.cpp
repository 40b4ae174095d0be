/*
 * Tests the cipher layer that sits between a stream and its archive device. Data is written in
 * pieces of chosen sizes through a writing layer into a QBuffer and read back through a reading
 * layer with the same ContainerSettings. The checks cover where padding appears, that each 16-byte
 * block is enciphered independently, that a null key passes bytes through, and how a read cut
 * inside a block is reported. A layer must be flushed after its last Write, or its buffered tail
 * never reaches the archive.
 */
#include "base/streams/cipher_layer.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds deterministic, non-constant bytes, so the enciphered output can be compared with the
// input and the round trip checked byte for byte.
QByteArray Pattern(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 131 + 7) % 251);
    }
    return bytes;
}

// Splits plain into Write calls of writeSize bytes, the last one shorter, so tests can check that
// the piece size does not change the output length.
QByteArray ThroughCipher(const QByteArray& plain, const ContainerSettings* key,
                         qsizetype writeSize) {
    QBuffer archive;
    archive.open(QIODevice::WriteOnly);
    CipherLayer layer(archive, CipherLayer::Direction::Writing, key);
    for (qsizetype at = 0; at < plain.size(); at += writeSize) {
        const QByteArray part = plain.mid(at, writeSize);
        layer.Write(part.constData(), static_cast<std::size_t>(part.size()));
    }
    // Flush pushes the final, padded block. Without it the archive would miss the tail.
    layer.Flush();
    return archive.data();
}

// Reads in 1024-byte chunks until Read returns 0, then reports whether the layer saw a partial
// block at the end.
QByteArray ReadBack(QByteArray stored, const ContainerSettings* key, bool* truncated = nullptr) {
    QBuffer archive(&stored);
    archive.open(QIODevice::ReadOnly);
    CipherLayer layer(archive, CipherLayer::Direction::Reading, key);
    QByteArray out;
    char chunk[1024];
    while (const std::size_t got = layer.Read(chunk, sizeof chunk)) {
        out.append(chunk, static_cast<qsizetype>(got));
    }
    if (truncated != nullptr) {
        *truncated = layer.Truncated();
    }
    return out;
}

// The fields are the plain length, the size of each Write call, and the expected stored length.
struct PieceCase {
    qsizetype plainSize;
    qsizetype writeSize;
    qsizetype enciphered;
};

class CipherLayerPieces : public ::testing::TestWithParam<PieceCase> {};

// Only the end of the data is padded, with zeros, up to a multiple of 16 bytes; the piece
// boundaries add nothing. Reading back gives the plain bytes followed by those zero pad bytes.
TEST_P(CipherLayerPieces, PadsOnlyTheLastPieceAndReadsBack) {
    const ContainerSettings settings = ContainerSettings::BuiltIn();
    const QByteArray plain = Pattern(GetParam().plainSize);
    const QByteArray stored = ThroughCipher(plain, &settings, GetParam().writeSize);
    EXPECT_EQ(stored.size(), GetParam().enciphered);
    // The first block must differ from the plain text, so the built-in settings really encipher.
    EXPECT_NE(stored.left(16), plain.left(16));
    const QByteArray back = ReadBack(stored, &settings);
    EXPECT_EQ(back.left(plain.size()), plain);
    // Whatever follows the plain length is zero padding.
    EXPECT_EQ(back.mid(plain.size()), QByteArray(back.size() - plain.size(), '\0'));
}

std::string PieceCaseName(const ::testing::TestParamInfo<PieceCase>& info) {
    return "bytes" + std::to_string(info.param.plainSize) + "by" +
           std::to_string(info.param.writeSize);
}

// 8192 and 20000 are multiples of 16 and stay unpadded. 8193 rounds up to 8208, and 1 to 16.
// 3*8192+5 written in pieces of 1000 rounds up to 3*8192+16, the same as a single write would.
INSTANTIATE_TEST_SUITE_P(Sizes, CipherLayerPieces,
                         ::testing::Values(PieceCase{8192, 8192, 8192}, PieceCase{8193, 8193, 8208},
                                           PieceCase{8193, 100, 8208}, PieceCase{1, 1, 16},
                                           PieceCase{3 * 8192 + 5, 1000, 3 * 8192 + 16},
                                           PieceCase{20000, 20000, 20000},
                                           PieceCase{20001, 20001, 20016}),
                         PieceCaseName);

// A null key makes the layer a pass-through: no padding even for 20001 bytes.
TEST(CipherLayer, WithoutCipherPassesBytesUnchanged) {
    const QByteArray plain = Pattern(20001);
    const QByteArray stored = ThroughCipher(plain, nullptr, 3000);
    EXPECT_EQ(stored, plain);
    EXPECT_EQ(ReadBack(stored, nullptr), plain);
}

// Two equal plain blocks encipher to equal output blocks, so no state carries from one block to
// the next.
TEST(CipherLayer, EachBlockIsEncipheredOnItsOwn) {
    const ContainerSettings settings = ContainerSettings::BuiltIn();
    const QByteArray stored = ThroughCipher(QByteArray(32, 'x'), &settings, 32);
    ASSERT_EQ(stored.size(), 32);
    EXPECT_EQ(stored.left(16), stored.mid(16));
}

// 100 plain bytes are stored as 112. Keeping 40 leaves two whole blocks and 8 stray bytes. The
// reader returns the 32 bytes of the whole blocks and flags the rest as truncated.
TEST(CipherLayer, ACutInsideABlockIsReportedAndDropped) {
    const ContainerSettings settings = ContainerSettings::BuiltIn();
    const QByteArray plain = Pattern(100);
    const QByteArray stored = ThroughCipher(plain, &settings, 100);
    bool truncated = false;
    const QByteArray back = ReadBack(stored.left(40), &settings, &truncated);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(back, plain.left(32));
}

} // namespace
