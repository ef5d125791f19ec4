#pragma once
// Lines for the fuzz tests of the line readers: every cut of a good line,
// then seeded random lines (bytes of a binary file, the characters a layout
// looks for, the good line with characters changed and cut, the good line
// stretched far beyond any real line). Each is handed over in a heap buffer
// of exactly its length, so that under the address sanitizer a read beyond
// the line's end stops the program.

#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

/** The characters of a text, one a byte, as the readers get a file's lines. */
inline std::vector<char16_t> latin1Chars(const char* text)
{
    std::vector<char16_t> out;
    for (const char* p = text; *p; ++p)
        out.push_back(char16_t(static_cast<unsigned char>(*p)));
    return out;
}

/** Calls read with each line; alphabet: the characters the layouts look for (a NUL is added). */
template <class Read>
void feedFuzzLines(std::uint32_t seed, std::u16string alphabet, const std::vector<char16_t>& good, int count, Read read)
{
    alphabet.push_back(u'\0');
    const auto exactly = [&read](const std::vector<char16_t>& chars) {
        const std::unique_ptr<char16_t[]> buffer(new char16_t[std::max<size_t>(chars.size(), 1)]);
        std::copy(chars.begin(), chars.end(), buffer.get());
        read(QStringView(buffer.get(), qsizetype(chars.size())));
    };
    for (size_t n = 0; n <= good.size(); ++n)
        exactly(std::vector<char16_t>(good.begin(), good.begin() + std::ptrdiff_t(n)));
    std::mt19937 random(seed);
    for (int k = 0; k < count; ++k) {
        std::vector<char16_t> line;
        switch (k % 4) {
        case 0:
            line.resize(random() % 120);
            for (char16_t& c : line)
                c = char16_t(random() % 256);
            break;
        case 1:
            line.resize(random() % 80);
            for (char16_t& c : line)
                c = alphabet[random() % alphabet.size()];
            break;
        case 2:
            line = good;
            for (int m = int(random() % 4); m >= 0; --m)
                line[random() % line.size()] = alphabet[random() % alphabet.size()];
            line.resize(random() % (line.size() + 1));
            break;
        default:
            line = good;
            for (int m = int(random() % 5000); m > 0; --m)
                line.push_back(alphabet[random() % alphabet.size()]);
        }
        exactly(line);
    }
}

} // namespace testsupport
