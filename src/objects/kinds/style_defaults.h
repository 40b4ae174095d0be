#pragma once

#include "model/document/kind_codes.h"

#include <cstdint>

class COrvikDoc;

// The card's current font, line and fill style for a kind code, which new
// objects of the kind take and which editing an object publishes; 0 when the
// card has none recorded for the kind or when there is no card.
std::uint16_t CurrentFontFor(const COrvikDoc* card, ObjectKind kind);
std::uint16_t CurrentLineStyleFor(const COrvikDoc* card, ObjectKind kind);
std::uint16_t CurrentFillStyleFor(const COrvikDoc* card, ObjectKind kind);
void PublishFont(COrvikDoc* card, ObjectKind kind, std::uint16_t font);
void PublishLineStyle(COrvikDoc* card, ObjectKind kind, std::uint16_t lineStyle);
void PublishFillStyle(COrvikDoc* card, ObjectKind kind, std::uint16_t fillStyle);
