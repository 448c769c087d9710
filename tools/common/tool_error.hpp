#pragma once
// The one error type of the build tools: a message that already says where (file:line) and what.
#include <stdexcept>
#include <string>

namespace tools {

class ToolError : public std::runtime_error {
public:
    explicit ToolError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace tools
