/*
 * Reads input timelines from text and writes them back. Loading takes the file into memory under a
 * size limit, then parses it line by line into a list of events sorted by frame, which eventsAt
 * hands out frame by frame through the caller's cursor. Recording goes the other way: events wait
 * in pending_ until endFrame gives them their frame number and appends them to text_, which save
 * puts on disk. Both directions share the kVerbs table, so a verb is read and written under the
 * same name and with the same number of fields.
 */
#include "engine/timeline.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "engine/pad.hpp"
#include "engine/real_text.hpp"

namespace engine {

namespace {

using Type = InputEvent::Type;

struct Verb {
    std::string_view name;
    Type type;
    int fields; // after the verb: 2 for touches (X Y), 1 for keys, 0 for suspend
};

// Pad verbs are not listed: parseTimeline handles them before it looks here, and stores the keys
// they give.
constexpr Verb kVerbs[] = {
    {"touch-down", Type::TouchDown, 2}, {"touch-up", Type::TouchUp, 2}, {"touch-move", Type::TouchMove, 2},
    {"key-down", Type::KeyDown, 1},     {"key-up", Type::KeyUp, 1},     {"suspend", Type::Suspend, 0},
};

const Verb* findVerb(std::string_view name) {
    for (const Verb& v : kVerbs)
        if (v.name == name) return &v;
    return nullptr;
}

// The way back from findVerb, for writing. A type without a row would be written as the first one,
// touch-down, so a new event type needs a row in the table.
const Verb& verbOf(Type t) {
    for (const Verb& v : kVerbs)
        if (v.type == t) return v;
    return kVerbs[0];
}

// Runs of spaces and tabs count as one separator, so no field is empty. The fields are views into
// `line` and are valid only as long as its characters are.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t')
            ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Signs are refused up front because from_chars would take a minus for a signed type. The whole
// field has to be used up: "12x" fails although 12 was read, and so does a number too big for T.
// `out` may have been changed even when this returns false.
template <class T> bool parseWhole(std::string_view s, T& out) {
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Infinities and NaN are refused as well as unreadable text; `out` is written only on success.
bool parseCoordinate(std::string_view s, double& out) {
    const std::optional<double> v = parseGeneral(s);
    if (!v || !std::isfinite(*v)) return false;
    out = *v;
    return true;
}

// A field as a message shows it: bytes that are not printable (a NUL would cut the message
// short) as \xHH.
std::string quoted(std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    for (const char ch : s) {
        // Unsigned, so that the shift below gives an index from 0 to 15 for bytes from 0x80 up as
        // well: 0xC3 becomes \xc3.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out + "'";
}

std::string plural(int n, const char* one, const char* many) {
    return n == 1 ? one : many;
}

// The `# seed S` line a recording starts with. Returns false only for a seed line whose number
// is unreadable; any other comment is no seed line.
bool readSeedLine(std::string_view line, std::optional<std::uint64_t>& seed, std::string& error) {
    auto f = splitFields(line);
    // The sign and the word must be separate fields: "#seed 42" is a plain comment, while "# seed"
    // and "# seed 1 2" are errors.
    if (f.size() < 2 || f[0] != "#" || f[1] != "seed") return true;
    std::uint64_t s = 0;
    if (f.size() != 3 || !parseWhole(f[2], s)) {
        error = "the seed line needs one whole number: '# seed S'";
        return false;
    }
    seed = s;
    return true;
}

} // namespace

// With events at frames 12, 12 and 30 and the cursor at 0, frame 12 gives two events and leaves
// the cursor at 2, frame 13 gives none, and frame 30 gives the last. The cursor does not move
// back, so an earlier frame asked for later gives nothing.
FrameInput Timeline::eventsAt(long frame, std::size_t& cursor) const {
    FrameInput in;
    // Events of frames that were not asked for are dropped here; otherwise they would hold the
    // cursor and block all later ones.
    while (cursor < events.size() && events[cursor].frame < frame)
        ++cursor; // frames already past
    while (cursor < events.size() && events[cursor].frame == frame)
        in.events.push_back(events[cursor++].event);
    return in;
}

// `out` is emptied first. After a failure it holds the seed and events of the lines before the bad
// one, so use it only when this returns true.
bool parseTimeline(std::istream& in, Timeline& out, TimelineError& error) {
    out = Timeline{};
    std::string raw;
    int lineNo = 0;
    long lastFrame = 1;
    // One mapper for the whole file, so that a release or a removal goes to the same object as the
    // presses before it.
    PadMapper pads;
    auto fail = [&](std::string message) {
        error = {lineNo, std::move(message)};
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string_view line = raw;
        // getline leaves the CR of a CRLF line end in place, and it would become part of the last
        // field.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNo == 1) {
            std::string message;
            if (!readSeedLine(line, out.seed, message)) return fail(message);
        }
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto f = splitFields(line);
        if (f.empty()) continue;

        TimedEvent te;
        if (!parseWhole(f[0], te.frame) || te.frame < 1)
            return fail(quoted(f[0]) + " is not a frame number (a whole number from 1)");
        // An equal frame is fine: several events may share one, and they keep their file order.
        if (te.frame < lastFrame)
            return fail("frame " + std::to_string(te.frame) + " is before frame " +
                        std::to_string(lastFrame) + " of an earlier line; frames must not go backwards");
        if (f.size() < 2) return fail("frame " + std::string(f[0]) + " has no event");
        if (f[1] == "pad-down" || f[1] == "pad-up" || f[1] == "pad-removed") {
            // Pad events arrive as the keys they give, as they do from a window.
            const bool removed = f[1] == "pad-removed";
            const std::size_t want = removed ? 2 : 3;
            if (f.size() != want)
                return fail(std::string(f[1]) +
                            (removed ? " takes nothing more" : " takes a pad button name"));
            FrameInput keys;
            if (removed) {
                pads.removed(keys);
            } else {
                PadButton b{};
                if (!padButtonFromName(f[2], b)) return fail("unknown pad button " + quoted(f[2]));
                if (f[1] == "pad-down")
                    pads.press(b, keys);
                else
                    pads.release(b, keys);
            }
            // One pad line can add several events or none, depending on what the mapper gives.
            for (const InputEvent& e : keys.events)
                out.events.push_back({te.frame, e});
            lastFrame = te.frame;
            continue;
        }
        const Verb* verb = findVerb(f[1]);
        if (!verb)
            return fail("unknown event " + quoted(f[1]) +
                        " (touch-down, touch-up, touch-move, key-down, key-up, suspend, pad-down, pad-up or "
                        "pad-removed)");
        // At least two fields are certain here, so this is not negative. "12 touch-down 240" gives
        // 1 where 2 are needed: "touch-down takes X and Y, got 1 field".
        const int given = static_cast<int>(f.size()) - 2;
        if (given != verb->fields) {
            const char* what = verb->fields == 2   ? "X and Y"
                               : verb->fields == 1 ? "a key name"
                                                   : "nothing more";
            return fail(std::string(verb->name) + " takes " + what + ", got " + std::to_string(given) + " " +
                        plural(given, "field", "fields"));
        }
        te.event.type = verb->type;
        if (verb->fields == 2) {
            if (!parseCoordinate(f[2], te.event.x))
                return fail("X " + quoted(f[2]) + " is not a finite number");
            if (!parseCoordinate(f[3], te.event.y))
                return fail("Y " + quoted(f[3]) + " is not a finite number");
        } else if (verb->fields == 1) {
            te.event.key = keyFromName(f[2]);
            if (te.event.key < 0) return fail("unknown key " + quoted(f[2]));
        }
        lastFrame = te.frame;
        out.events.push_back(te);
    }
    return true;
}

namespace {

// The whole file, at most kMaxTimelineBytes of it; false with the reason otherwise. Only a
// regular file is a timeline: a pipe with no writer would keep the session waiting for ever (it
// is opened without waiting, and refused).
bool readTimelineFile(const std::filesystem::path& file, std::string& text, std::string& why) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = std::string("cannot open the input timeline (") + std::strerror(errno) + ")";
        return false;
    }
    // Closes the descriptor on each failure after the open. The caller builds the reason, strerror
    // included, before the call, so the close cannot change errno first.
    const auto fail = [&](std::string reason) {
        ::close(fd);
        why = std::move(reason);
        return false;
    };
    const auto tooBig = [](std::uintmax_t bytes) {
        return "the input timeline is " + std::to_string(bytes) + " bytes; at most " +
               std::to_string(kMaxTimelineBytes) + " are read";
    };
    struct stat st {};
    // Asks the open descriptor and not the path, so the checks below are about the very file that
    // is read.
    if (::fstat(fd, &st) != 0)
        return fail(std::string("cannot read the input timeline (") + std::strerror(errno) + ")");
    if (S_ISDIR(st.st_mode)) return fail("the input timeline is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return fail("the input timeline is not a regular file (a pipe or a device)");
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxTimelineBytes)
        return fail(tooBig(static_cast<std::uintmax_t>(st.st_size)));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal came before any data was read; this is no failure, so read again.
            if (errno == EINTR) continue;
            return fail(std::string("cannot read the input timeline (") + std::strerror(errno) + ")");
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        // The size from fstat can be out of date by now, so the limit is checked again after each
        // chunk. The text goes past it by one buffer at most.
        if (text.size() > kMaxTimelineBytes) return fail(tooBig(text.size()) + " (it grew while read)");
    }
    ::close(fd);
    return true;
}

} // namespace

bool loadTimeline(const std::filesystem::path& file, Timeline& out, std::string& error) {
    std::string text, why;
    if (!readTimelineFile(file, text, why)) {
        error = file.string() + ": " + why;
        return false;
    }
    std::istringstream in(std::move(text));
    TimelineError e;
    if (!parseTimeline(in, out, e)) {
        error = file.string() + ":" + std::to_string(e.line) + ": " + e.message;
        return false;
    }
    return true;
}

// Writes what parseTimeline reads: a touch-down at 240, 300.5 in frame 12 becomes "12 touch-down
// 240 300.5".
std::string formatEvent(long frame, const InputEvent& e) {
    const Verb& v = verbOf(e.type);
    std::string s = std::to_string(frame) + " " + std::string(v.name);
    auto number = [&](double d) {
        s += ' ';
        s += formatShortest(d); // the shortest text that reads back exactly
    };
    if (v.fields == 2) {
        number(e.x);
        number(e.y);
    } else if (v.fields == 1) {
        s += " " + keyName(e.key);
    }
    return s;
}

TimelineRecorder::TimelineRecorder(std::uint64_t seed) : text_("# seed " + std::to_string(seed) + "\n") {}

// Frames must be ended in ascending order from 1, or parseTimeline will refuse the saved text.
// Clearing the list keeps an event from being written again in the next frame.
void TimelineRecorder::endFrame(long frame) {
    for (const auto& e : pending_)
        text_ += formatEvent(frame, e) + "\n";
    pending_.clear();
}

// Events already waiting from add come out first, under this same frame.
void TimelineRecorder::record(long frame, const FrameInput& input) {
    for (const auto& e : input.events)
        add(e);
    endFrame(frame);
}

// The order matters: the data is flushed and synced to disk before the rename puts it in place of
// the old file. On failure the temporary file is removed and the old timeline stays.
bool TimelineRecorder::save(const std::filesystem::path& file, std::string& error) const {
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        error = "cannot write " + tmp.string();
        return false;
    }
    bool ok = std::fwrite(text_.data(), 1, text_.size(), f) == text_.size();
    // `ok` stands last so that each call is made even after an earlier failure; fclose above all,
    // or the file would stay open.
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(tmp, ec);
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace engine
