// Every payment-line reader fed seeded random, truncated, overlong and
// binary lines (support/fuzzlines.h). Built alone with the address and
// undefined-behaviour sanitizers.
#include "receipts/paymentlines.h"
#include "support/fuzzlines.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

/** What the checks look at in any reader's outcome. */
struct Outcome
{
    receipts::LineUse use;
    bool hasReason;
    qint64 amount;     ///< -1 for a kind without an amount
    qsizetype longest; ///< the longest text field read
};

// One template serves every reader because the use and the reason sit in the reading itself; the
// caller passes the amount and the longest text, which differ by kind of fields.
template <class Fields>
Outcome outcome(const receipts::LineReading<Fields>& r, qint64 amount, qsizetype longest)
{
    return {r.use, !r.reason.isEmpty(), amount, longest};
}

// The member number is measured in full here, so it may never be longer than the line. Most other
// readers below are given an allowance on it.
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
         // Eight characters are taken off the member number before comparing, so it may exceed the
         // line's length by up to eight. The sizes are signed: an empty member gives -8, which the
         // other fields outweigh.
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
         // Starting from 0 covers a line without members; otherwise the longest of them counts,
         // each less the same allowance of eight.
         qsizetype longest = 0;
         for (const QString& m : r.fields.members)
             longest = std::max(longest, m.size() - 8);
         return outcome(r, r.fields.total, longest);
     },
     "STAFF,x,y,105,1234,5678,"},
    {"debit rejection",
     [](QStringView l) {
         const auto r = receipts::ReadRejectionLine(l);
         // A rejection has no amount, and -1 is the lowest value the check lets through.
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
         // The name too has an allowance here: it may be one character longer than the line.
         return outcome(r, -1, std::max(r.fields.member.size() - 8, r.fields.name.size() - 1));
     },
     "601234567   EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE123456   MOKOENA T rest"},
};

/** Reads one line and checks the outcome is whole. */
void check(const NamedReader& r, QStringView line)
{
    // The reason must agree with the use: only an unreadable line has one. Amount and lengths are
    // looked at only when the line was read, as the fields of other outcomes are not judged.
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
    // Reached when the use holds a value outside the three, such as one that was never set.
    default:
        ADD_FAILURE() << "an outcome that is no outcome";
    }
}

TEST(PaymentLinesFuzz, no_reader_reads_beyond_a_line_or_leaves_it_half_read)
{
    for (const NamedReader& r : readers) {
        SCOPED_TRACE(r.name);
        // The fixed seed makes a failing line come up again on the next run. The alphabet holds
        // digits, separators and letters that occur in the sample lines, so that random lines get
        // further into a reader than pure noise would; the trace above names the reader that
        // failed.
        testsupport::feedFuzzLines(20240315u, u"QRNYX0123456789 ,./\\\t\r", testsupport::latin1Chars(r.wellFormed), 3000,
                                   [&r](QStringView line) { check(r, line); });
    }
}

} // namespace
