#pragma once
// The INI store: the settings file goes through it. One store is one access to a file: open reads
// and parses it, the reads and writes work on the parsed copy, close writes it back atomically.
//
// Layout of the file: "[section]" lines, then "key=value" lines. Names are matched exactly
// (case-sensitive); whitespace around names and values in the file is ignored. Lines starting
// with ';' or '#' are comments. Keys that come before any section header belong to the unnamed
// section "", which is always written first, without a header.
//
// Values hold any bytes 0-255. The store writes every value quoted, key="...", and inside the
// quotes writes as \xHH (two hex digits) every byte below 0x20 or from 0x7F up, and every '"',
// '\', ';', '#', '=', '[', ']' (line breaks are below 0x20). Reading a quoted value undoes \xHH
// and, for hand edits, \\ \" \n \t \r; other bytes inside the quotes are kept as they are. An
// unquoted value is its trimmed text up to the end of the line, where a ';' or '#' at its start or
// after whitespace starts a comment.
//
// Section names and keys are printable ASCII. Damaged files never fail the read: lines that do not
// parse are skipped (and dropped when the file is written back), keys after a header that does not
// parse are skipped up to the next good header, a repeated section is merged into the first one,
// and a repeated key keeps its first place with the last value. Sections and keys keep the order they were
// first seen in; new ones are appended. Writing back a file the store wrote itself gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Hash for maps keyed by std::string that are looked up with std::string_view.
struct IniNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using IniIndex = std::unordered_map<std::string, std::size_t, IniNameHash, std::equal_to<>>;

class IniStore {
public:
    // A file bigger than this is not read (and so never replaced).
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    // The steps of the write in close(), for tests that make one of them fail.
    enum class WriteStep { OpenTemp, Write, Sync, Rename };

    using WriteObserver =
        std::function<void(std::string_view section, std::string_view key, std::string_view value)>;

    IniStore() = default;
    IniStore(IniStore&&) noexcept = default;
    IniStore& operator=(IniStore&&) noexcept = default;
    IniStore(const IniStore&) = default;
    IniStore& operator=(const IniStore&) = default;
    // Leaving a store without close() drops its writes: only close() touches the file.
    ~IniStore() = default;

    // Reads and parses the file. A missing file is an empty store. A file that cannot be read
    // (no permission, I/O error, not a regular file, bigger than kMaxFileBytes) is an empty store
    // with readFailed() true.
    static IniStore open(const std::filesystem::path& file);
    // Parses text without a file behind it; close() then has nowhere to write and fails.
    static IniStore parse(std::string_view text);

    bool readFailed() const { return readFailed_; }
    bool sectionExists(std::string_view section) const;
    std::optional<std::string> find(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key, std::string_view def) const;
    // The value as a decimal number; def when the key is missing or its value is not a number.
    double readReal(std::string_view section, std::string_view key, double def) const;

    // Sets a value, creating the section and key when missing. Returns false (and stores nothing)
    // for a name the file cannot hold: anything but printable ASCII, whitespace around it, a ']'
    // in a section name, and a key that is empty, holds '=' or starts with '[', ';' or '#'.
    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    // Stores the shortest decimal text that reads back as the same number (3, not 3.000000).
    bool writeReal(std::string_view section, std::string_view key, double value);

    // Writes the file back when anything was written since open: to a temporary file in the same
    // folder, flushed and synced, then renamed over the old one (and the folder synced). Returns
    // false when the write was needed and failed; the old file is then left as it was. A text
    // bigger than kMaxFileBytes is not written, since it could not be read back. A store
    // whose read failed never writes, since it would replace data it could not read. Returns true
    // when there was nothing to write.
    bool close();

    // The file's text as close() writes it.
    std::string toText() const;

    // Called after a successful close() once for each key written since open, in the order first
    // written, with the value the file now holds.
    void setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }
    // Makes the next close() fail at the given step (tests only).
    void failAtStep(std::optional<WriteStep> step) { failAt_ = step; }

    // The sections in file order, with their keys and values in file order.
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
        IniIndex keyIndex;
    };
    const std::vector<Section>& sections() const { return sections_; }

    // The decimal text writeReal stores for a number.
    static std::string formatReal(double value);
    // A decimal number from text (surrounding whitespace allowed, nothing else); empty otherwise.
    static std::optional<double> parseReal(std::string_view text);

private:
    void parseText(std::string_view text);
    Section& sectionFor(std::string_view name);
    void set(Section& section, std::string_view key, std::string_view value);
    const std::string* lookup(std::string_view section, std::string_view key) const;
    bool writeFile(const std::string& text);

    std::filesystem::path file_;
    bool hasFile_ = false;
    bool readFailed_ = false;
    bool dirty_ = false;
    std::optional<unsigned> fileMode_; // permissions of the file as read, kept on rewrite
    std::vector<Section> sections_;
    IniIndex sectionIndex_;
    std::vector<std::pair<std::string, std::string>> written_;
    WriteObserver observer_;
    std::optional<WriteStep> failAt_;
};

} // namespace engine
