#pragma once
// The stored-value cipher. The numbers a player could edit to cheat (coins, the high score, each
// level's best score, coins and stars) are stored as their decimal text run through `fun` and,
// except for the stars, wrapped between two marker bytes. The marker bytes are never checked:
// they only tell the marked form from the bare one.
#include <string>
#include <string_view>

#include "save/count.hpp"

namespace game {

// RC4 over the bytes of text, the whole keystream from its start (nothing dropped), so the same
// call enciphers and deciphers and equal texts always give equal results. The key scheduling
// runs afresh at every call. An empty key schedules as if every key byte were zero.
std::string fun(std::string_view text, std::string_view key);

// The cipher's key: the two key pieces joined. It is built at each use and never kept whole.
std::string joinKey(std::string_view fun1, std::string_view fun2);

// The number formed by the decimal digits of text, in order; every other byte is ignored (so a
// '-' or '.' too), and a text without digits gives 0. Past the largest count it gives the largest.
Count digitsOf(std::string_view text);

// Reads a stored value. With both markers non-empty, the first and last byte of stored are
// dropped unread and the rest deciphered (2 bytes or fewer read as 0); with a marker empty, the
// whole text is deciphered. The result is digitsOf the deciphered text. In the plain form
// (inBrowser), a marked value is digitsOf the whole stored text and a bare one is read as a
// decimal number, rounded (0 when it is none).
Count extractNum(std::string_view open, std::string_view close, std::string_view stored, std::string_view key,
                 bool inBrowser);

// The stored text of a value: open marker, the value's decimal text enciphered (plain in the
// inBrowser form), close marker. Empty markers give the bare form used for the stars.
std::string encodeStored(Count value, std::string_view open, std::string_view close, std::string_view key,
                         bool inBrowser);

} // namespace game
