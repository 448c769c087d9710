/*
 * Checks the settings-file cipher from its bytes up to whole stored values. Known RC4 results and
 * round trips pin down fun, which enciphers and deciphers alike and keeps no state between calls.
 * On top of it, encodeStored turns a count into decimal text, enciphers it and puts the optional
 * markers around it, while extractNum drops the marker bytes, deciphers the rest and hands it to
 * digitsOf. The last argument of both chooses the plain decimal form instead, which the final test
 * covers.
 */
#include "save/cipher.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using game::digitsOf;
using game::encodeStored;
using game::extractNum;
using game::fun;

// Takes byte values as integers so that a text can hold NUL and bytes above 127. A literal
// converted through const char* would end at its first NUL.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list)
        s += static_cast<char>(b);
    return s;
}

// Counts up from 1, so a length of 5 gives the bytes 01 02 03 04 05.
std::string keyOfLength(int n) {
    std::string k;
    for (int i = 1; i <= n; ++i)
        k += static_cast<char>(i);
    return k;
}

std::string hex(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: as a signed char, 0xB2 would be negative and c >> 4 would index
    // before the table. Here it gives 11 and 2, hence "B2".
    for (unsigned char c : s) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

// A 20-byte key built from two pieces, as the game builds it.
const std::string kKey = game::joinKey("Tq3zHw8cLm1", "Pv6sXe2Rb");

TEST(Cipher, JoinKeyPutsTheFirstPieceFirst) {
    EXPECT_EQ(game::joinKey("abc", "de"), "abcde");
    // 11 and 9 characters; a piece cut short or a separator slipped in between would change the
    // sum.
    EXPECT_EQ(kKey.size(), 20u);
}

TEST(Cipher, KeystreamMatchesPublishedVectors) {
    // Enciphering zeros gives the keystream itself; offsets 0 and 16 of each key's stream.
    struct Vector {
        int keyLength; // key bytes 0x01, 0x02, ...
        std::string at0, at16;
    };
    const Vector vectors[] = {
        {5, "B2396305F03DC027CCC3524A0A1118A8", "6982944F18FC82D589C403A47A0D0919"},
        {7, "293F02D47F37C9B633F2AF5285FEB46B", "E620F1390D19BD84E2E0FD752031AFC1"},
        {8, "97AB8A1BF0AFB96132F2F67258DA15A8", "8263EFDB45C4A18684EF87E6B19E5B09"},
        {16, "9AC7CC9A609D1EF7B2932899CDE41B97", "5248C4959014126A6E8A84F11D1A9E1C"},
        {32, "EAA6BD25880BF93D3F5D1E4CA2611D91", "CFA45C9F7E714B54BDFA80027CB14380"},
    };
    for (const Vector& v : vectors) {
        // One call covers both windows, so offset 16 is reached by carrying the same stream on.
        // Two calls of 16 bytes would each begin at offset 0.
        const std::string stream = fun(std::string(32, '\0'), keyOfLength(v.keyLength));
        EXPECT_EQ(hex(stream.substr(0, 16)), v.at0) << v.keyLength << "-byte key";
        EXPECT_EQ(hex(stream.substr(16, 16)), v.at16) << v.keyLength << "-byte key";
    }

    struct Text {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Text texts[] = {
        {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
        {"Wiki", "pedia", "1021BF0420"},
        {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"},
    };
    for (const Text& t : texts)
        EXPECT_EQ(hex(fun(t.plain, t.key)), t.cipher) << t.key;
}

TEST(Cipher, EveryCallStartsTheKeystreamAfresh) {
    // Equal numbers give equal stored texts, and a prefix enciphers to a prefix.
    EXPECT_EQ(fun("1234", kKey), fun("1234", kKey));
    // Each output byte depends on the key, its position and its own input byte, so what follows
    // the prefix cannot alter it.
    EXPECT_EQ(fun("12", kKey), fun("1234", kKey).substr(0, 2));
    // The two keys differ in their last byte alone, which shows that the second piece is used to
    // its end.
    EXPECT_NE(fun("1234", kKey), fun("1234", game::joinKey("Tq3zHw8cLm1", "Pv6sXe2Rc")));
}

TEST(Cipher, ApplyingTwiceGivesTheInputBack) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // The 1000 sevens run well past 256 bytes, where the cipher's byte-sized indexes wrap round.
    // The text of all 256 values catches any byte treated specially.
    const std::string texts[] = {"", "0", "123456789", all, std::string(1000, '7'), bytes({0, 10, 13, 34})};
    for (const std::string& t : texts) {
        const std::string once = fun(t, kKey);
        // No padding, length or terminator is added; the stored lengths checked further down rest
        // on this.
        EXPECT_EQ(once.size(), t.size());
        EXPECT_EQ(fun(once, kKey), t);
    }
    EXPECT_EQ(fun("", ""), "");
    EXPECT_EQ(fun(fun("42", ""), ""), "42"); // even with no key at all
}

TEST(Cipher, DigitsOfReadsOnlyTheDigitsInOrder) {
    struct Case {
        std::string text;
        game::Count value;
    };
    // Digits are joined, not parsed as a number: "3.5" gives 3 * 10 + 5 = 35, and the exponent in
    // "1e5" is skipped to leave 15. The last three texts pin the ceiling: too large a value stays
    // at kMaxCount rather than wrapping round.
    const Case cases[] = {
        {"123", 123},
        {"-12", 12},
        {"3.5", 35},
        {"a1b2c3", 123},
        {"", 0},
        {"abc", 0},
        {"007", 7},
        {"-", 0},
        {"1e5", 15},
        {bytes({0, '4', 255, '2'}), 42},
        {"9999999", 9999999},
        {"99999999999", 99999999999},
        {"9223372036854775807", game::kMaxCount},
        {"9223372036854775808", game::kMaxCount},
        {std::string(40, '9'), game::kMaxCount},
    };
    for (const Case& c : cases)
        EXPECT_EQ(digitsOf(c.text), c.value) << c.text;
}

struct MarkerPair {
    const char* open;
    const char* close;
};
const MarkerPair kMarked[] = {{"_", "@"}, {"@", "!"}, {"#", "$"}, {"*", "&"}};

TEST(Cipher, StoredValuesReadBackForEveryMarkerPair) {
    // 2147483647 and 2147483648 lie on either side of the signed 32-bit limit. 12345678901234567
    // is odd and above 2^53, so a detour through a double would change it.
    const game::Count values[] = {0,
                                  1,
                                  9,
                                  42,
                                  100,
                                  999,
                                  123456,
                                  1000000,
                                  2147483647,
                                  2147483648,
                                  99999999999,
                                  12345678901234567,
                                  game::kMaxCount};
    for (const MarkerPair& m : kMarked) {
        for (const game::Count v : values) {
            const std::string stored = encodeStored(v, m.open, m.close, kKey, false);
            EXPECT_EQ(stored.front(), m.open[0]);
            EXPECT_EQ(stored.back(), m.close[0]);
            EXPECT_EQ(extractNum(m.open, m.close, stored, kKey, false), v) << m.open << v;
        }
    }
    for (const double stars : {0, 1, 2, 3}) {
        const std::string stored = encodeStored(stars, "", "", kKey, false);
        // The cast is needed because to_string of a double gives "3.000000", while the stored text
        // is the single digit "3".
        EXPECT_EQ(stored, fun(std::to_string(static_cast<int>(stars)), kKey));
        EXPECT_EQ(extractNum("", "", stored, kKey, false), stars);
    }
}

TEST(Cipher, StoredLengthIsDigitsPlusMarkers) {
    EXPECT_EQ(encodeStored(123, "#", "$", kKey, false).size(), 5u);
    EXPECT_EQ(encodeStored(123, "", "", kKey, false).size(), 3u);
    EXPECT_EQ(encodeStored(7, "@", "!", kKey, false).size(), 3u);
    // Seven digits and two markers make 9 bytes.
    EXPECT_EQ(encodeStored(1000000, "_", "@", kKey, false).size(), 9u);
}

// None of these texts is longer than two bytes, so taking off the first and the last leaves
// nothing to decipher. Even "99" reads as 0, since its digits stand where the markers would be.
TEST(Cipher, ShortStoredTextsReadAsZeroWithMarkers) {
    // Whatever the cipher would make of the bytes, nothing lies between the markers.
    for (const char* stored : {"", "_", "_@", "99", "0", "-1"}) {
        for (const MarkerPair& m : kMarked)
            EXPECT_EQ(extractNum(m.open, m.close, stored, kKey, false), 0) << stored;
    }
}

TEST(Cipher, MarkerBytesAreNeverChecked) {
    const std::string stored = encodeStored(4711, "@", "!", kKey, false);
    // '5' is the telling case: if the first byte were counted, the value would read as 54711.
    for (const int b : {0, int('5'), int('@'), int('!'), 255, int('\n')}) {
        std::string edited = stored;
        edited.front() = static_cast<char>(b);
        edited.back() = static_cast<char>(255 - b);
        EXPECT_EQ(extractNum("@", "!", edited, kKey, false), 4711) << b;
        // The pair passed in only says that markers are there, not which ones.
        EXPECT_EQ(extractNum("#", "$", edited, kKey, false), 4711) << b;
    }
}

TEST(Cipher, DecipheredSignsAndPointsAreIgnored) {
    EXPECT_EQ(extractNum("#", "$", "#" + fun("-1", kKey) + "$", kKey, false), 1);
    EXPECT_EQ(extractNum("*", "&", "*" + fun("2.5", kKey) + "&", kKey, false), 25);
    // In the enciphered form the sign is lost even without markers, unlike the bare plain form,
    // where -1 stays -1.
    EXPECT_EQ(extractNum("", "", fun("-3", kKey), kKey, false), 3);
    // A text whose deciphering holds no digit at all reads as 0.
    std::string noDigits = fun("xyz", kKey);
    EXPECT_EQ(extractNum("", "", noDigits, kKey, false), 0);
    EXPECT_EQ(extractNum("@", "!", "@" + noDigits + "!", kKey, false), 0);
}

TEST(Cipher, PlainFormStoresAndReadsDecimalText) {
    EXPECT_EQ(encodeStored(42, "@", "!", kKey, true), "@42!");
    EXPECT_EQ(encodeStored(3, "", "", kKey, true), "3");
    EXPECT_EQ(extractNum("@", "!", "@42!", kKey, true), 42);
    EXPECT_EQ(extractNum("_", "@", "_1000@", kKey, true), 1000);
    // Marked values take every digit of the whole text; the markers are no digits.
    EXPECT_EQ(extractNum("#", "$", "#-1$", kKey, true), 1);
    // The plain form does not cut off the outer bytes, so an unmarked "12" still reads as 12 where
    // the enciphered form would find nothing.
    EXPECT_EQ(extractNum("#", "$", "12", kKey, true), 12);
    // Bare values (the stars) are read as a number, sign included.
    EXPECT_EQ(extractNum("", "", "3", kKey, true), 3);
    EXPECT_EQ(extractNum("", "", "-1", kKey, true), -1);
    EXPECT_EQ(extractNum("", "", "star", kKey, true), 0);
}

} // namespace
