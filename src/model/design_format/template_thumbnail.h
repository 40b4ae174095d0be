// The picture of its first card that a template carries for the template
// bar. The picture needs the drawing context and the PNG writer, which lie
// above the design format: its painter is installed from above
// (ProcessHooks::thumbnailPainter).
#pragma once

class COrvikMultiDoc;
class CXMLWriter;

// A design gets a thumbnail when its path ends in ".dst" (in any case),
// template edit mode is on and it has a card.
bool ThumbnailDue(const COrvikMultiDoc& design);

// When due: names the first card's unnamed objects "_tmpl", then writes the
// "CorvessaThumb" element with the card's name, id "0", type "PNG" and the
// picture, which is left out when there is no picture.
void WriteThumbnail(COrvikMultiDoc& design, CXMLWriter& writer);
