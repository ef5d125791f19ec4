#pragma once

#include "data/query.h"

#include <QDateTime>
#include <QString>

#include <array>

namespace amendments {

/** The three votes of a change request and the decision on its contact details, as stored. */
struct RequestVotes
{
    static inline const QString Accept = QStringLiteral("Accept");
    static inline const QString Reject = QStringLiteral("Reject");

    struct Vote
    {
        QString name, result, reference;
        QDateTime date;
        /**
         * A vote is cast when its voter's name is not empty. (Counting only
         * names of six or more characters would lose the vote of an operator
         * with a short name: it could be cast again, and the next never opened.)
         */
        bool cast() const { return !name.trimmed().isEmpty(); }
    };
    std::array<Vote, 3> vote;
    QString addup, addupres;

    /** The right that casts vote n: "Pol Change Vote1" to "Pol Change Vote3"; the last also decides the contact details. */
    static int rightOf(int n) { return 116 + n; }

    /** Read from a row of `branchchanges`. */
    static RequestVotes of(const data::Query& row)
    {
        RequestVotes v;
        for (int n = 1; n <= 3; ++n) {
            Vote& x = v.vote[n - 1];
            x.name = row.field(QStringLiteral("vote%1").arg(n)).asString();
            x.result = row.field(QStringLiteral("vote%1res").arg(n)).asString();
            x.reference = row.field(QStringLiteral("vote%1ref").arg(n)).asString();
            x.date = row.field(QStringLiteral("vote%1date").arg(n)).asDateTime();
        }
        v.addup = row.field("addup").asString().trimmed();
        v.addupres = row.field("addupres").asString();
        return v;
    }
};

} // namespace amendments
