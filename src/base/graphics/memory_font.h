// A font file held in memory, usable by this process under its face names
// for as long as the object lives.
#pragma once

#include <QByteArray>
#include <QStringList>

class MemoryFont {
public:
    explicit MemoryFont(const QByteArray& fontFile);
    ~MemoryFont();
    MemoryFont(const MemoryFont&) = delete;
    MemoryFont& operator=(const MemoryFont&) = delete;

    // False when the bytes are not a font the renderer accepts.
    bool IsInstalled() const { return id_ >= 0; }
    QStringList Families() const;

private:
    int id_;
};

// Changes whenever a memory font comes or goes, so that what was measured
// under the earlier set of fonts can be measured again.
int FontSetGeneration();
