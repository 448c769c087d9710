#pragma once
// The INI store: the settings file goes through it. Open reads and parses the file once; the
// reads and writes work on the parsed copy, which may be kept for as long as the file is the
// caller's alone; close writes it back atomically when a value has changed since the last close.
//
// Layout of the file: "[section]" lines, then "key=value" lines. Names are matched exactly
// (case-sensitive); whitespace around names and values in the file is ignored. A line ends at
// "\n", "\r\n" or a lone "\r" alike; the store writes "\n". Lines starting with ';' or '#' are
// comments, and so is what follows a value or a header after a ';' or '#' (below): both are
// written back where they were. Keys that come before any section header belong to the unnamed
// section "", which is always written first, without a header.
//
// Values hold any bytes 0-255. The store writes every value quoted, key="...", and inside the
// quotes writes as \xHH (two hex digits) every byte below 0x20 or from 0x7F up, and every '"',
// '\', ';', '#', '=', '[', ']' (line breaks are below 0x20). Reading a quoted value undoes \xHH
// and, for hand edits, \\ \" \n \t \r; other bytes inside the quotes are kept as they are. An
// unquoted value is its trimmed text up to the end of the line, where a ';' or '#' at its start or
// after whitespace starts a comment. A comment after a value (or after a closing quote) is kept
// with its key and written after the quoted value, whatever value the key is given later:
// `x=1 ; tail` is rewritten `x="1" ; tail`.
//
// Section names and keys are printable ASCII. Sections and keys keep the order they were first
// seen in; new ones are appended; a repeated section is merged into the first one, and a repeated
// key keeps its first place with the last value (when the earlier value differs, it is dropped:
// the read is damaged). Writing back a file the store wrote itself gives the same bytes. Writing
// a key the value it already holds changes nothing: no write follows.
//
// Damaged files never lose a section and never fail the read:
// - a UTF-8 byte-order mark at the start of the file is skipped;
// - a header is the text between the line's first '[' and its first ']', trimmed; whatever
//   follows on the line is ignored ("[Level2]x" and "[C]]" name Level2 and C);
// - any line the store cannot place (no '=', a name that is not printable ASCII, a quoted value
//   without its closing quote, a header without ']' or with an empty or unprintable name) is
//   kept as it was, byte for byte, and written back in its place by every rewrite; the lines
//   after a header that cannot be placed are kept the same way up to the next good header, since
//   their section cannot be named (they are written after the keys of the section before them,
//   so that keys added there later stay readable). Comment lines are kept in the same way.
// A read that skipped, repaired or dropped anything (the mark, text after a header or after a
// closing quote, '\r' line ends, a line it could not place, an earlier value of a repeated key)
// is damaged(). When such a file is rewritten and the rewrite would not give the same bytes, the
// file as read is first kept beside it as one backup, "<file>.damaged" (replacing an older file
// of that name); a file already in the store's own form gets no backup, since its unplaced lines
// are carried as they are. When the backup cannot be made under that name (a folder of that name,
// say), the next free one of "<file>.damaged.1" … "<file>.damaged.9" is taken; when none can be
// made, the file is written all the same (a backup never stops a save) and backupError() says
// what failed.
//
// Writing: the text goes to a temporary file "<file>.tmp<pid>" in the same folder (a file left
// there under that name is removed first, and the new one is made with O_EXCL), is flushed and
// synced, and renamed over the file (the folder is synced after). Temporary files of that
// pattern (and of the backups', "<file>.damaged.tmp<pid>", "<file>.damaged.N.tmp<pid>") left by a
// process that no longer runs are removed before each write; no other file is ever touched. A settings file
// reached through symbolic links is written at the end of the links: the temporary file goes beside the
// link's target and is renamed onto it, so the link keeps pointing at the up-to-date file. A link owned by
// another user than the one running is followed only when that user also owns what it points at; otherwise
// the file is not read (readFailed(), readError() says why) and never written.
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
    // Links followed at most from the settings file to the file itself.
    static constexpr int kMaxLinks = 40;

    // The steps of the write in close(), for tests that make one of them fail. Backup is the
    // keeping of a damaged file as read, before the rest.
    enum class WriteStep { Backup, OpenTemp, Write, Sync, Rename };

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
    // (no permission, I/O error, not a regular file, bigger than kMaxFileBytes, a link that is
    // not followed) is an empty store with readFailed() true and the reason in readError().
    static IniStore open(const std::filesystem::path& file);
    // Parses text without a file behind it; close() then has nowhere to write and fails.
    static IniStore parse(std::string_view text);

    bool readFailed() const { return readFailed_; }
    const std::string& readError() const { return readError_; }
    // The read skipped or repaired something (see the top of this file).
    bool damaged() const { return damaged_; }
    // The read was damaged and its rewrite would not give the same bytes: the next close() keeps
    // the file as read in "<file>.damaged" first.
    bool needsBackup() const;
    // Where the last close() kept the damaged file as read; empty when it kept none.
    const std::filesystem::path& backupWritten() const { return backupWritten_; }
    // Why the last close() could keep no backup of a damaged file (it wrote the file all the
    // same); empty when it needed none or kept one.
    const std::string& backupError() const { return backupError_; }
    // Why the last close() failed, naming the file it could not write; empty after a success.
    const std::string& writeError() const { return writeError_; }
    // Something was written since the last successful close().
    bool dirty() const { return dirty_; }
    // The file written: the settings file, or the end of its links.
    const std::filesystem::path& target() const { return target_; }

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

    // Writes the file back when a value changed since open or the last successful close: to a
    // temporary file in the same folder, flushed and synced, then renamed over the old one (and
    // the folder synced). Returns false when the write was needed and failed; the old file is
    // then left as it was and the store stays dirty, so a later close tries again. A text bigger
    // than kMaxFileBytes is not written, since it could not be read back. A store whose read
    // failed never writes, since it would replace data it could not read. A damaged file is kept
    // as a backup first (see the top). Returns true when there was nothing to write. The store
    // stays usable after close: later writes are written by the next close.
    bool close();

    // The file's text as close() writes it.
    std::string toText() const;

    // Called after a successful close() once for each key whose value changed since open (or the
    // last successful close), in the order first written, with the value the file now holds.
    void setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }
    // Makes the next close() fail at the given step (tests only).
    void failAtStep(std::optional<WriteStep> step) { failAt_ = step; }

    // A line kept as it was read (without its line break), written back before the key numbered
    // `before` of its section; kAfterKeys puts it after every key, however many are added.
    struct RawLine {
        static constexpr std::size_t kAfterKeys = static_cast<std::size_t>(-1);
        std::size_t before = kAfterKeys;
        std::string text;
        bool operator==(const RawLine&) const = default;
    };
    // The sections in file order, with their keys and values in file order.
    struct Section {
        std::string name;
        std::string comment; // after the header, with the whitespace before it: " ; notes"
        std::vector<std::pair<std::string, std::string>> keys;
        std::vector<std::string> comments; // one per key, after its value; mostly empty
        IniIndex keyIndex;
        std::vector<RawLine> raw; // in file order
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
    bool keepBackup();

    std::filesystem::path file_;
    std::filesystem::path target_;
    bool hasFile_ = false;
    bool readFailed_ = false;
    std::string readError_;
    bool damaged_ = false;
    std::string asRead_;                      // the file's bytes, kept only when the read was damaged
    mutable std::optional<bool> needsBackup_; // worked out once: a large file parses slowly
    std::filesystem::path backupWritten_;
    std::string backupError_;
    std::string writeError_;
    bool dirty_ = false;
    std::optional<unsigned> fileMode_; // permissions of the file as read, kept on rewrite
    std::vector<Section> sections_;
    IniIndex sectionIndex_;
    std::vector<std::pair<std::string, std::string>> written_;
    WriteObserver observer_;
    std::optional<WriteStep> failAt_;
};

} // namespace engine
