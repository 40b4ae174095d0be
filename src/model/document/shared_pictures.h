// Pictures shared by their content. Every card of a batch reads its
// template's pictures anew; shared here, the cards draw from one picture,
// decoded once, which lives as long as the last card that shows it.
#pragma once

#include "model/document/image.h"

#include <memory>

// The picture already shown somewhere with the same type and the same bytes
// as `picture`; else `picture` itself, offered to whoever reads those bytes
// next. Null for null. The pool holds no picture alive.
std::shared_ptr<const CImage> SharedPicture(std::unique_ptr<CImage> picture);
