#pragma once

#include "base/streams/container_settings.h"

#include <cstddef>
#include <memory>
#include <vector>

class QIODevice;
struct evp_cipher_ctx_st;

// Gathers the compressed bytes of a container in pieces of kPieceSize bytes
// and, when enciphering, passes each piece through AES-128 in ECB mode on its
// way to or from the archive. Only the last piece of a file is zero-padded to
// a whole block.
class CipherLayer {
public:
    static constexpr std::size_t kPieceSize = 8192;
    static constexpr std::size_t kBlockSize = 16;

    enum class Direction { Reading, Writing };

    // key null: the bytes pass unchanged.
    CipherLayer(QIODevice& archive, Direction direction, const ContainerSettings* key);
    ~CipherLayer();
    CipherLayer(const CipherLayer&) = delete;
    CipherLayer& operator=(const CipherLayer&) = delete;

    void Write(const char* bytes, std::size_t count);
    // Writes what is buffered, padded to a whole block when enciphering.
    void Flush();
    std::size_t Read(char* buffer, std::size_t count);
    // Whether the archive ended inside a cipher block.
    bool Truncated() const { return truncated_; }

private:
    struct CipherContextDeleter {
        void operator()(evp_cipher_ctx_st* context) const;
    };

    void WriteToArchive(const char* bytes, std::size_t count);
    bool Refill();

    QIODevice& archive_;
    std::unique_ptr<evp_cipher_ctx_st, CipherContextDeleter> cipher_;
    // kBlockSize spare bytes take the padding of the last piece.
    std::vector<char> buffer_;
    std::size_t held_ = 0;
    std::size_t start_ = 0;
    bool truncated_ = false;
};
