#include "funerals/bodytag.h"

namespace funerals {

QString formatBodyTag(const QString& typed, const QString& branchBox, const QString& operatorBranch)
{
    constexpr int Digits = 7;
    QString tag = typed.rightJustified(Digits, QLatin1Char('0'));
    if (tag.size() == Digits) {
        const QString& branch = branchBox.size() < 2 ? operatorBranch : branchBox;
        tag.prepend(branch.left(2));
    }
    return tag;
}

} // namespace funerals
