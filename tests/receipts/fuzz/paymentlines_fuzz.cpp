// Every payment-line reader fed seeded random, truncated, overlong and
// binary lines. Built alone with the address and undefined-behaviour
// sanitizers: each line lies in a buffer of exactly its length, so a read
// beyond the line's end stops the program.
#include "receipts/paymentlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

using Reader = receipts::LineReading<receipts::DeductionFields> (*)(QStringView);

struct NamedReader
{
    const char* name;
    Reader read;
    const char* wellFormed; // a line the reader reads, to cut and stretch
};

const NamedReader readers[] = {
    {"pensioner", &receipts::ReadPensionerLine, "X12345678               80"},
    {"sassa", &receipts::ReadSassaLine, "QR01 PAY GRANT ID:800101500908X12345678   RA000100"},
    {"nature conservation", &receipts::ReadNatureConservationLine, "NY,a,b,12345/678,e,85.00"},
};

/** Reads one line held in a heap buffer of exactly its size and checks the outcome is whole. */
void readExactly(const NamedReader& r, const std::vector<char16_t>& chars)
{
    const std::unique_ptr<char16_t[]> buffer(new char16_t[std::max<size_t>(chars.size(), 1)]);
    std::copy(chars.begin(), chars.end(), buffer.get());
    const QStringView line(buffer.get(), qsizetype(chars.size()));
    const auto reading = r.read(line);
    switch (reading.use) {
    case receipts::LineUse::NotUsed:
        EXPECT_TRUE(reading.reason.isEmpty());
        break;
    case receipts::LineUse::Read:
        EXPECT_TRUE(reading.reason.isEmpty());
        EXPECT_GE(reading.fields.amount, 0);
        EXPECT_LE(reading.fields.amount, receipts::LargestFileAmount);
        EXPECT_LE(reading.fields.member.size(), qMax<qsizetype>(8, line.size()));
        break;
    case receipts::LineUse::Unreadable:
        EXPECT_FALSE(reading.reason.isEmpty());
        break;
    default:
        ADD_FAILURE() << "an outcome that is no outcome";
    }
}

std::vector<char16_t> chars(const char* text)
{
    std::vector<char16_t> out;
    for (const char* p = text; *p; ++p)
        out.push_back(char16_t(static_cast<unsigned char>(*p)));
    return out;
}

TEST(PaymentLinesFuzz, no_reader_reads_beyond_a_line_or_leaves_it_half_read)
{
    std::mt19937 random(20240315u);
    std::u16string alphabet = u"QRNYX0123456789 ,./\\\t\r";
    alphabet.push_back(u'\0');
    for (const NamedReader& r : readers) {
        SCOPED_TRACE(r.name);
        const std::vector<char16_t> good = chars(r.wellFormed);
        // Every cut of a good line, and the good line stretched by noise.
        for (size_t n = 0; n <= good.size(); ++n)
            readExactly(r, std::vector<char16_t>(good.begin(), good.begin() + std::ptrdiff_t(n)));
        for (int k = 0; k < 3000; ++k) {
            std::vector<char16_t> line;
            switch (k % 4) {
            case 0: // bytes of a binary file
                line.resize(random() % 120);
                for (char16_t& c : line)
                    c = char16_t(random() % 256);
                break;
            case 1: // the characters the layouts look for
                line.resize(random() % 80);
                for (char16_t& c : line)
                    c = alphabet[random() % alphabet.size()];
                break;
            case 2: { // a good line with some characters changed
                line = good;
                for (int m = int(random() % 4); m >= 0; --m)
                    line[random() % line.size()] = alphabet[random() % alphabet.size()];
                line.resize(random() % (line.size() + 1));
                break;
            }
            default: // overlong
                line = good;
                for (int m = int(random() % 5000); m > 0; --m)
                    line.push_back(alphabet[random() % alphabet.size()]);
            }
            readExactly(r, line);
        }
    }
}

} // namespace
