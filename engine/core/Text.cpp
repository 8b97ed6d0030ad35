/*
 * Formats text in the manner of printf, and converts between UTF-8 and whole code points. Decoding
 * checks each sequence and replaces what is malformed; encoding derives the number of bytes from
 * the size of the code.
 */
#include "engine/core/Text.h"

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>

namespace engine {

std::string format(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    // The first pass only measures; a negative result, an error, counts as no characters.
    std::string text(std::max(0, std::vsnprintf(nullptr, 0, pattern, arguments)), '\0');
    va_end(arguments);
    // Measuring used the arguments up, so the list must be started again.
    va_start(arguments, pattern);
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    va_end(arguments);
    return text;
}

std::u32string decodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xfffd;
    constexpr char32_t kLeastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    std::u32string characters;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        const int length = std::countl_one(lead);
        if (length < 2 || length > 4) {
            characters += length == 0 ? lead : kReplacement;
            continue;
        }
        char32_t code = lead & (0x7f >> length);
        int read = 1;
        // A byte that does not continue the sequence is left to be read as the next lead: E2 41
        // gives U+FFFD and then "A".
        for (; read < length && i < text.size() && (text[i] & 0xc0) == 0x80; ++read)
            code = code << 6 | (text[i++] & 0x3f);
        const bool isSurrogate = code >= 0xd800 && code <= 0xdfff;
        // The least code for each length rules out overlong forms: C0 80 yields 0, below 0x80.
        const bool valid = read == length && code >= kLeastOfLength[length] && code <= 0x10ffff && !isSurrogate;
        characters += valid ? code : kReplacement;
    }
    return characters;
}

std::string encodeUtf8(std::u32string_view characters) {
    constexpr unsigned kLeadMarks[] = {0, 0xc0, 0xe0, 0xf0};
    std::string text;
    for (const char32_t code : characters) {
        // U+20AC passes two of the three limits, so two bytes follow the lead: E2 82 AC.
        const int trailing = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
        text += static_cast<char>(kLeadMarks[trailing] | code >> 6 * trailing);
        for (int i = trailing - 1; i >= 0; --i) text += static_cast<char>(0x80 | (code >> 6 * i & 0x3f));
    }
    return text;
}

}  // namespace engine
