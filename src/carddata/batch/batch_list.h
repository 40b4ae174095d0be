#pragma once

#include "carddata/batch/record_pictures.h"
#include "model/document/card_document.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class COrvikMultiDoc;
class InfoMap;

// The columns of an information file with a meaning of their own in a batch.
inline const QString kTemplateColumn = QStringLiteral("模板");
inline const QString kBoxCountColumn = QStringLiteral("盒数");
inline const QString kNameColumn = QStringLiteral("姓名");

// "信息文件有错误!": an information file without its key and prefix rows.
inline const QString kBadInfoFileMessage = QStringLiteral("信息文件有错误!");

struct BatchOptions {
    // Where template names without a path are looked up; ends in '/'.
    QString templateFolder;
    // Told before each record how many of how many are done; answering false
    // stops the batch there. Absent: the batch runs to its end.
    std::function<bool(int done, int total)> progress;
};

// A record that added an empty card because its template could not be read.
struct UnbuiltRecord {
    int line = 0; // 1-based line of the information file
    QString templatePath;
    QString reason;
};

struct BatchReport {
    // False when the file lacked its key or prefix row; nothing changed.
    bool ran = false;
    bool cancelled = false;
    int cardsAdded = 0;
    std::vector<UnbuiltRecord> unbuilt;
    // Pictures named by records that were missing or no pictures.
    std::vector<PictureProblem> pictureProblems;
    // Why a batch that ran to its end added no card; empty when it added one.
    QString whyNoCard;
};

// The most records one batch builds: every record becomes a card kept in
// the design, so a list of millions of short lines would otherwise take
// minutes and gigabytes before anything is shown.
inline constexpr int kMostBatchRecords = 10000;

// Adds one card per record of the information file or spreadsheet list at
// path (ListFile) to design, each built from its template and filled with
// the record, its pictures from the columns named like them
// (RecordPictures), named after "姓名"
// and given the box count of "盒数"; then orders all cards by box count and
// template path and rebuilds the card tabs. A record's template is the one
// its column "模板" names; without one, the template the design's
// TemplatePath names (one applied from the template bar, or given to the
// command line), else the design's active card as it is. Records without any
// template are skipped. A record whose template cannot be read adds an empty
// card and is listed in the report, as are the pictures that could not be
// put on their cards. Stopped through the progress callback,
// the cards built so far stay and are ordered as after a whole batch.
// The file is read twice, line by line, and only the cards built are kept.
// Raises CFileException when the file cannot be read, and BatchError when it
// breaks a limit of ListFile, holds more than kMostBatchRecords records or
// its templates together unpack to more than a design file may; the design
// is then unchanged.
// sheet names the sheet of a spreadsheet list to read; empty: its first.
BatchReport BatchFromList(COrvikMultiDoc& design, const QString& path,
                          const BatchOptions& options, const QString& sheet = {});

// Builds the card of one record from the objects of its template, as the
// batch does: the template applied with the record's texts, the box count
// of "盒数", the name of "姓名", the template path, then the pictures named
// by the record (problems appended to pictureProblems). False, with the
// card left empty, when there are no objects.
bool FillRecordCard(COrvikDoc& card, const InfoMap& record, COrvikDoc::ObjectList objects,
                    const QString& templatePath, int line, RecordPictures& pictures,
                    std::vector<PictureProblem>& pictureProblems);

// The file of a template name: a path that is absolute (or written with
// '\') is taken as it is; any other name is looked up in listFolder first,
// and when no file is there, in templateFolder. ".dst" is appended to a name
// that does not hold it.
QString ResolveTemplateName(const QString& name, const QString& listFolder,
                            const QString& templateFolder);

// A box count as the ordering reads it: leading white space, an optional
// sign and decimal digits as an unsigned 32-bit number (the largest one when
// it overflows, negated with a '-'), taken as signed; no digits read as 0.
std::int32_t BoxCountNumber(const QString& boxCount);

// The orders the cards of design take after a batch: by box count, then by
// template path in 16-bit code units.
void SortCardsByBoxCount(COrvikMultiDoc& design);

// What the user is told about the records that added empty cards: one line
// per record with its line number and template.
QString UnbuiltRecordsText(const std::vector<UnbuiltRecord>& unbuilt);
