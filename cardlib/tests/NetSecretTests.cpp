// The sharing secret's strength: what a guesser's rules find (repeats however long, runs along the
// alphabet or a keyboard, dates, phrases in any script) is refused with a true reason, and random
// secrets of the forms the README gives always pass.
#include "NetMessages.h"
#include "NetSecret.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

std::string randomBytes(std::mt19937& random, size_t count) {
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

std::string base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        unsigned group = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 2]);
        for (size_t k = 0; k < 4; ++k)
            out += i + k <= bytes.size() ? digits[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

std::string hex(const std::string& bytes, const char* format) {
    std::string out;
    char text[3];
    for (char byte : bytes) {
        std::snprintf(text, sizeof text, format, static_cast<uint8_t>(byte));
        out += text;
    }
    return out;
}

} // namespace

TEST(NetSecretStrength, WhatAGuessersRulesFindIsRefusedWithItsReason) {
    const struct {
        std::string secret;
        const char* reason; // a word the reason holds
    } weak[] = {
        {"qzk", "shorter"},
        {"9Bo1zPxjuXqYOIWrM8fb3", "shorter"}, // 21 random characters
        {"мойпарольсекрет", "shorter"},       // 15 characters, though 30 bytes
        {repeated("a", 32), "8 different"},
        {"ab12ab12ab12ab12ab12ab12ab12", "8 different"},
        // A password or a letter repeated, however many times.
        {repeated("Password1!", 6), "repeats"},
        {repeated("Password1!", 7), "repeats"},
        {repeated("Password1!", 25), "repeats"},
        {repeated("Password1!", 99), "repeats"},
        {repeated("a", 84) + "1b2c3d4", "repeats"},
        {repeated("x", 300) + "A1!bcdefgh", "repeats"},
        {"k3J9!xQ2pL7zk3J9!xQ2pL7zk3J9", "repeats"},
        {"Password123!Password123!", "repeats"},
        // Runs along the alphabet, the digits or a keyboard's rows and columns.
        {"abcdefghijklmnopqrstuvwxyz0123456789", "runs"},
        {"zyxwvutsrqponmlkjihgfedcba9876543210", "runs"},
        {"qwertyuiop[]asdfghjkl;'zxcvbnm,./", "runs"},
        {"1qaz2wsx3edc4rfv5tgb6yhn", "runs"},
        {"QWERTYUIOP{}ASDFGHJKL:ZXCVBNM<>?", "runs"},
        // Dates and timestamps.
        {"2024-12-30T00:35:16Z-2024-12-30", "dates"},
        {"19851230-20241230 00:35:16", "dates"},
        // Phrases, with or without separators, digits or signs, in any script.
        {"correct horse battery staple and more", "words"},
        {"correct horse battery staple 1", "words"},
        {"Correct-Horse-Battery-Staple-Extra", "words"},
        {"CorrectHorseBatteryStaple1!", "words"},
        {"MyDogIsNamedRexAndHeWasBornIn1985!", "words"},
        {"Tr0ub4dor&3-horse-battery-staple-x", "words"},
        {"мой секретный пароль очень длинный", "words"},
        {"мойсекретныйпарольоченьдлинныйтакой", "words"},
        {"我的密码是一个很长的秘密句子不要告诉别人好吗", "words"},
    };
    for (const auto& [secret, reason] : weak) {
        const char* weakness = netSecretWeakness(secret.c_str());
        ASSERT_NE(weakness, nullptr) << secret;
        EXPECT_NE(std::string(weakness).find(reason), std::string::npos)
            << secret << ": " << weakness;
        EXPECT_EQ(std::string(weakness).find(secret), std::string::npos) << weakness;
    }
}

TEST(NetSecretStrength, ASecretLongerThanAClientSendsIsRefusedInWords) {
    std::mt19937 random(7);
    std::string longest = base64(randomBytes(random, 750)).substr(0, NetLongestSecret);
    ASSERT_EQ(longest.size(), 998u);
    EXPECT_EQ(netSecretWeakness(longest.c_str()), nullptr);
    const char* weakness = netSecretWeakness((longest + "x").c_str());
    ASSERT_NE(weakness, nullptr);
    EXPECT_NE(std::string(weakness).find("998"), std::string::npos) << weakness;
}

// The forms the README gives never fail, however many are drawn; random 22-character secrets of a
// 64-symbol alphabet (128 to 132 bits) nearly never, and then for what their reading found.
TEST(NetSecretStrength, RandomSecretsPass) {
    std::mt19937 random(2024);
    for (int i = 0; i < 40000; ++i) {
        std::string bytes = randomBytes(random, 16);
        for (const std::string& secret : {base64(bytes), hex(bytes, "%02x"), hex(bytes, "%02X")})
            ASSERT_EQ(netSecretWeakness(secret.c_str()), nullptr) << secret;
    }
    for (size_t size : {17u, 24u, 32u}) {
        for (int i = 0; i < 2000; ++i) {
            std::string bytes = randomBytes(random, size);
            ASSERT_EQ(netSecretWeakness(base64(bytes).c_str()), nullptr) << base64(bytes);
            ASSERT_EQ(netSecretWeakness(hex(bytes, "%02x").c_str()), nullptr) << hex(bytes, "%02x");
        }
    }
    const std::string alphabets[] = {
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"};
    int refused = 0, drawn = 0;
    for (const std::string& alphabet : alphabets) {
        for (int i = 0; i < 20000; ++i, ++drawn) {
            std::string secret(22, ' ');
            for (char& c : secret) c = alphabet[random() % 64];
            const char* weakness = netSecretWeakness(secret.c_str());
            if (!weakness) continue;
            ++refused;
            EXPECT_NE(std::string(weakness).find("under 128 bits"), std::string::npos) << secret;
        }
    }
    EXPECT_LE(refused * 1000, drawn) << refused << " of " << drawn;
}
