// The exceptions of the form library: an error with a message that the
// application object shows in its exception box. Portable.
#pragma once

#include <exception>
#include <string>

namespace forms {

class Exception : public std::exception {
public:
    explicit Exception(std::u16string message) : message_(std::move(message)) {}
    const std::u16string& Message() const { return message_; }
    const char* what() const noexcept override { return "forms::Exception"; }

private:
    std::u16string message_;
};

// A text that is not a number where one was expected.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace forms
