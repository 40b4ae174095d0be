// The print-ready PDF of a design with what differs between any two writes
// blanked, for tests that compare two files byte for byte.
#pragma once

#include "model/document/multi_card_document.h"
#include "render/pdf/print_pdf.h"

#include <QByteArray>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

// The print-ready PDF of every card, with its dates and document identifiers
// blanked (they differ between any two writes) and the offsets kept.
inline QByteArray PdfWithoutDatesAndIds(const COrvikMultiDoc& design,
                                        const PdfPrintOptions& options) {
    std::vector<const COrvikDoc*> cards;
    for (const auto& card : design.Cards()) {
        cards.push_back(card.get());
    }
    PdfWriteReport report;
    QByteArray pdf = MakePrintPdf(cards, options, {}, report);
    EXPECT_GT(report.pages, 0) << report.problem.toStdString();
    static const QRegularExpression stamped(
        QStringLiteral(R"(/(?:CreationDate|ModDate)\s*\(([^)]*)\)|/ID\s*\[([^\]]*)\])"
                       R"(|<xmp:\w+Date>([^<]*)<|>uuid:([^<]*)<)"));
    const QString text = QString::fromLatin1(pdf);
    for (auto matches = stamped.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        for (const int group : {1, 2, 3, 4}) {
            if (match.capturedStart(group) >= 0) {
                pdf.replace(match.capturedStart(group), match.capturedLength(group),
                            QByteArray(match.capturedLength(group), 'x'));
            }
        }
    }
    return pdf;
}
