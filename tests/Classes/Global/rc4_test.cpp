/*
 * Checks an RC4 cipher and its upper-case hex text form against known results, refused arguments
 * and round trips. The raw form works on byte buffers, in place or into a second buffer; Encrypt
 * gives the hex of what the raw form yields, and Decrypt turns such hex back into text. RC4
 * enciphers and deciphers by the same operation, so running one call twice restores the plaintext.
 * The fixture keeps the log echo off stderr while a test runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Global/Rc4.h"
#include "base/Log.h"

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

class Rc4Test : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setEchoToStderr(false); }
    // The echo switch is static, so leaving it off would also silence tests that run later in the
    // same process.
    void TearDown() override { engine::Log::setEchoToStderr(true); }
};

TEST_F(Rc4Test, PublishedVectorsInPlace) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipherHex;
    };
    const Case cases[] = {
        {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
        {"Wiki", "pedia", "1021BF0420"},
        {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data = bytesOf(c.plain);
        ASSERT_TRUE(rc4::RC4(data.data(), data.size(), c.key));
        EXPECT_EQ(rc4::ByteToHex(data.data(), data.size()), c.cipherHex) << c.key;
        // The string form must equal the hex of the raw bytes, two digits per byte: the 5 bytes of
        // "pedia" give the 10 digits 1021BF0420.
        EXPECT_EQ(rc4::Encrypt(c.plain, c.key), c.cipherHex) << c.key;
        // Every call starts the keystream afresh, so the same call deciphers.
        ASSERT_TRUE(rc4::RC4(data.data(), data.size(), c.key));
        EXPECT_EQ(std::string(data.begin(), data.end()), c.plain);
        EXPECT_EQ(rc4::Decrypt(c.cipherHex, c.key), c.plain);
    }
}

TEST_F(Rc4Test, CopyingFormAndRefusals) {
    const std::string key = "Key";
    const auto* pKey = reinterpret_cast<const uint8_t*>(key.data());
    std::vector<uint8_t> in = bytesOf("Plaintext");
    std::vector<uint8_t> out(in.size());
    size_t nOut = 0;
    ASSERT_TRUE(rc4::RC4(in.data(), in.size(), pKey, key.size(), out.data(), out.size(), nOut));
    EXPECT_EQ(nOut, in.size());
    EXPECT_EQ(rc4::ByteToHex(out.data(), nOut), "BBF316E8D940AF0AD3");
    EXPECT_EQ(std::string(in.begin(), in.end()), "Plaintext");  // input untouched

    // Too little room, null pointers and empty keys are refused without touching memory.
    std::vector<uint8_t> small(3);
    // The output needs as much room as the input: 3 bytes are offered for 9, and the call fails
    // instead of writing a shortened result.
    EXPECT_FALSE(rc4::RC4(in.data(), in.size(), pKey, key.size(), small.data(), small.size(), nOut));
    EXPECT_FALSE(rc4::RC4(nullptr, 4, pKey, key.size(), out.data(), out.size(), nOut));
    EXPECT_FALSE(rc4::RC4(in.data(), in.size(), nullptr, 3, out.data(), out.size(), nOut));
    EXPECT_FALSE(rc4::RC4(in.data(), in.size(), pKey, 0));
    EXPECT_FALSE(rc4::RC4(nullptr, 1, pKey, key.size()));
    // A null buffer is accepted only together with length 0; the line above shows the same pointer
    // refused at length 1.
    EXPECT_TRUE(rc4::RC4(nullptr, 0, pKey, key.size()));
    uint8_t state[rc4::kStateSize];
    EXPECT_FALSE(rc4::GetKey(nullptr, 3, state));
    EXPECT_FALSE(rc4::GetKey(pKey, key.size(), nullptr));
    EXPECT_EQ(rc4::Encrypt("abc", ""), "");
    EXPECT_EQ(rc4::Decrypt("BBF316", ""), "");
}

TEST_F(Rc4Test, HexTextReadsOnlyUpperCasePairs) {
    struct Case {
        const char* hex;
        bool ok;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"00FF7A", true, {0x00, 0xFF, 0x7A}},
        {"0A1x00", true, {0x0A}},       // stops at the first pair that is not upper-case hex
        {"ab", true, {}},               // lower case is not accepted
        {"ABC", false, {}},             // odd length
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // The two leftover bytes show that the output is replaced, not appended to, and that it
        // ends up empty even when the call returns false.
        std::vector<uint8_t> out{9, 9};
        EXPECT_EQ(rc4::HexToByte(c.hex, out), c.ok) << c.hex;
        EXPECT_EQ(out, c.bytes) << c.hex;
    }
    const uint8_t all[] = {0x00, 0x09, 0x0A, 0x7F, 0x80, 0xFF};
    // 0x09 and 0x0A sit on either side of the step from digits to letters, and 0x80 and 0xFF would
    // show a sign extension if bytes were read as signed.
    EXPECT_EQ(rc4::ByteToHex(all, sizeof(all)), "00090A7F80FF");
    EXPECT_EQ(rc4::ByteToHex(nullptr, 4), "");
}

TEST_F(Rc4Test, EncryptDecryptRoundTripAndZeroByteEnd) {
    const std::string key = "Test.key-for_rc4-roundTrip";
    for (const std::string& text : {std::string("abc"), std::string("\xE6\xB5\x8B\xE8\xAF\x95 name"),
                                    std::string(300, 'x'), std::string()}) {
        std::string hex = rc4::Encrypt(text, key);
        EXPECT_EQ(hex.size(), text.size() * 2);
        EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(rc4::Decrypt(hex, key), text);
    }
    // A deciphered zero byte ends the text.
    std::string withZero("ab\0cd", 5);
    // All five bytes are enciphered, but the text comes back as two, so this string route does not
    // carry binary data.
    EXPECT_EQ(rc4::Decrypt(rc4::Encrypt(withZero, key), key), "ab");
    // The same text under another key deciphers to something else.
    EXPECT_NE(rc4::Decrypt(rc4::Encrypt("abc", key), "other"), "abc");
    EXPECT_EQ(rc4::Decrypt("ABC", key), "");  // odd length
}

}  // namespace
