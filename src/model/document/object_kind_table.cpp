#include "model/document/object_kind_table.h"

#include <QLatin1StringView>
#include <QStringView>

#include <string_view>

namespace {

// The names are ASCII, so a name given as bytes (UTF-8 or Latin-1) compares
// byte for byte, without the general comparison's decoding: reading a
// design asks for the kind of every element it holds.
template <typename ByteView> bool SameName(ByteView name, std::string_view element) {
    return std::string_view(name.data(), static_cast<std::size_t>(name.size())) == element;
}

bool SameName(QStringView name, std::string_view element) {
    return name == QLatin1StringView(element.data(), static_cast<qsizetype>(element.size()));
}

} // namespace

const ObjectKindFacts* FindObjectKind(QAnyStringView element) {
    return element.visit([](auto name) -> const ObjectKindFacts* {
        for (const ObjectKindFacts& kind : kObjectKinds) {
            if (SameName(name, kind.element)) {
                return &kind;
            }
        }
        return nullptr;
    });
}
