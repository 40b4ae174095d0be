#pragma once

#include "base/streams/file_problem.h"
#include "base/streams/xml_value_parse.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class CStream;

enum class XmlBinaryEncoding { Base64, Uuencode, Binary };

// Default cap on how deep the elements of a document nest, counted from the
// root: deeper ones are not read, since every reader above walks nesting
// (groups in groups) by recursion, and so do copying, drawing, writing and
// destroying what was read.
inline constexpr int kDefaultMostElementDepth = 1000;
// The range a cap is taken into: room for groups in groups on a card, and
// no deeper than those recursions are known to take on the main thread's
// stack in a sanitizer build.
inline constexpr int kLeastElementDepthLimit = 16;
inline constexpr int kMostElementDepthLimit = 1000;

// A document parsed once into a tree that readers only walk, so that several
// may read it, one after the other or at the same time.
class ParsedXml {
public:
    explicit ParsedXml(QByteArray content);
    ParsedXml(const ParsedXml&) = delete;
    ParsedXml& operator=(const ParsedXml&) = delete;

    const pugi::xml_document& Document() const { return document_; }
    // Whether the content was empty (zero bytes).
    bool Empty() const { return empty_; }
    // Whether the parse reached the end of the root element without an
    // error. A document cut short or damaged keeps what was parsed before
    // the fault, and is not complete.
    bool Complete() const { return complete_; }

    // The verdict of a check that walks the whole tree, named with its
    // limits by `check`: walked on the first call with that name and kept,
    // since a batch reads one template's tree again for every record.
    FileProblem Verdict(const QByteArray& check, const std::function<FileProblem()>& walk) const;

private:
    QByteArray content_; // the tree points into it
    pugi::xml_document document_;
    bool empty_ = true;
    bool complete_ = false;
    mutable std::mutex verdictsMutex_;
    mutable std::map<QByteArray, FileProblem> verdicts_;
};

// Reads a whole stream into a tree and walks it with an element cursor. Bad
// data never throws: a document cut short yields what was parsed, missing
// attributes report false and leave the target alone.
class CXMLReader {
public:
    // Takes the stream's whole content; the cursor stands before the root.
    explicit CXMLReader(CStream& stream);
    // Walks a tree parsed before; the cursor stands before the root.
    explicit CXMLReader(std::shared_ptr<const ParsedXml> parsed);
    virtual ~CXMLReader();
    CXMLReader(const CXMLReader&) = delete;
    CXMLReader& operator=(const CXMLReader&) = delete;

    // Elements deeper than levels below the root are left out as if the
    // document did not hold them: entering their parent finds no children.
    // Levels are taken into the range above.
    void SetDepthLimit(int levels);
    // How many levels below the current element may still be read.
    int LevelsLeft() const;

    void EnterChildren();
    void LeaveChildren();
    // Moves to the next element at this level; false when there is none.
    bool NextElement(QString& name);

    template <typename Value> bool ReadAttribute(const char* name, Value& value) const {
        const pugi::xml_attribute attribute = current_.attribute(name);
        if (!attribute) {
            return false;
        }
        ParseXmlValue(attribute.value(), value);
        return true;
    }
    // The current element's first character data; empty when it has none.
    template <typename Value> void ReadText(Value& value) const {
        ParseXmlValue(CurrentText(), value);
    }
    // Decodes the current element's text. size is the "size" attribute when
    // present, else what the caller set; afterwards it is bytes.size(), which
    // is never more than the text can hold.
    void ReadBinaryData(XmlBinaryEncoding encoding, QByteArray& bytes, std::uint32_t& size) const;
    // The tree walked, for readers that look past the cursor (the comment
    // before the root, whether the parse was complete).
    const ParsedXml& Parsed() const { return *parsed_; }
    // The element under the cursor, for readers that keep an element whole;
    // empty when the cursor stands on none.
    pugi::xml_node CurrentElement() const { return onElement_ ? current_ : pugi::xml_node(); }

private:
    const char* CurrentText() const;

    std::shared_ptr<const ParsedXml> parsed_;
    pugi::xml_node current_;
    std::vector<pugi::xml_node> entered_;
    bool onElement_ = false;
    int depthLimit_ = kDefaultMostElementDepth;
};
