// Printed reports: the text of the PDF comes out whole and in reading order, pages and page
// footers are counted right, tables run over pages with their titles, totals add up, and the
// picture export writes one JPEG per page.
#include "common/globals.h"
#include "common/textutil.h"
#include "pdftext.h"
#include "platform/reportdocument.h"
#include "platform/reportrenderer.h"
#include "platform/reporttext.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// The text of one page as pdftotext reads it, in the program's stored form: direction marks and
// presentation forms gone, letters mapped as typed text is.
QString pageText(const QString &pdf, int page)
{
    QString s = PdfText(pdf, page, page).normalized(QString::NormalizationForm_KC);
    s.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
    return NormalizeTyped(s);
}

// Blanks and joiners do not take part: pdftotext places blanks freely where directions change.
QString squeezed(const QString &s)
{
    QString t = NormalizeTyped(s);
    t.remove(QRegularExpression(QStringLiteral("[\\s\\x{200C}\\x{200D}]+")));
    return t;
}

// The words of `expected` appear in `text` whole and in their order. A lone punctuation mark
// between a label and a number is left out: pdftotext puts it on either side of the number.
bool wordsInOrder(const QString &text, const QString &expected, qsizetype *from = nullptr)
{
    const QString flat = squeezed(text);
    qsizetype at = from ? *from : 0;
    for (const QString &word : expected.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (!word.contains(QRegularExpression(QStringLiteral("[\\w]"))))
            continue;
        const qsizetype i = flat.indexOf(squeezed(word), at);
        if (i < 0)
            return false;
        at = i + squeezed(word).size();
    }
    if (from)
        *from = at;
    return true;
}

int pdfPages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QImage demoLogo()
{
    QImage img(120, 120, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 90, 160));
    p.setPen(Qt::NoPen);
    p.drawEllipse(10, 10, 100, 100);
    p.setBrush(Qt::white);
    p.drawRect(50, 25, 20, 70);
    return img;
}

const QStringList Names = {
    QStringLiteral("علي رضايي كرماني"), QStringLiteral("زهرا حسيني"), QStringLiteral("محمد مالكي"),
    QStringLiteral("ليلي نيك‌نام"), QStringLiteral("پژمان چگيني"), QStringLiteral("شركت ساختماني آتيه"),
};
const QString MixedLine = QStringLiteral("بيمه نامه شماره ABC-123 صادر شد");

ReportDocument listReport(int rows)
{
    ReportDocument doc;
    doc.setField(ReportDocument::Title, QStringLiteral("ليست دريافتها"));
    doc.setField(ReportDocument::SubTitle, QStringLiteral("مشتري : علي رضايي"));
    doc.setField(ReportDocument::DateWindow, QStringLiteral("از : 1403/01/01     تا : 1403/12/29"));
    doc.setField(ReportDocument::ReportDate, QStringLiteral("تاريخ گزارش : 1403/05/12"));
    doc.setField(ReportDocument::OfficeName, QStringLiteral("نمايندگي بيمه آرمان كد 1234"));
    doc.setLogo(demoLogo());
    ReportTable t({{QStringLiteral("نام"), 3, CellFormat::Text},
                   {QStringLiteral("مبلغ"), 2, CellFormat::Money, {}, true},
                   {QStringLiteral("تاريخ"), 1.5, CellFormat::Date},
                   {QStringLiteral("شرح"), 4, CellFormat::Text}});
    t.countCaption = QStringLiteral("تعداد كل : ");
    for (int i = 0; i < rows; ++i)
        t.addRow({Names.at(i % Names.size()), qlonglong(12500000) + i, QStringLiteral("1403/05/12"),
                  i == 0 ? MixedLine : QStringLiteral("رديف %1").arg(i + 1)});
    doc.addTable(t);
    return doc;
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString dist = qEnvironmentVariable("AGENCY_DIST_DIR");
        QVERIFY2(QFile::exists(dist + QStringLiteral("/Fonts/Vazir-Regular.ttf")), "the program folder has no fonts");
        ReportText::setFontFolder(dist + QStringLiteral("/Fonts/"));
        QCOMPARE(ReportText::family(), QStringLiteral("Vazir"));
    }

    void pdfTextComesOutWholeAndInOrder()
    {
        QTemporaryDir dir;
        const QString pdf = qEnvironmentVariableIsSet("REPORT_KEEP") ? QStringLiteral("/tmp/list.pdf") : dir.filePath(QStringLiteral("list.pdf"));
        ReportRenderer r(listReport(120));
        QString error;
        QVERIFY2(r.writePdf(pdf, &error), qPrintable(error));
        const int pages = r.pageCount();
        QVERIFY(pages >= 3);
        QCOMPARE(pdfPages(pdf), pages);

        QString all;
        for (int p = 1; p <= pages; ++p) {
            const QString text = pageText(pdf, p);
            // Every page has its header and its "page / pages" footer.
            QVERIFY(squeezed(text).contains(squeezed(QStringLiteral("ليست دريافتها"))));
            QVERIFY(squeezed(text).contains(squeezed(QStringLiteral("نمايندگي بيمه آرمان كد 1234"))));
            QVERIFY2(squeezed(text).contains(QStringLiteral("%1/%2").arg(p).arg(pages)), qPrintable(text.right(200)));
            all += text;
        }
        const QString flat = squeezed(all);
        for (const QString &name : Names)
            QVERIFY2(wordsInOrder(all, name), qPrintable(name));
        QVERIFY(wordsInOrder(all, MixedLine));
        QVERIFY(all.contains(QStringLiteral("1403/05/12")));
        QVERIFY(all.contains(QStringLiteral("12,500,000")));
        // Rows in their order: the descriptions of rows 2..120 appear one after another.
        qsizetype at = 0;
        for (int i = 2; i <= 120; ++i) {
            const qsizetype next = flat.indexOf(squeezed(QStringLiteral("رديف %1").arg(i)) , at);
            QVERIFY2(next > at, qPrintable(QString::number(i)));
            at = next;
        }
        // The grand total and the count close the list.
        qint64 sum = 0;
        for (int i = 0; i < 120; ++i)
            sum += 12500000 + i;
        QVERIFY(all.contains(FormatMoney(sum)));
        QVERIFY(wordsInOrder(all, QStringLiteral("تعداد كل : 120")));
    }

    void tablesSideBySideRunOverPagesTogether()
    {
        ReportDocument doc;
        doc.setField(ReportDocument::Title, QStringLiteral("مشخصات بيمه نامه"));
        doc.setField(QStringLiteral("f1"), QStringLiteral("رشته بيمه : آتش سوزي / مسكوني"));
        doc.setField(QStringLiteral("f2"), QStringLiteral("حق بيمه كل : 45,000,000"));
        doc.addFields({QStringLiteral("f1"), QStringLiteral("f2")});
        ReportTable pay({{QStringLiteral("قسط"), 1}, {QStringLiteral("سررسيد"), 2, CellFormat::Date},
                         {QStringLiteral("مبلغ قسط"), 2, CellFormat::Money, {}, true}});
        pay.heading = QStringLiteral("پرداختها");
        ReportTable rec = pay;
        rec.heading = QStringLiteral("دريافتها");
        for (int i = 0; i < 70; ++i)
            pay.addRow({i == 0 ? QStringLiteral("پيش") : QString::number(i), QStringLiteral("1403/05/12"), qlonglong(1000 * (i + 1))});
        for (int i = 0; i < 30; ++i)
            rec.addRow({i == 0 ? QStringLiteral("پيش") : QString::number(i), QStringLiteral("1403/06/12"), qlonglong(2000 * (i + 1))});
        doc.addTablesSideBySide({pay, rec});
        doc.setField(QStringLiteral("sum"), QStringLiteral("كل حق بيمه : 45,000,000"));
        doc.addSummary({QStringLiteral("sum")}, 1);

        QTemporaryDir dir;
        const QString pdf = qEnvironmentVariableIsSet("REPORT_KEEP") ? QStringLiteral("/tmp/policy.pdf") : dir.filePath(QStringLiteral("policy.pdf"));
        ReportRenderer r(doc);
        QVERIFY(r.writePdf(pdf));
        QVERIFY(r.pageCount() >= 2);
        QString all;
        for (int p = 1; p <= r.pageCount(); ++p) {
            const QString text = pageText(pdf, p);
            // The payable table still runs on every page, so its titles open every page.
            QVERIFY(squeezed(text).contains(squeezed(QStringLiteral("مبلغ قسط"))));
            all += text;
        }
        // 70 * 71 / 2 * 1000 and 30 * 31 / 2 * 2000
        QVERIFY(all.contains(QStringLiteral("2,485,000")));
        QVERIFY(all.contains(QStringLiteral("930,000")));
        QVERIFY(wordsInOrder(all, QStringLiteral("كل حق بيمه : 45,000,000")));
        QVERIFY(wordsInOrder(all, QStringLiteral("رشته بيمه : آتش سوزي / مسكوني")));
        // The receivable table ended on the first page: its heading appears once.
        QCOMPARE(squeezed(all).count(squeezed(QStringLiteral("دريافتها"))), 1);
    }

    void groupsHaveTheirOwnTotals()
    {
        ReportDocument doc;
        ReportTable t({{QStringLiteral("بيمه گر"), 2}, {QStringLiteral("مبلغ"), 1, CellFormat::Money, {}, true}});
        t.groupColumn = 0;
        t.addRow({QStringLiteral("آسيا"), 100});
        t.addRow({QStringLiteral("آسيا"), 250});
        t.addRow({QStringLiteral("البرز"), 1000});
        doc.addTable(t);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("g.pdf"));
        ReportRenderer r(doc);
        QVERIFY(r.writePdf(pdf));
        const QString text = pageText(pdf, 1);
        QVERIFY(text.contains(QStringLiteral("350")));
        QVERIFY(text.contains(QStringLiteral("1,350")));
        QVERIFY(squeezed(text).indexOf(squeezed(QStringLiteral("البرز"))) > squeezed(text).indexOf(QStringLiteral("350")));
    }

    void jpegPagesAndPageSetup()
    {
        QTemporaryDir dir;
        ReportRenderer r(listReport(120));
        const int portrait = r.pageCount();
        QStringList files;
        QString error;
        QVERIFY2(r.writeJpegs(dir.path(), QStringLiteral("list"), 72, &files, &error), qPrintable(error));
        QCOMPARE(files.size(), portrait);
        const QImage first(files.first());
        QCOMPARE(first.size(), QSize(595, 842));
        // A landscape page holds fewer rows: more pages.
        r.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                    QPageLayout::Millimeter));
        QVERIFY(r.pageCount() > portrait);
    }

    void failedWriteLeavesNothing()
    {
        QTemporaryDir dir;
        ReportRenderer r(listReport(3));
        QString error;
        QVERIFY(!r.writePdf(dir.filePath(QStringLiteral("no/such/folder/x.pdf")), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!r.writeJpegs(dir.filePath(QStringLiteral("missing")), QStringLiteral("x"), 72, nullptr, &error));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }

    // A saved PDF gets the mode the umask gives a new file, and keeps the mode of a file it replaces.
    void pdfFileModeFollowsTheUmask()
    {
        QTemporaryDir dir;
        const QString fresh = dir.filePath(QStringLiteral("new.pdf")), old = dir.filePath(QStringLiteral("old.pdf"));
        QFile f(old);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(::chmod(QFile::encodeName(old).constData(), 0640) == 0);
        ReportRenderer r(listReport(3));
        const mode_t before = ::umask(002);
        const bool wroteNew = r.writePdf(fresh), wroteOld = r.writePdf(old);
        ::umask(before);
        QVERIFY(wroteNew && wroteOld);
        const auto modeOf = [](const QString &path) {
            struct stat st;
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
        };
        QCOMPARE(modeOf(fresh), 0664);
        QCOMPARE(modeOf(old), 0640);
        QVERIFY(QFileInfo(old).size() > 1000);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
