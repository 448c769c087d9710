#include "app/trace_file.hpp"

namespace app {

TraceFile::~TraceFile() {
    if (file_) std::fclose(file_);
}

bool TraceFile::open(const std::filesystem::path& file, std::string& error) {
    if (file_) std::fclose(file_);
    path_ = file;
    failed_ = false;
    lines_ = 0;
    file_ = std::fopen(file.c_str(), "wb");
    if (!file_) {
        error = "cannot write the trace file " + file.string();
        return false;
    }
    return true;
}

void TraceFile::write(const nlohmann::ordered_json& event) {
    if (!file_) return;
    // Names and texts come from the game and are normally UTF-8; a stray byte is replaced rather
    // than losing the line.
    std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) failed_ = true;
    ++lines_;
}

bool TraceFile::close(std::string& error) {
    if (!file_) return true;
    const bool ok = std::fclose(file_) == 0 && !failed_;
    file_ = nullptr;
    if (!ok) error = "could not write the whole trace file " + path_.string();
    return ok;
}

} // namespace app
