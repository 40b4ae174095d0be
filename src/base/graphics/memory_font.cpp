/*
 * Installs font bytes in the application font database for the object's life and removes them when
 * it goes; every construction and destruction, rejected bytes included, bumps a shared counter
 * that FontSetGeneration reads.
 */
#include "base/graphics/memory_font.h"

#include <QFontDatabase>

#include <atomic>

namespace {

std::atomic<int> generation{0};

} // namespace

MemoryFont::MemoryFont(const QByteArray& fontFile)
    : id_(QFontDatabase::addApplicationFontFromData(fontFile)) {
    ++generation;
}

MemoryFont::~MemoryFont() {
    if (id_ >= 0) {
        QFontDatabase::removeApplicationFont(id_);
    }
    ++generation;
}

QStringList MemoryFont::Families() const {
    return id_ >= 0 ? QFontDatabase::applicationFontFamilies(id_) : QStringList();
}

int FontSetGeneration() {
    return generation.load();
}
