#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace signing {

// The arrears declaration, shared by its page on the pad and its PDF.

/** Item 1: the notification on the policy, its first line naming the member. */
QStringList DeclarationNotice(const QString& member);
/**
 * The items after the notice, each a list of lines without its number:
 * kind "1" (premium late within the month) two items, kind "2" (a double
 * premium due) three; another kind none.
 */
std::vector<QStringList> DeclarationItems(const QString& kind);

} // namespace signing
