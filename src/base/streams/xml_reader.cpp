/*
 * Parses a stream's whole content once and walks it with a cursor: EnterChildren steps into the
 * current element, NextElement visits its child elements in order, LeaveChildren returns to the
 * parent. A stack of entered nodes holds the path, and its length bounds the depth. The parsed
 * document can be shared between readers, and Verdict caches the result of each named check.
 */
#include "base/streams/xml_reader.h"

#include "base/streams/binary_decoding.h"
#include "base/streams/stream.h"

#include <algorithm>
#include <utility>

namespace {

// Comments and processing instructions are not kept; character data in
// mixed content is not an element and is stepped over.
pugi::xml_node ElementFrom(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) {
        node = node.next_sibling();
    }
    return node;
}

} // namespace

// Parsing happens inside content_'s own buffer, so the document is valid only while this object
// keeps content_.
ParsedXml::ParsedXml(QByteArray content) : content_(std::move(content)) {
    empty_ = content_.isEmpty();
    if (!empty_) {
        // A damaged document keeps what was parsed; the status tells whether
        // that is all of it. Comments are kept: the one before the root
        // names the version that wrote the file.
        const pugi::xml_parse_result result = document_.load_buffer_inplace(
            content_.data(), static_cast<std::size_t>(content_.size()),
            pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute |
                pugi::parse_comments,
            pugi::encoding_auto);
        complete_ = static_cast<bool>(result);
    }
}

FileProblem ParsedXml::Verdict(const QByteArray& check,
                               const std::function<FileProblem()>& walk) const {
    const std::lock_guard<std::mutex> lock(verdictsMutex_);
    const auto known = verdicts_.find(check);
    if (known != verdicts_.end()) {
        return known->second;
    }
    // walk runs under the lock, so it must not call Verdict on the same document; if it throws,
    // nothing is cached.
    return verdicts_.emplace(check, walk()).first->second;
}

CXMLReader::CXMLReader(CStream& stream)
    : CXMLReader(std::make_shared<const ParsedXml>(stream.ReadAll())) {}

CXMLReader::CXMLReader(std::shared_ptr<const ParsedXml> parsed) : parsed_(std::move(parsed)) {
    current_ = parsed_->Document();
    // The document is the stack's first entry and the cursor sits before the root, so the first
    // NextElement yields the root.
    EnterChildren();
}

CXMLReader::~CXMLReader() = default;

void CXMLReader::SetDepthLimit(int levels) {
    depthLimit_ = std::clamp(levels, kLeastElementDepthLimit, kMostElementDepthLimit);
}

int CXMLReader::LevelsLeft() const {
    // The document itself is the first level entered; its root is depth 1.
    const int depth = static_cast<int>(entered_.size()) - (onElement_ ? 0 : 1);
    return std::max(0, depthLimit_ - depth);
}

void CXMLReader::EnterChildren() {
    // A level too deep is still pushed so that LeaveChildren stays paired, but with no current
    // node its children read as none.
    const bool tooDeep = static_cast<int>(entered_.size()) >= depthLimit_;
    entered_.push_back(current_);
    current_ = tooDeep ? pugi::xml_node() : ElementFrom(current_.first_child());
    onElement_ = false;
}

void CXMLReader::LeaveChildren() {
    if (entered_.empty()) {
        return;
    }
    current_ = entered_.back();
    entered_.pop_back();
    // Back on the parent as current element, so the next NextElement moves to its following
    // sibling.
    onElement_ = true;
}

bool CXMLReader::NextElement(QString& name) {
    // The first call after EnterChildren returns the first child without advancing; later calls
    // step to the next sibling element.
    if (onElement_) {
        const pugi::xml_node next = ElementFrom(current_.next_sibling());
        if (!next) {
            return false;
        }
        current_ = next;
    } else {
        if (!current_) {
            return false;
        }
        onElement_ = true;
    }
    name = QString::fromUtf8(current_.name());
    return true;
}

void CXMLReader::ReadBinaryData(XmlBinaryEncoding encoding, QByteArray& bytes,
                                std::uint32_t& size) const {
    ReadAttribute("size", size);
    const std::string_view text = CurrentText();
    switch (encoding) {
    case XmlBinaryEncoding::Base64:
        bytes = DecodeBase64Text(text, size);
        break;
    case XmlBinaryEncoding::Uuencode:
        bytes = DecodeUuencodeText(text, size);
        break;
    case XmlBinaryEncoding::Binary:
        bytes = DecodeBinaryText(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), size);
        break;
    }
    // The size attribute bounded the decoding; afterwards size holds the count actually decoded.
    size = static_cast<std::uint32_t>(bytes.size());
}

const char* CXMLReader::CurrentText() const {
    for (pugi::xml_node child = current_.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            return child.value();
        }
    }
    return "";
}
