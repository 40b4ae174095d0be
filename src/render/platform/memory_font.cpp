/*
 * Registers font bytes with Qt's font database for the object's lifetime. A negative id marks a
 * failed registration, which removes nothing and yields no families.
 */
#include "render/platform/memory_font.h"

#include <QFontDatabase>

MemoryFont::MemoryFont(const QByteArray& fontFile)
    : id_(QFontDatabase::addApplicationFontFromData(fontFile)) {}

MemoryFont::~MemoryFont() {
    if (id_ >= 0) {
        QFontDatabase::removeApplicationFont(id_);
    }
}

QStringList MemoryFont::Families() const {
    return id_ >= 0 ? QFontDatabase::applicationFontFamilies(id_) : QStringList();
}
