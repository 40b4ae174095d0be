#pragma once

#include "carddata/batch/batch_list.h"
#include "carddata/batch/record_pictures.h"
#include "carddata/batch/record_templates.h"
#include "carddata/info/info_map.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class COrvikDoc;
class COrvikMultiDoc;

// A field of the templates a list's records use, and what fills it.
struct MergeField {
    QString name;
    bool picture = false; // a picture object, else a text
    bool filled = false;  // a column of the list is named like it
};

// A record that makes no card, or a card that will lack something.
struct MergeProblem {
    int line = 0;
    QString text;
};

// What a batch from a list would do, worked out without adding a card: the
// list's columns beside the fields of the templates its records use, the
// records, and the problems the batch would meet (records without a
// template, templates that cannot be read, empty names, pictures that
// cannot be read). Each record's card can be built on its own to be shown.
class MergePreview {
public:
    // Reads the list at path (its sheet called sheet, or the first) and the
    // templates its records name, which are looked up in templateFolder as
    // the batch looks them up. Raises CFileException and BatchError as
    // BatchFromList does.
    MergePreview(COrvikMultiDoc& design, const QString& path, const QString& templateFolder,
                 const QString& sheet = {});
    ~MergePreview();
    MergePreview(const MergePreview&) = delete;
    MergePreview& operator=(const MergePreview&) = delete;

    // Reads the list's sheet called sheet (or its first) in place of the
    // one read. Raises as the constructor does, and then Read() is false.
    void ReadSheet(const QString& sheet);
    // The names of the list's sheets; none for a CSV file.
    const QStringList& Sheets() const { return sheets; }
    // The name of the sheet read; empty for a CSV file.
    const QString& Sheet() const { return currentSheet; }
    const QString& Path() const { return path; }

    // False when the list lacked its key or prefix row, or reading it failed.
    bool Read() const { return read; }
    const QStringList& Columns() const { return columns; }
    // The fields of the templates, in the order they are first met.
    const std::vector<MergeField>& Fields() const { return fields; }
    // The columns that fill no field and have no meaning of their own.
    QStringList UnusedColumns() const;
    int RecordCount() const { return static_cast<int>(records.size()); }
    // The records that make no card (no template).
    int SkippedCount() const { return skipped; }
    // The records that make an empty card (their template cannot be read).
    int EmptyCardCount() const { return emptyCards; }
    const std::vector<MergeProblem>& Problems() const { return problems; }

    // The record's "姓名" and its line (or sheet row).
    QString RecordName(int index) const;
    int RecordLine(int index) const;
    // The first record from index on (wrapping round) whose name contains
    // text; -1 when none does.
    int FindRecord(const QString& text, int from) const;
    // The card the batch would make of the record, not added to the design;
    // null when the record makes no card.
    std::unique_ptr<COrvikDoc> BuildCard(int index);

private:
    struct Record {
        int line = 0;
        InfoMap values;
    };

    void Clear();
    // Reads the list's sheet called sheet (or its first) into the cleared
    // preview.
    void ReadList(const QString& sheet);
    // Adds the fields among objects; inGroup when they are a group's members.
    void AddFields(const COrvikDoc::ObjectList& objects, bool inGroup);

    COrvikMultiDoc& design;
    QString path;
    QString templateFolder;
    std::int64_t byteCap;
    QStringList sheets;
    QString currentSheet;
    bool read = false;
    QStringList columns;
    std::vector<MergeField> fields;
    std::vector<Record> records;
    int skipped = 0;
    int emptyCards = 0;
    std::vector<MergeProblem> problems;
    std::unique_ptr<RecordTemplates> templates;
    std::unique_ptr<RecordPictures> pictures;
};
