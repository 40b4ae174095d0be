/*
 * Buffers bytes between the compressor and a Qt device in pieces of kPieceSize, passing each
 * through AES-128-ECB when a key is given and unchanged otherwise. Writing fills the buffer and
 * Flush empties it, enciphering in place; reading refills it through Refill and hands it out from
 * start_ to held_, deciphering in place.
 */
#include "base/streams/cipher_layer.h"

#include "base/streams/archive_write.h"
#include "base/streams/file_exception.h"

#include <QIODevice>

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>

void CipherLayer::CipherContextDeleter::operator()(evp_cipher_ctx_st* context) const {
    EVP_CIPHER_CTX_free(context);
}

CipherLayer::CipherLayer(QIODevice& archive, Direction direction, const ContainerSettings* key)
    : archive_(archive), buffer_(kPieceSize + kBlockSize) {
    // Without a key no context exists, and both directions copy bytes unchanged.
    if (key == nullptr) {
        return;
    }
    cipher_.reset(EVP_CIPHER_CTX_new());
    const int encipher = direction == Direction::Writing ? 1 : 0;
    if (!cipher_ || EVP_CipherInit_ex(cipher_.get(), EVP_aes_128_ecb(), nullptr, key->key.data(),
                                      key->iv.data(), encipher) != 1) {
        throw CFileException(QStringLiteral("The container cipher could not be set up."));
    }
    // Pieces are whole blocks; the last one is padded with zero bytes by hand.
    EVP_CIPHER_CTX_set_padding(cipher_.get(), 0);
}

CipherLayer::~CipherLayer() = default;

void CipherLayer::Write(const char* bytes, std::size_t count) {
    while (count > 0) {
        // What fits stays in the buffer until the piece is full or Flush is called.
        if (held_ + count <= kPieceSize) {
            std::memcpy(buffer_.data() + held_, bytes, count);
            held_ += count;
            return;
        }
        // Unenciphered, the held bytes and the rest go straight out, with no need to cut at piece
        // boundaries.
        if (!cipher_) {
            Flush();
            WriteToArchive(bytes, count);
            return;
        }
        // Enciphered, the buffer is topped up to exactly kPieceSize, a multiple of kBlockSize, so
        // only the final Flush pads.
        const std::size_t take = kPieceSize - held_;
        std::memcpy(buffer_.data() + held_, bytes, take);
        held_ = kPieceSize;
        Flush();
        bytes += take;
        count -= take;
    }
}

void CipherLayer::Flush() {
    if (held_ == 0) {
        return;
    }
    std::size_t length = held_;
    if (cipher_) {
        // Example: 20 held bytes round up to 32; bytes 20 to 31 are zeroed in the spare bytes of
        // buffer_.
        length = (held_ + kBlockSize - 1) / kBlockSize * kBlockSize;
        std::fill(buffer_.begin() + static_cast<std::ptrdiff_t>(held_),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(length), 0);
        auto* data = reinterpret_cast<unsigned char*>(buffer_.data());
        int produced = 0;
        // With padding off and whole blocks, the output is as long as the input.
        EVP_CipherUpdate(cipher_.get(), data, &produced, data, static_cast<int>(length));
    }
    held_ = 0;
    WriteToArchive(buffer_.data(), length);
}

std::size_t CipherLayer::Read(char* buffer, std::size_t count) {
    std::size_t total = 0;
    while (total < count) {
        if (start_ == held_ && !Refill()) {
            break;
        }
        const std::size_t take = std::min(count - total, held_ - start_);
        std::memcpy(buffer + total, buffer_.data() + start_, take);
        start_ += take;
        total += take;
    }
    return total;
}

void CipherLayer::WriteToArchive(const char* bytes, std::size_t count) {
    WriteAllToArchive(archive_, bytes, static_cast<qint64>(count));
}

bool CipherLayer::Refill() {
    start_ = 0;
    held_ = 0;
    while (held_ < kPieceSize) {
        // The device may give fewer bytes than asked; reading goes on until the piece is full or
        // the device gives nothing.
        const qint64 got = archive_.read(buffer_.data() + held_, kPieceSize - held_);
        if (got <= 0) {
            break;
        }
        held_ += static_cast<std::size_t>(got);
    }
    if (cipher_) {
        // A file cut inside a block leaves bytes that cannot be deciphered.
        const std::size_t whole = held_ / kBlockSize * kBlockSize;
        // Example: a final read of 20 bytes keeps 16 and marks the file as truncated.
        truncated_ = truncated_ || whole != held_;
        held_ = whole;
        auto* data = reinterpret_cast<unsigned char*>(buffer_.data());
        int produced = 0;
        if (held_ > 0) {
            EVP_CipherUpdate(cipher_.get(), data, &produced, data, static_cast<int>(held_));
        }
    }
    // False ends Read, which then returns fewer bytes than asked.
    return held_ > 0;
}
