#pragma once

#include "signing/tform3.h"

#include <optional>

namespace shell {
class TForm1;
}

namespace signing {

/** One screen of a branch's new-policy application: the window's final title and the pad's own lines. */
struct NewPolicyPage
{
    QString title;
    PageText pad;
};

/**
 * The application screen that the step `Label2796` names exactly ("1" to
 * "5", "stop", "debit"): writes its window lines into the signature window
 * and returns its title and pad lines. Another step writes nothing and
 * gives no screen. Reads the branch application screen, the login and the
 * company names; writes no records.
 */
std::optional<NewPolicyPage> PrepareNewPolicyPage(TForm3& window, shell::TForm1& main);

/** The pad lines every signing page has: the line to sign on, its prompt and the document (or role) line. */
PageText SignatureLines(const QString& documentLine);
/** The pad lines every page to sign has: the line to sign on (36 underscores) and its prompt. */
PageText SignOnLines();

/** A date as the signed documents write it: year-month-day without leading zeros. */
QString DocumentDate(const QDate& date);

/** The English name of a month, 1 to 12. */
QString EnglishMonth(int month);

} // namespace signing
