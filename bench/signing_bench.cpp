// A signature of 2,000 pen reports completed into a filed PDF: the
// signature bitmap rendered, a one-page document with its lines and the
// signature written to its temporary file, the store row inserted and the
// bytes loaded into it; against the mysql client inserting the same row and
// blob on the same server. Run against any database created from schema/,
// with the server's settings as scripts/dbserver env prints them:
//
//   cmake -S . -B build -DBRANNOCK_BUILD_BENCH=ON && cmake --build build --target bench_signing
//   eval "$(scripts/dbserver env DIR)"; export BRANNOCK_DB_SOCKET ...
//   BRANNOCK_BENCH_DB=b_signing QT_QPA_PLATFORM=offscreen build/bench/bench_signing
//
// The rows go to member "B0000078" (table imagelibrary78), deleted first.
// The client's cost per row is the difference between a run of N rows and a
// run of one, so its start-up is not counted.
#include "data/data.h"
#include "data/serverenvironment.h"
#include "memberdocs/documentstore.h"
#include "mysqlclient.h"
#include "print/pdfdocument.h"
#include "signing/completion.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int Reports = 2000;
const QString kMember = QStringLiteral("B0000078");

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

/** A signature's reports: strokes of 50 touching reports, each ended by one lifting report. */
std::vector<signing::TMyPenData> signatureReports()
{
    std::vector<signing::TMyPenData> out;
    for (int i = 0; i < Reports; ++i) {
        signing::TMyPenData r;
        r.sw = i % 51 == 50 ? 0 : 1;
        r.x = std::uint16_t(800 + 8000.0 * i / Reports);
        r.y = std::uint16_t(2000 + 1200 * std::sin(i / 15.0));
        out.push_back(r);
    }
    return out;
}

signing::PadPoint toScreen(const signing::TMyPenData& r)
{
    return {int(800u * r.x / 9600u), int(480u * r.y / 5760u)};
}

QByteArray completedPdf(const std::vector<signing::TMyPenData>& reports, const QString& file)
{
    const print::Bitmap signature = signing::RenderSignature(reports, 800, 480, toScreen);
    print::PdfDocument doc({QString::fromLatin1(memberdocs::SignedPdfAuthor),
                            QString::fromLatin1(memberdocs::SignedPdfCreator), QDateTime::currentDateTime()});
    doc.addPage();
    for (int line = 0; line < 30; ++line)
        doc.textOut(50, 780 - 14 * line, QStringLiteral("Line %1 of the signed document for %2").arg(line).arg(kMember));
    signing::SignedCompletion::placeSignature(doc, QStringLiteral("image1"), signature, signing::SingleSignerPlace);
    return doc.save(file);
}

void BM_CompleteAndFile(benchmark::State& state)
{
    data::Connection db(params());
    db.exec(QStringLiteral("DELETE FROM imagelibrary78 WHERE LidNo = 'B0000078'"));
    const auto reports = signatureReports();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("claim-noti.pdf"));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = completedPdf(reports, file);
        bytes = pdf.size();
        benchmark::DoNotOptimize(
            signing::SignedCompletion::file(db, kMember, QStringLiteral("Claim Notification 2026-3-4"), pdf, "Bench"));
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_CompleteAndFile)->Unit(benchmark::kMillisecond);

// The same row and blob as literals: the values come from this program, never from outside.
double clientSeconds(int rows, const QByteArray& pdf)
{
    const QByteArray insert = "INSERT INTO imagelibrary78 (LidNo, `Description`, ImageType, `user`, Datemod, imageblob) "
                              "VALUES ('B0000078', 'Claim Notification 2026-3-4', 'pdf', 'Bench', CURRENT_TIMESTAMP, X'" +
                              pdf.toHex() + "');\n";
    return bench::mysqlClientSeconds(params(), insert.repeated(rows));
}

void BM_MysqlClientSameRow(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray pdf = completedPdf(signatureReports(), dir.filePath(QStringLiteral("claim-noti.pdf")));
    const int n = int(state.range(0));
    for (auto _ : state) {
        const double many = clientSeconds(n + 1, pdf);
        const double one = clientSeconds(1, pdf);
        state.SetIterationTime(std::max(0.0, many - one) / n);
    }
}
BENCHMARK(BM_MysqlClientSameRow)->Arg(20)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
