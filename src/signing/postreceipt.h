#pragma once

#include <QString>

namespace signing {

class SignedCompletion;

/**
 * The post item's `postsend` key in a line of the post list: its leading
 * digits, up to the first character that is not one (the blank after the
 * `tranid`). Empty when the line does not begin with a digit.
 */
QString PostItemKey(const QString& postLine);

/**
 * The post hand-over block of the completion (`Label8` "Post Received"):
 * the signed receipt filed with the member, the item received by the
 * collector of the hand-over panel `Panel12`, the panel hidden and the
 * member reloaded. Throws when the line names no registered post item.
 */
void CompletePostReceipt(SignedCompletion& completion);

} // namespace signing
