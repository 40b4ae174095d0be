#pragma once

#include <stdexcept>
#include <string>

// An error while writing XML; the catcher shows the message.
class CXMLException : public std::runtime_error {
public:
    explicit CXMLException(const std::string& message) : std::runtime_error(message) {}
};
