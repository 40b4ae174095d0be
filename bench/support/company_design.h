#pragma once

#include <QString>

class COrvikMultiDoc;

// A company's staff card as the large-design benchmarks build it: 20 texts
// (some numbered after the card), 16 rectangles and ellipses and 8 lines in
// four shared CMYK colours, named "名片 n" after number + 1.
void AddCompanyCard(COrvikMultiDoc& design, int number);

// A business card template: artwork of 12 "_tmpl" rectangles and ellipses
// and 4 "_tmpl" texts, and 8 field texts; written as a design file.
bool WriteBatchTemplate(const QString& path);

// An information file of records rows, UTF-8, whose records fill the
// template's fields, count 0 to 6 boxes and all name the template "gold".
bool WriteBatchList(const QString& path, int records);
