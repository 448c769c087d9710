#pragma once
// The --trace file: JSON Lines, one happening per line, its keys in the order they were added
// (the frame first).
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/trace.hpp"

namespace app {

class TraceFile final : public engine::TraceSink {
public:
    TraceFile() = default;
    ~TraceFile() override;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    // Creates (or empties) the file. False with the reason in `error` when it cannot be written.
    bool open(const std::filesystem::path& file, std::string& error);
    void write(const nlohmann::ordered_json& event) override;
    // Flushes and closes; false when anything could not be written.
    bool close(std::string& error);

    long lines() const { return lines_; }

private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    bool failed_ = false;
    long lines_ = 0;
};

} // namespace app
