// What one design read from a file may hold: objects, the length of one
// object's text and the pixels of its pictures decoded, by the budgets of the
// settings store. A design past one is refused as a whole, so that a small
// file cannot make reading, drawing or writing it take minutes and
// gigabytes.
#pragma once

#include "base/streams/file_problem.h"

#include <QByteArray>
#include <QHash>

#include <cstdint>
#include <memory>

class CImage;
class COrvikMultiDoc;
class ListOfMetaFiles;
class ParsedXml;

// Whether a design is read within the budgets, or without them: a design
// passes them only when its user chose to open it anyway (it may be their
// own large work).
enum class Budgets { Kept, Lifted };

// Whether problem is a budget passed.
bool IsPastBudget(const FileProblem& problem);

class DesignBudget {
public:
    // The budgets of the settings store, or none when lifted.
    explicit DesignBudget(Budgets budgets = Budgets::Kept);

    // Counts the object elements of the parsed document, at any depth, and
    // measures their own attribute values and character data, before any
    // object is made; the problem when the document is past a budget.
    FileProblem CheckObjectsAndTexts(const ParsedXml& parsed) const;

    // Adds the pictures of a card just read. A picture with the bytes and
    // type of one counted before takes its image and counts once, so that
    // cards made from one template decode their logo once. The problem when
    // the pictures counted so far are past the budget.
    FileProblem AddPictures(ListOfMetaFiles& pictures);

    // The objects of design, in groups too, against the budget: a design
    // built here (a batch) that passes it is read again only when its user
    // agrees.
    FileProblem CheckObjects(const COrvikMultiDoc& design) const;

private:
    std::int64_t mostObjects_;
    std::int64_t mostTextLength_;
    std::int64_t mostPixels_;
    std::int64_t pixels_ = 0;
    // The images counted, by their bytes.
    QHash<QByteArray, std::shared_ptr<const CImage>> counted_;
};
