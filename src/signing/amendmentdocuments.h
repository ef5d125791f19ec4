#pragma once

#include <QDate>
#include <QString>

namespace signing {

class SignedCompletion;

/**
 * The first of the month that the amendments date their changes from: of
 * this month while today is before the 16th, else of the next month (and
 * year), written "01/" + month + "/" + year, the month without a leading
 * zero.
 */
QString FirstOfMonthLine(const QDate& today);

/**
 * The express-plan block of the completion: the request row, its number
 * the key of that insert, the signed document filed with the member, the
 * notification slip and the R 15 receipt.
 */
void CompleteExpressPlanAmendment(SignedCompletion& completion);

/**
 * The amendment block of the completion for the kind in `ComboBox234`: the
 * request row, its number the key of that insert, the signed document filed
 * with the member, the notification slip (while the document is drawn for
 * the cash and pensioner kinds, after the authority for the debit and stop
 * order kinds) and the payment step moved on. A payment kind records nothing
 * while the payment step is "stop done", "debit done", "pens done" or "all
 * done"; a text that is no kind records nothing.
 */
void CompleteAmendmentRequest(SignedCompletion& completion);

/**
 * The stop order mandate signed after its amendment ("stop done"): the
 * signing step "done", the deduction authority numbered by the amendment
 * the completion kept (`TForm3::AmendmentNumber`), filed with the member,
 * the notification slip, then "all done". A failure leaves "stop done": the
 * mandate is signed again under the same number.
 */
void CompleteAmendmentStopOrder(SignedCompletion& completion);

/** The debit order mandate ("debit done"): the authority filed, "all done", then the slip. */
void CompleteAmendmentDebitOrder(SignedCompletion& completion);

/** A pensioner's mandate ("pens done"): "all done", nothing drawn, filed or printed. */
void CompleteAmendmentPensioners(SignedCompletion& completion);

} // namespace signing
