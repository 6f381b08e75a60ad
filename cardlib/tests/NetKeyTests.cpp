// The sharing key's form: every key the library makes is one, and no two are alike; a key with one
// character changed, cut, lengthened, two characters swapped or its case changed is told at once,
// with what is wrong, and never quoted; so is a key copied with what was around it.
#include "NetKey.h"

#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string alphabet = "0123456789abcdefghjkmnpqrstvwxyz";

std::string madeKey() {
    char key[CARDVANE_NET_KEY_LENGTH + 1];
    EXPECT_EQ(gen_net_MakeKey(key, sizeof key), 0);
    return key;
}

// Why text is no key; empty when it is one.
std::string whyNot(const std::string& text) {
    char why[512] = "";
    bool key = netIsKey(text.c_str(), why, sizeof why);
    EXPECT_EQ(key, why[0] == 0) << text;
    return why;
}

} // namespace

TEST(NetKey, EveryKeyTheLibraryMakesIsOneAndNoTwoAreAlike) {
    const std::regex form("cvk_[0-9a-hjkmnp-tv-z]{32}");
    std::set<std::string> keys;
    std::set<std::pair<size_t, char>> seen; // each character of the alphabet in each place
    for (int i = 0; i < 20000; ++i) {
        std::string key = madeKey();
        ASSERT_TRUE(std::regex_match(key, form)) << key;
        ASSERT_EQ(whyNot(key), "") << key;
        keys.insert(key);
        for (size_t at = 4; at < key.size(); ++at) seen.insert({at, key[at]});
    }
    EXPECT_EQ(keys.size(), 20000u);
    EXPECT_EQ(seen.size(), 32u * 32u); // all 160 bits vary, the check code's with them
    char small[CARDVANE_NET_KEY_LENGTH] = "untouched";
    EXPECT_EQ(gen_net_MakeKey(small, sizeof small), 1);
    EXPECT_STREQ(small, "untouched");
    EXPECT_EQ(gen_net_MakeKey(nullptr, 64), 1);
}

// The form is what two ends made apart agree on: pinned by keys worked out by hand (base32 of the
// bytes and their CRC-32, least significant byte first).
TEST(NetKey, AKeySpellsItsBytesAndTheirCheckCode) {
    unsigned char counting[NetKeyRandomBytes], ones[NetKeyRandomBytes];
    for (int i = 0; i < NetKeyRandomBytes; ++i) counting[i] = static_cast<unsigned char>(i);
    std::fill(ones, ones + NetKeyRandomBytes, 0xFF);
    char key[NetKeyLength + 1];
    netKeyOf(counting, key);
    EXPECT_STREQ(key, "cvk_000g40r40m30e209185gr38e1y4e5kpe");
    netKeyOf(ones, key);
    EXPECT_STREQ(key, "cvk_zzzzzzzzzzzzzzzzzzzzzzzzzwdcdcsz");
}

TEST(NetKey, AMistypedKeyIsToldWithWhatIsWrong) {
    std::vector<std::string> others{"I", "L", "O", "U", "i", "l", "o", "u",  "A", "Z",
                                    "-", "_", "+", "/", "=", ".", " ", "\t", "é", "з"};
    for (char c : alphabet) others.push_back(std::string(1, c));
    long mistyped = 0;
    for (int k = 0; k < 100; ++k) {
        const std::string key = madeKey();
        auto refused = [&](const std::string& text, const char* reason) {
            ++mistyped;
            std::string why = whyNot(text);
            EXPECT_NE(why.find(reason), std::string::npos) << text << ": " << why;
            for (size_t piece = 4; piece + 8 <= key.size(); piece += 8)
                EXPECT_EQ(why.find(key.substr(piece, 8)), std::string::npos) << why;
        };
        // One character changed, into every other one, anywhere after the prefix.
        for (size_t at = 4; at < key.size(); ++at)
            for (const std::string& c : others) {
                if (c[0] == key[at]) continue;
                std::string text = key;
                text.replace(at, 1, c);
                refused(text, c[0] >= 'A' && c[0] <= 'Z'                 ? "capital"
                              : c[0] == ' ' || c[0] == '\t'              ? "blank"
                              : alphabet.find(c[0]) != std::string::npos ? "check code"
                                                                         : "none a key has");
            }
        // Two neighbours swapped.
        for (size_t at = 4; at + 1 < key.size(); ++at) {
            if (key[at] == key[at + 1]) continue;
            std::string text = key;
            std::swap(text[at], text[at + 1]);
            refused(text, "check code");
        }
        // Cut anywhere, a character more, blanks and line breaks copied with it.
        for (size_t length = 0; length < key.size(); ++length)
            refused(key.substr(0, length), length < 4 ? "does not begin with cvk_" : "characters");
        refused(key + alphabet[static_cast<size_t>(k) % 32], "37 characters");
        refused(key + "\n", "line break");
        refused(" " + key, "blank");
        refused("\t" + key, "blank");
        refused(key.substr(0, 20) + " " + key.substr(20), "blank");
        // Its case changed: the whole key, or one letter.
        std::string upper = key;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        refused(upper, "capital");
        for (size_t at = 0; at < key.size(); ++at) {
            if (!std::islower(static_cast<unsigned char>(key[at]))) continue;
            std::string text = key;
            text[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at])));
            refused(text, "capital");
        }
    }
    EXPECT_GT(mistyped, 100000);
}

// What a copy brings with a key (the whole line cardvane-key FILE writes, export, quotes, blanks,
// an editor's byte order mark) is told for what it is, the key within judged too; never as a
// password, and never quoted. A password copied so is still told as one.
TEST(NetKey, AKeyCopiedWithWhatWasAroundItIsToldForWhatCameWithIt) {
    const std::string key = madeKey(), mark = "\xEF\xBB\xBF", name = "CARDVANE_NET_SECRET=";
    std::string upper = key;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Copied {
        std::string text;
        std::vector<const char*> told;
        NetKeyVerdict verdict;
    };
    const std::vector<Copied> copies = {
        {" " + key, {"blank"}, NetKeyCopiedWith},
        {"\t" + key + "\t", {"blank"}, NetKeyCopiedWith},
        {key + "\r\n", {"line break"}, NetKeyCopiedWith},
        {name + key, {"NAME=<key>", "cardvane-key FILE", "follows the ="}, NetKeyCopiedWith},
        {name + key + "\n", {"NAME=<key>", "line break"}, NetKeyCopiedWith},
        {"export " + name + key, {"export NAME=<key>", "follows the ="}, NetKeyCopiedWith},
        {"\"" + key + "\"", {"quotes"}, NetKeyCopiedWith},
        {"'" + key + "'", {"quotes"}, NetKeyCopiedWith},
        {name + "\"" + key + "\"", {"NAME=<key>", "quotes"}, NetKeyCopiedWith},
        {mark + key, {"byte order mark"}, NetKeyCopiedWith},
        {mark + name + key + "\r\n",
         {"byte order mark", "NAME=<key>", "line break"},
         NetKeyCopiedWith},
        // The key within mistyped: both are told.
        {"\"" + key.substr(0, 30) + "\"", {"quotes", "30 characters"}, NetKeyRefused},
        {name + upper, {"NAME=<key>", "capital"}, NetKeyRefused},
        {" " + key.substr(0, 20) + " " + key.substr(20),
         {"copied with", "holds a blank"},
         NetKeyRefused},
        // A password is one however it was copied.
        {"\"Password123!\"", {"password"}, NetKeyRefused},
        {name + "SuperSecretPassword123!\n", {"password"}, NetKeyRefused},
        {mark + "correct horse battery staple", {"password"}, NetKeyRefused}};
    for (const Copied& copy : copies) {
        char why[512] = "";
        EXPECT_EQ(netJudgeKey(copy.text.c_str(), why, sizeof why), copy.verdict) << copy.text;
        EXPECT_FALSE(netIsKey(copy.text.c_str(), nullptr, 0)) << copy.text;
        const std::string told = why;
        for (const char* part : copy.told)
            EXPECT_NE(told.find(part), std::string::npos) << copy.text << ": " << told;
        if (copy.told[0] != std::string("password")) {
            EXPECT_EQ(told.find("password"), std::string::npos) << copy.text << ": " << told;
        }
        for (size_t piece = 4; piece + 8 <= key.size(); piece += 8)
            EXPECT_EQ(told.find(key.substr(piece, 8)), std::string::npos) << told;
        EXPECT_EQ(told.find("Password"), std::string::npos) << told;
    }
}
