// Every payment-line reader fed seeded random, truncated, overlong and
// binary lines. Built alone with the address and undefined-behaviour
// sanitizers: each line lies in a buffer of exactly its length, so a read
// beyond the line's end stops the program.
#include "receipts/paymentlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

/** What the checks look at in any reader's outcome. */
struct Outcome
{
    receipts::LineUse use;
    bool hasReason;
    qint64 amount;     ///< -1 for a kind without an amount
    qsizetype longest; ///< the longest text field read
};

template <class Fields>
Outcome outcome(const receipts::LineReading<Fields>& r, qint64 amount, qsizetype longest)
{
    return {r.use, !r.reason.isEmpty(), amount, longest};
}

Outcome deduction(const receipts::LineReading<receipts::DeductionFields>& r)
{
    return outcome(r, r.fields.amount, r.fields.member.size());
}

struct NamedReader
{
    const char* name;
    std::function<Outcome(QStringView)> read;
    const char* wellFormed; // a line the reader reads, to cut and stretch
};

const NamedReader readers[] = {
    {"pensioner", [](QStringView l) { return deduction(receipts::ReadPensionerLine(l)); },
     "X12345678               80"},
    {"sassa", [](QStringView l) { return deduction(receipts::ReadSassaLine(l)); },
     "QR01 PAY GRANT ID:800101500908X12345678   RA000100"},
    {"nature conservation", [](QStringView l) { return deduction(receipts::ReadNatureConservationLine(l)); },
     "NY,a,b,12345/678,e,85.00"},
    {"debit order",
     [](QStringView l) {
         const auto r = receipts::ReadDebitOrderLine(l);
         const auto& f = r.fields;
         return outcome(r, f.amount,
                        std::max({f.reference.size(), f.name.size(), f.status.size(), f.reason.size(),
                                  f.member.size() - 8}));
     },
     "SN12345678EG,T MOKOENA,x,x,R85.00,x,x,x,x,UNPAID,x,NO FUNDS,rest of the bank line"},
    {"stop order",
     [](QStringView l) {
         const auto r = receipts::ReadStopOrderLine(l);
         return outcome(r, r.fields.amount, r.fields.member.size() - 8);
     },
     "60X1234567S,a,b,c,d,85.00,e"},
    {"staff",
     [](QStringView l) {
         const auto r = receipts::ReadStaffLine(l);
         qsizetype longest = 0;
         for (const QString& m : r.fields.members)
             longest = std::max(longest, m.size() - 8);
         return outcome(r, r.fields.total, longest);
     },
     "STAFF,x,y,105,1234,5678,"},
    {"debit rejection",
     [](QStringView l) {
         const auto r = receipts::ReadRejectionLine(l);
         return outcome(r, -1, std::max(r.fields.member.size() - 8, r.fields.reason.size()));
     },
     " A12345678S DEBIT REJECTED ............................................................................NO FUNDS   "},
    {"name check, debit orders",
     [](QStringView l) {
         const auto r = receipts::ReadNameCheckDebitLine(l);
         return outcome(r, -1, std::max(r.fields.member.size() - 8, r.fields.name.size()));
     },
     "NS12345678GE,T MOKOENA,xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
    {"name check, stop orders",
     [](QStringView l) {
         const auto r = receipts::ReadNameCheckStopLine(l);
         return outcome(r, -1, std::max(r.fields.member.size() - 8, r.fields.name.size() - 1));
     },
     "601234567   EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE123456   MOKOENA T rest"},
};

/** Reads one line held in a heap buffer of exactly its size and checks the outcome is whole. */
void readExactly(const NamedReader& r, const std::vector<char16_t>& chars)
{
    const std::unique_ptr<char16_t[]> buffer(new char16_t[std::max<size_t>(chars.size(), 1)]);
    std::copy(chars.begin(), chars.end(), buffer.get());
    const QStringView line(buffer.get(), qsizetype(chars.size()));
    const Outcome o = r.read(line);
    switch (o.use) {
    case receipts::LineUse::NotUsed:
        EXPECT_FALSE(o.hasReason);
        break;
    case receipts::LineUse::Read:
        EXPECT_FALSE(o.hasReason);
        EXPECT_GE(o.amount, -1);
        EXPECT_LE(o.amount, receipts::LargestFileAmount);
        EXPECT_LE(o.longest, line.size()); // nothing read that the line does not hold
        break;
    case receipts::LineUse::Unreadable:
        EXPECT_TRUE(o.hasReason);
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
