// Parsing, lookups, writes and the text form of the INI store. The file side (open, close) is in
// ini_store_file.cpp.
#include "engine/ini_store.hpp"

#include <algorithm>

#include "engine/real_text.hpp"

namespace engine {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && isSpace(s[a]))
        ++a;
    while (b > a && isSpace(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

bool hasOuterSpace(std::string_view s) {
    return !s.empty() && (isSpace(s.front()) || isSpace(s.back()));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes written as \xHH inside a quoted value.
bool needsEscape(unsigned char c) {
    return c < 0x20 || c >= 0x7F ||
           std::string_view("\"\\;#=[]").find(static_cast<char>(c)) != std::string_view::npos;
}

void appendQuoted(std::string& out, std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '"';
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (needsEscape(c)) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    out += '"';
}

// The value of a "key=value" line from the text after '='. Empty when a quoted value has no
// closing quote (a damaged or cut-off line). `trailing` tells that text other than a comment
// followed the closing quote (it is dropped). `comment` gets the comment after the value, with
// the whitespace before it, to be written back after the value.
std::optional<std::string> parseValue(std::string_view raw, bool& trailing, std::string& comment) {
    trailing = false;
    comment.clear();
    const std::string_view v = trim(raw);
    if (v.empty() || v.front() != '"') {
        // Unquoted: a ';' or '#' after whitespace starts a comment. Right after the '=' it is
        // data: hand-written stored values begin with their marker ("#12$" for a best score).
        const bool spaceBefore = !raw.empty() && isSpace(raw.front());
        std::size_t end = v.size();
        for (std::size_t i = 0; i < v.size(); ++i) {
            if ((v[i] == ';' || v[i] == '#') && (i == 0 ? spaceBefore : isSpace(v[i - 1]))) {
                end = i;
                break;
            }
        }
        const std::string_view value = trim(v.substr(0, end));
        const std::size_t lead = static_cast<std::size_t>(v.data() - raw.data());
        if (end < v.size()) comment = raw.substr(value.empty() ? 0 : lead + value.size());
        return std::string(value);
    }
    std::string out;
    std::size_t i = 1;
    while (i < v.size()) {
        const char c = v[i];
        if (c == '"') {
            const std::string_view rest = trim(v.substr(i + 1));
            trailing = !rest.empty() && rest.front() != ';' && rest.front() != '#';
            if (!rest.empty() && !trailing) comment = v.substr(i + 1);
            return out;
        }
        if (c != '\\' || i + 1 >= v.size()) {
            out += c;
            ++i;
            continue;
        }
        const char e = v[i + 1];
        // Escapes for hand edits: \\ \" \n \t \r.
        constexpr std::string_view kNamed = "\\\"ntr";
        constexpr std::string_view kPlain = "\\\"\n\t\r";
        const std::size_t named = kNamed.find(e);
        if (named != std::string_view::npos) {
            out += kPlain[named];
            i += 2;
        } else if (e == 'x' && i + 3 < v.size() && hexDigit(v[i + 2]) >= 0 && hexDigit(v[i + 3]) >= 0) {
            out += static_cast<char>(hexDigit(v[i + 2]) * 16 + hexDigit(v[i + 3]));
            i += 4;
        } else {
            out += '\\'; // an escape we do not know is kept as typed
            ++i;
        }
    }
    return std::nullopt;
}

// Names are printable ASCII: a line of binary junk that happens to hold a '=' is not taken for a
// key, and the file stays plain text.
bool printable(std::string_view name) {
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

bool validSectionName(std::string_view name) {
    return printable(name) && name.find(']') == std::string_view::npos && !hasOuterSpace(name);
}

bool validKey(std::string_view key) {
    if (key.empty() || hasOuterSpace(key) || !printable(key)) return false;
    if (key.front() == '[' || key.front() == ';' || key.front() == '#') return false;
    return key.find('=') == std::string_view::npos;
}

} // namespace

IniStore IniStore::parse(std::string_view text) {
    IniStore store;
    store.parseText(text);
    return store;
}

void IniStore::parseText(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
        damaged_ = true;
    }
    // Lines go to the unnamed section until the first header. After a header that cannot be
    // placed, every line up to the next good header is kept as it was, after the keys of the
    // section before it: the lines belong to a section we cannot name, and must not become keys of
    // the one before it.
    std::optional<std::size_t> current;
    bool unplaced = false;
    const auto here = [&]() -> Section& {
        if (!current) {
            sectionFor("");
            current = sectionIndex_.find(std::string_view())->second;
        }
        return sections_[*current];
    };
    const auto keep = [&](std::string_view line, bool afterKeys) {
        Section& s = here();
        s.raw.push_back(RawLine{afterKeys ? RawLine::kAfterKeys : s.keys.size(), std::string(line)});
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A line ends at "\n", "\r\n" or a lone "\r" (files from other systems); the rewrite ends
        // every line with '\n' alone.
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        if (end < text.size() && text[end] == '\r') {
            damaged_ = true;
            if (pos < text.size() && text[pos] == '\n') ++pos;
        }
        const std::string_view line = trim(raw);
        if (line.empty()) continue;
        if (line.front() == ';' || line.front() == '#') {
            keep(raw, unplaced);
            continue;
        }
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            const std::string_view name =
                close == std::string_view::npos ? std::string_view() : trim(line.substr(1, close - 1));
            if (name.empty() || !validSectionName(name)) {
                damaged_ = true;
                keep(raw, true);
                unplaced = true;
                continue;
            }
            const std::string_view rest = trim(line.substr(close + 1));
            const bool comment = !rest.empty() && (rest.front() == ';' || rest.front() == '#');
            if (!rest.empty() && !comment) damaged_ = true;
            const bool repeated = sectionExists(name);
            Section& s = sectionFor(name);
            // A comment after the header is written back after it; a repeated header's own
            // comment has no line to go on.
            const std::string_view kept = comment ? line.substr(close + 1) : std::string_view();
            if (!repeated)
                s.comment = kept;
            else if (!kept.empty() && kept != s.comment)
                damaged_ = true;
            current = sectionIndex_.find(name)->second;
            unplaced = false;
            continue;
        }
        if (unplaced) {
            keep(raw, true);
            continue;
        }
        const std::size_t eq = line.find('=');
        const std::string_view key = trim(line.substr(0, eq));
        bool trailing = false;
        std::string comment;
        std::optional<std::string> value;
        if (eq != std::string_view::npos && validKey(key))
            value = parseValue(line.substr(eq + 1), trailing, comment);
        if (!value) {
            damaged_ = true;
            keep(raw, false);
            continue;
        }
        damaged_ = damaged_ || trailing;
        Section& s = here();
        // A key given twice keeps its last value: the earlier one (or its comment) is dropped.
        if (const auto it = s.keyIndex.find(key); it != s.keyIndex.end()) {
            if (s.keys[it->second].second != *value || s.comments[it->second] != comment) damaged_ = true;
        }
        set(s, key, *value);
        s.comments[s.keyIndex.find(key)->second] = std::move(comment);
    }
}

IniStore::Section& IniStore::sectionFor(std::string_view name) {
    if (auto it = sectionIndex_.find(name); it != sectionIndex_.end()) return sections_[it->second];
    if (name.empty()) {
        // The unnamed section is written before every header, so it is kept first as well.
        sections_.insert(sections_.begin(), Section{});
        for (auto& [n, index] : sectionIndex_)
            ++index;
        sectionIndex_.emplace(std::string(), 0);
        return sections_.front();
    }
    sectionIndex_.emplace(std::string(name), sections_.size());
    Section& s = sections_.emplace_back();
    s.name = std::string(name);
    return s;
}

void IniStore::set(Section& section, std::string_view key, std::string_view value) {
    if (auto it = section.keyIndex.find(key); it != section.keyIndex.end()) {
        section.keys[it->second].second.assign(value);
        return;
    }
    section.keyIndex.emplace(std::string(key), section.keys.size());
    section.keys.emplace_back(std::string(key), std::string(value));
    section.comments.emplace_back();
}

const std::string* IniStore::lookup(std::string_view section, std::string_view key) const {
    const auto s = sectionIndex_.find(section);
    if (s == sectionIndex_.end()) return nullptr;
    const Section& sec = sections_[s->second];
    const auto k = sec.keyIndex.find(key);
    return k == sec.keyIndex.end() ? nullptr : &sec.keys[k->second].second;
}

bool IniStore::sectionExists(std::string_view section) const {
    return sectionIndex_.find(section) != sectionIndex_.end();
}

std::optional<std::string> IniStore::find(std::string_view section, std::string_view key) const {
    const std::string* v = lookup(section, key);
    if (!v) return std::nullopt;
    return *v;
}

std::string IniStore::readString(std::string_view section, std::string_view key, std::string_view def) const {
    const std::string* v = lookup(section, key);
    return v ? *v : std::string(def);
}

double IniStore::readReal(std::string_view section, std::string_view key, double def) const {
    const std::string* v = lookup(section, key);
    if (!v) return def;
    return parseReal(*v).value_or(def);
}

bool IniStore::writeString(std::string_view section, std::string_view key, std::string_view value) {
    if (!validSectionName(section) || !validKey(key)) return false;
    if (const std::string* now = lookup(section, key); now && *now == value) return true; // nothing changes
    set(sectionFor(section), key, value);
    dirty_ = true;
    const auto same = [&](const auto& w) { return w.first == section && w.second == key; };
    if (std::none_of(written_.begin(), written_.end(), same)) written_.emplace_back(section, key);
    return true;
}

bool IniStore::writeReal(std::string_view section, std::string_view key, double value) {
    return writeString(section, key, formatReal(value));
}

std::string IniStore::toText() const {
    std::string out;
    bool first = true;
    std::vector<std::size_t> order;
    for (const Section& s : sections_) {
        if (!first) out += '\n';
        first = false;
        if (!s.name.empty()) {
            out += '[';
            out += s.name;
            out += ']';
            out += s.comment;
            out += '\n';
        }
        // Kept lines go before the key they were read before; those that came after the last
        // key, or after a header that cannot be placed, go after every key.
        const auto slot = [&](std::size_t r) { return std::min(s.raw[r].before, s.keys.size()); };
        order.resize(s.raw.size());
        for (std::size_t r = 0; r < order.size(); ++r)
            order[r] = r;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return slot(a) < slot(b); });
        std::size_t next = 0;
        const auto keptLinesUpTo = [&](std::size_t k) {
            for (; next < order.size() && slot(order[next]) <= k; ++next) {
                out += s.raw[order[next]].text;
                out += '\n';
            }
        };
        for (std::size_t k = 0; k < s.keys.size(); ++k) {
            keptLinesUpTo(k);
            out += s.keys[k].first;
            out += '=';
            appendQuoted(out, s.keys[k].second);
            out += s.comments[k];
            out += '\n';
        }
        keptLinesUpTo(s.keys.size());
    }
    // A carried line that starts with a byte-order mark must not become the file's first bytes,
    // where the next read would skip the mark.
    if (out.starts_with("\xEF\xBB\xBF")) out.insert(out.begin(), '\n');
    return out;
}

std::string IniStore::formatReal(double value) {
    // Fixed notation, as few digits as read back exactly: 3, 0.1, 1234567.
    return formatFixed(value, 400).value_or("0");
}

std::optional<double> IniStore::parseReal(std::string_view text) {
    std::string_view t = trim(text);
    if (t.size() > 1 && t.front() == '+' && t[1] != '-' && t[1] != '+') t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    return parseGeneral(t);
}

} // namespace engine
