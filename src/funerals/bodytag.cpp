/*
 * Completes a typed body tag and looks one up in the body register, which is compared with the
 * text exactly as passed.
 */
#include "funerals/bodytag.h"

#include "data/data.h"

namespace funerals {

QString formatBodyTag(const QString& typed, const QString& branchBox, const QString& operatorBranch)
{
    constexpr int Digits = 7;
    QString tag = typed.rightJustified(Digits, QLatin1Char('0'));
    // A tag given two letters has nine characters, so completing it again changes nothing.
    if (tag.size() == Digits) {
        const QString& branch = branchBox.size() < 2 ? operatorBranch : branchBox;
        tag.prepend(branch.left(2));
    }
    return tag;
}

bool inBodyRegister(data::Connection& db, const QString& tag)
{
    data::Query q(db, QStringLiteral("SELECT tranid FROM body WHERE bodytag = :tag LIMIT 1"));
    q.bind("tag", tag).open();
    return !q.eof();
}

} // namespace funerals
