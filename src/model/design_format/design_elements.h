#pragma once

#include <QString>

// Element names of the design file.
inline constexpr char kRootElement[] = "CorvessaSheets";
inline constexpr char kCardElement[] = "Corvessa";
inline constexpr char kThumbnailElement[] = "CorvessaThumb";

// Object elements that a card element may hold.
bool IsCardObjectElement(const QString& name);
// Object elements that a group element may hold.
bool IsGroupMemberElement(const QString& name);
