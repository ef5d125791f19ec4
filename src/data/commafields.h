#pragma once

// The fields of a line of an imported file, shared by the payment files'
// and the cancellation file's readers.

#include <QString>
#include <QStringView>

namespace data {

/**
 * The first `most` comma-separated fields of a line, each without its comma,
 * and where each starts when `starts` is given; returns how many there are.
 */
int splitCommaFields(QStringView line, QStringView* fields, int most, qsizetype* starts = nullptr);

/** A member number with leading "0" up to 8 characters; a longer one stays as it is. */
QString PaddedMemberNumber(QStringView number);

} // namespace data
