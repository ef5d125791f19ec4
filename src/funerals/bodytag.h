#pragma once

#include <QString>

namespace data {
class Connection;
}

namespace funerals {

/**
 * A body tag as page 1 completes it: two letters of the arranging branch and
 * a seven-digit number. The typed text gets "0" in front until it is seven
 * characters long; a text of exactly seven characters then gets the first
 * two characters of the branch box in front ("1234" on "Korvash" is
 * "Ko0001234"), or of the operator's branch when the branch box holds fewer
 * than two. A text longer than seven characters is kept as typed.
 */
QString formatBodyTag(const QString& typed, const QString& branchBox, const QString& operatorBranch);

/** Whether the body register holds a body of that tag. */
bool inBodyRegister(data::Connection& db, const QString& tag);

} // namespace funerals
