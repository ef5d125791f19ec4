#pragma once

#include "print/letters.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <stdexcept>

namespace platform {
class EditionSettings;
}

/**
 * The bulk policy letters of the System Admin panel: a page-1 letter under
 * the letterhead and, for three of them, the policy contract on the pages
 * after it. The clause wording of the contracts is not built in: it comes
 * from the clause file "contracts.txt" (ContractClauses), which the company
 * keeps with its approved wording; the headings, the fixed quoted texts,
 * the benefit tables, the services and the page breaks are laid out here.
 *
 * Page 1 is in "times"; the contract pages in the canvas's own typeface, 11
 * point. Every page ends with the footer "Authorised Financial Services
 * Provider" at (300, 1100).
 */
namespace print {

class Bitmap;
class PdfDocument;

enum class PolicyLetter {
    ExecutiveContract, ///< "ee letter": the Executive plan's contract letter, 4 pages
    GoldenContract,    ///< "gg letter": the Golden plan's contract letter, 4 pages
    MoveWithContract,  ///< "All letter": the take-over letter with the five-plan contract, 6 pages
    Move,              ///< "all ee gg": the take-over letter alone, 1 page
};

/** The member's columns a letter prints, as stored. */
struct PolicyLetterMember
{
    QString lidno, shortname, ini, sur, pobox, street, city, zip;
};

/** The edition settings the letters print. */
struct PolicyLetterSettings
{
    Letterhead letterhead;
    QString providerNumber;           ///< `ProviderNumber`
    QString claimsEmail;              ///< `ClaimsEmailAddress`
    QString underwriterRegistration;  ///< `UnderwriterRegistrationNumber`
    QStringList underwriterPostal;    ///< `UnderwriterPostalAddress`, three lines
    std::array<QStringList, 2> ombud; ///< `OmbudAddresses`, two blocks of five lines

    /** The company's postal address: the lines of the letterhead's "ALL BRANCHES" block. */
    const QStringList& companyPostal() const { return letterhead.of(LetterheadBlock::AllBranches); }

    static PolicyLetterSettings fromSettings(const platform::EditionSettings& settings);
};

/** A clause the contract prints that the clause file lacks. */
class MissingClause : public std::runtime_error
{
public:
    explicit MissingClause(const QString& number);
    const QString& number() const { return m_number; }

private:
    QString m_number;
};

/**
 * The clause wording: each clause number with its paragraphs. The file's
 * format: "[number]" on a line of its own starts a clause, each line after
 * it is a paragraph; lines starting with "#" and empty lines are skipped.
 */
class ContractClauses
{
public:
    static ContractClauses parse(const QString& text);

    /** The clause's paragraphs; MissingClause when the file has none of that number. */
    const QStringList& of(const QString& number) const;
    bool has(const QString& number) const { return m_clauses.contains(number); }

private:
    QHash<QString, QStringList> m_clauses;
};

/** The clause file's name, in the program folder. */
inline constexpr char ContractClauseFile[] = "contracts.txt";

/** The clause numbers the letter's contract prints (none for the take-over letter alone), in the order printed. */
QStringList ContractClauseNumbers(PolicyLetter letter);

/** The letter date: "23 January 2017" for the contract letters, "April 2016" for the take-over letters. */
QString PolicyLetterDate(PolicyLetter letter);
/** The pages of the letter: 4, 4, 6 and 1. */
int PolicyLetterPages(PolicyLetter letter);

/**
 * Draws the whole letter into the document, which has no page yet: page 1
 * with the logo at (5, 715) points, the letterhead, the date, "Notification"
 * and the letter's lines; then the contract pages. MissingClause when the
 * clauses lack one the contract prints.
 */
void DrawPolicyLetter(PdfDocument& doc, const Bitmap& logo, PolicyLetter letter, const PolicyLetterMember& member,
                      const PolicyLetterSettings& settings, const ContractClauses& clauses);

} // namespace print
