// DES against the published known answers and, for every table entry, against nettle's DES.
#include "cardvane.h"

#include <gtest/gtest.h>
#include <nettle/des.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

using Block = std::array<unsigned char, 8>;

Block blockOf(uint64_t value) {
    Block block;
    for (int i = 7; i >= 0; --i, value >>= 8)
        block[static_cast<size_t>(i)] = static_cast<unsigned char>(value);
    return block;
}

uint64_t valueOf(const Block& block) {
    uint64_t value = 0;
    for (unsigned char byte : block) value = (value << 8) | byte;
    return value;
}

uint64_t encryptWithLibrary(uint64_t key, uint64_t plaintext) {
    unsigned int schedule[64];
    Block keyBytes = blockOf(key), data = blockOf(plaintext);
    des_key(schedule, keyBytes.data());
    des_enc(schedule, data.data(), 1);
    return valueOf(data);
}

uint64_t encryptWithNettle(uint64_t key, uint64_t plaintext) {
    des_ctx context;
    Block keyBytes = blockOf(key), data = blockOf(plaintext), out{};
    nettle_des_set_key(&context, keyBytes.data()); // false only for weak keys; they still work
    nettle_des_encrypt(&context, out.size(), out.data(), data.data());
    return valueOf(out);
}

// NIST SP 800-17 variable-plaintext table: key 0101010101010101, plaintext bit 63 down to bit 0.
const uint64_t variablePlaintext[64] = {
    0x95f8a5e5dd31d900, 0xdd7f121ca5015619, 0x2e8653104f3834ea, 0x4bd388ff6cd81d4f,
    0x20b9e767b2fb1456, 0x55579380d77138ef, 0x6cc5defaaf04512f, 0x0d9f279ba5d87260,
    0xd9031b0271bd5a0a, 0x424250b37c3dd951, 0xb8061b7ecd9a21e5, 0xf15d0f286b65bd28,
    0xadd0cc8d6e5deba1, 0xe6d5f82752ad63d1, 0xecbfe3bd3f591a5e, 0xf356834379d165cd,
    0x2b9f982f20037fa9, 0x889de068a16f0be6, 0xe19e275d846a1298, 0x329a8ed523d71aec,
    0xe7fce22557d23c97, 0x12a9f5817ff2d65d, 0xa484c3ad38dc9c19, 0xfbe00a8a1ef8ad72,
    0x750d079407521363, 0x64feed9c724c2faf, 0xf02b263b328e2b60, 0x9d64555a9a10b852,
    0xd106ff0bed5255d7, 0xe1652c6b138c64a5, 0xe428581186ec8f46, 0xaeb5f5ede22d1a36,
    0xe943d7568aec0c5c, 0xdf98c8276f54b04b, 0xb160e4680f6c696f, 0xfa0752b07d9c4ab8,
    0xca3a2b036dbc8502, 0x5e0905517bb59bcf, 0x814eeb3b91d90726, 0x4d49db1532919c9f,
    0x25eb5fc3f8cf0621, 0xab6a20c0620d1c6f, 0x79e90dbc98f92cca, 0x866ecedd8072bb0e,
    0x8b54536f2f3e64a8, 0xea51d3975595b86b, 0xcaffc6ac4542de31, 0x8dd45a2ddf90796c,
    0x1029d55e880ec2d0, 0x5d86cb23639dbea9, 0x1d1ca853ae7c0c5f, 0xce332329248f3228,
    0x8405d1abe24fb942, 0xe643d78090ca4207, 0x48221b9937748a23, 0xdd7c0bbd61fafd54,
    0x2fbc291a570db5c4, 0xe07c30d7e4e26e12, 0x0953e2258e8e90a1, 0x5b711bc4ceebf2ee,
    0xcc083f1e6d9e85f6, 0xd2fd8867d50d2dfe, 0x06e7ea22ce92708f, 0x166b40b44aba4bd6};

// NIST SP 800-17 variable-key table: plaintext 0, one of the 56 key bits set (high bit first),
// each key byte of odd parity.
const uint64_t variableKey[56] = {
    0x95a8d72813daa94d, 0x0eec1487dd8c26d5, 0x7ad16ffb79c45926, 0xd3746294ca6a6cf3,
    0x809f5f873c1fd761, 0xc02faffec989d1fc, 0x4615aa1d33e72f10, 0x2055123350c00858,
    0xdf3b99d6577397c8, 0x31fe17369b5288c9, 0xdfdd3cc64dae1642, 0x178c83ce2b399d94,
    0x50f636324a9b7f80, 0xa8468ee3bc18f06d, 0xa2dc9e92fd3cde92, 0xcac09f797d031287,
    0x90ba680b22aeb525, 0xce7a24f350e280b6, 0x882bff0aa01a0b87, 0x25610288924511c2,
    0xc71516c29c75d170, 0x5199c29a52c9f059, 0xc22f0a294a71f29f, 0xee371483714c02ea,
    0xa81fbd448f9e522f, 0x4f644c92e192dfed, 0x1afa9a66a6df92ae, 0xb3c1cc715cb879d8,
    0x19d032e64ab0bd8b, 0x3cfaa7a7dc8720dc, 0xb7265f7f447ac6f3, 0x9db73b3c0d163f54,
    0x8181b65babf4a975, 0x93c9b64042eaa240, 0x5570530829705592, 0x8638809e878787a0,
    0x41b9a79af79ac208, 0x7a9be42f2009a892, 0x29038d56ba6d2745, 0x5495c6abf1e5df51,
    0xae13dbd561488933, 0x024d1ffa8904e389, 0xd1399712f99bf02e, 0x14c1d7c1cffec79e,
    0x1de5279dae3bed6f, 0xe941a33f85501303, 0xda99dbbc9a03f379, 0xb7fc92f91d8e92e9,
    0xae8e5caa3ca04e85, 0x9cc62df43b6eed74, 0xd863dbb5c59a91a0, 0xa1ab2190545b91d7,
    0x0875041e64c570f7, 0x5a594528bebef1cc, 0xfcdb3291de21f0c0, 0x869efd7f9f265a09};

uint64_t withOddParity(uint64_t key) {
    uint64_t result = 0;
    for (int byte = 7; byte >= 0; --byte) {
        unsigned value = static_cast<unsigned>(key >> (8 * byte)) & 0xFEu;
        value |= (__builtin_popcount(value) % 2 == 0) ? 1u : 0u;
        result = (result << 8) | value;
    }
    return result;
}

struct KnownAnswer {
    uint64_t key, plaintext, ciphertext;
};

void expectKnownAnswer(const KnownAnswer& answer) {
    EXPECT_EQ(encryptWithLibrary(answer.key, answer.plaintext), answer.ciphertext)
        << std::hex << "key " << answer.key << " plaintext " << answer.plaintext;
    EXPECT_EQ(encryptWithNettle(answer.key, answer.plaintext), answer.ciphertext)
        << std::hex << "nettle, key " << answer.key;
}

} // namespace

TEST(Des, PublishedExamples) {
    expectKnownAnswer({0x133457799BBCDFF1, 0x0123456789ABCDEF, 0x85E813540F0AB405});
    expectKnownAnswer({0x0123456789ABCDEF, 0x4E6F772069732074, 0x3FA40E8A984D4815});
}

TEST(Des, VariablePlaintextTable) {
    for (int bit = 0; bit < 64; ++bit)
        expectKnownAnswer({0x0101010101010101, uint64_t{1} << (63 - bit), variablePlaintext[bit]});
}

TEST(Des, VariableKeyTable) {
    int entry = 0;
    for (int bit = 63; bit >= 0; --bit) {
        if (bit % 8 == 0) continue; // a parity bit
        expectKnownAnswer({withOddParity(uint64_t{1} << bit), 0, variableKey[entry++]});
    }
    EXPECT_EQ(entry, 56);
}

TEST(Des, SeveralBlocksDecryptBackAndParityIsIgnored) {
    const Block key = blockOf(0x0123456789ABCDEF);
    unsigned int schedule[64], scheduleOtherParity[64];
    des_key(schedule, key.data());
    Block flipped = key;
    for (auto& byte : flipped) byte ^= 1;
    des_key(scheduleOtherParity, flipped.data());
    EXPECT_EQ(0, std::memcmp(schedule, scheduleOtherParity, sizeof schedule));

    unsigned char data[24], original[24];
    for (int i = 0; i < 24; ++i) original[i] = data[i] = static_cast<unsigned char>(i * 37 + 5);
    des_enc(schedule, data, 3);
    // Electronic codebook: each block on its own, as nettle's single-block encryption.
    des_ctx context;
    nettle_des_set_key(&context, key.data());
    for (int block = 0; block < 3; ++block) {
        unsigned char expected[8];
        nettle_des_encrypt(&context, 8, expected, original + 8 * block);
        EXPECT_EQ(0, std::memcmp(expected, data + 8 * block, 8)) << "block " << block;
    }
    des_dec(schedule, data, 3);
    EXPECT_EQ(0, std::memcmp(original, data, 24));

    des_enc(schedule, data, 0);
    des_dec(schedule, data, -1);
    EXPECT_EQ(0, std::memcmp(original, data, 24));
}
