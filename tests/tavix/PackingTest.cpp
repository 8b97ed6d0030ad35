/*
 * Packing and unpacking must give back the same bytes, keep the form of values already stored, and
 * turn bad input into empty text, while a failed compression throws.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tavix/Classes/TxUtils.h"

namespace quorvel {
namespace {

TEST(Packing, KeepsTheFormThatStoredValuesHave) {
    for (const auto& [text, packed] :
         {std::pair{"0", "eNozAAAAMQAx"}, {"abc", "eNpLTEoGAAJNASc="}, {"", "eNoDAAAAAAE="}}) {
        EXPECT_EQ(TxUtils::compress(text), packed);
        EXPECT_EQ(TxUtils::deCompress(packed), text);
    }
}

TEST(Packing, GivesBackAnyBytesOfAnyLength) {
    engine::Random random;
    for (const std::size_t length : {1, 2, 3, 32768, 100'000}) {
        std::string noise(length, '\0');
        for (char& byte : noise) byte = static_cast<char>(random.next());
        EXPECT_TRUE(TxUtils::deCompress(TxUtils::compress(noise)) == noise) << length;
    }
}

TEST(Packing, ForgivesTheEndingButNotDamage) {
    EXPECT_EQ(TxUtils::deCompress("eNpLTEoGAAJNASc"), "abc");
    EXPECT_EQ(TxUtils::deCompress("eNozAAAAMQAx\nmore"), "0");
    // The last one is the packed "abc" with its final checksum byte changed from 0x27 to 0x28, so
    // only the Adler-32 check can tell.
    for (const char* damaged : {"", "0", "plain words", "eNpLTEoG", "eNpLTEoGAAJNASg="}) {
        EXPECT_EQ(TxUtils::deCompress(damaged), "") << damaged;
    }
}

TEST(Packing, AFailureIsNotPassedOffAsAnEmptyStream) {
    // zlib takes levels from -1 to 9.
    constexpr int kNoSuchLevel = 10;
    EXPECT_THROW(TxUtils::zLib_compress_string("250", kNoSuchLevel), std::runtime_error);
}

TEST(Packing, RefusesToUnpackABomb) {
    // A single byte over the limit is enough for the refusal.
    const std::string bomb = TxUtils::zLib_compress_string(std::string(TxUtils::kMaxUnpackedSize + 1, 'x'), 1);
    EXPECT_EQ(TxUtils::zLib_decompress_string(bomb).size(), 0U);
}

}  // namespace
}  // namespace quorvel
