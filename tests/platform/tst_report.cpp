// Printed reports: the text of the PDF comes out whole and in reading order, pages and page
// footers are counted right, tables run over pages with their titles, totals add up, and the
// picture export writes one JPEG per page.
#include "common/globals.h"
#include "common/money.h"
#include "common/textutil.h"
#include "pdftext.h"
#include "platform/output/reportdocument.h"
#include "platform/output/reportrenderer.h"
#include "platform/output/reporttext.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// The text of one page as pdftotext reads it, folded as searches compare texts: direction marks
// and presentation forms gone, either kaf and yeh, ASCII digits.
QString pageText(const QString &pdf, int page)
{
    QString s = PdfText(pdf, page, page).normalized(QString::NormalizationForm_KC);
    s.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
    return FoldForSearch(s);
}

// Blanks and joiners do not take part: pdftotext places blanks freely where directions change.
QString squeezed(const QString &s)
{
    QString t = FoldForSearch(s);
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
    ReportTable t({ReportColumn{QStringLiteral("نام")},
                   ReportColumn{QStringLiteral("مبلغ"), CellFormat::Money, {}, true},
                   ReportColumn{QStringLiteral("تاريخ"), CellFormat::Date},
                   ReportColumn{QStringLiteral("شرح")}});
    t.countCaption = QStringLiteral("تعداد كل : ");
    for (int i = 0; i < rows; ++i)
        t.addRow({Names.at(i % Names.size()), qlonglong(12500000) + i, QStringLiteral("1403/05/12"),
                  i == 0 ? MixedLine : QStringLiteral("رديف %1").arg(i + 1)});
    doc.addTable(t);
    return doc;
}

// A table of `rows` rows made on the fly by its row source, as a list's full read gives them;
// `reads` counts the times the rows are read.
ReportTable generatedTable(int rows, int *reads)
{
    ReportTable t({ReportColumn::of(QStringLiteral("نام"), QStringLiteral("name")),
                   ReportColumn::of(QStringLiteral("شماره بيمه نامه"), QStringLiteral("no")),
                   ReportColumn::of(QStringLiteral("مبلغ"), QStringLiteral("amount"), CellFormat::Money),
                   ReportColumn::of(QStringLiteral("سررسيد"), QStringLiteral("due"), CellFormat::Date)});
    t.columns[2].total = true;
    t.countCaption = QStringLiteral("تعداد كل : ");
    ReportTable::RowSource source;
    source.expectedRows = rows;
    source.read = [rows, reads](const QStringList &fields, const std::function<bool(const QVariantList &)> &row,
                                QString *) {
        ++*reads;
        for (int i = 1; i <= rows; ++i) {
            QVariantList v;
            for (const QString &f : fields) {
                if (f == QLatin1String("name"))
                    v << Names.at(i % Names.size()) + QStringLiteral(" رديف %1").arg(i);
                else if (f == QLatin1String("no"))
                    v << QStringLiteral("1401/2137/%1").arg(100000 + i);
                else if (f == QLatin1String("amount"))
                    v << qlonglong(1000 * i);
                else
                    v << QStringLiteral("1403/05/12");
            }
            if (!row(v))
                break;
        }
        return true;
    };
    t.setRowSource(source);
    return t;
}

// The lines of a PDF page as pdftotext lays them out, each in the program's stored form.
QStringList pdfLines(const QString &pdf, int page)
{
    QStringList out;
    for (const QString &line : PdfText(pdf, page, page, true).split(u'\n'))
        out << FlatText(line);
    return out;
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
        ReportTable pay({ReportColumn{QStringLiteral("قسط")}, ReportColumn{QStringLiteral("سررسيد"), CellFormat::Date},
                         ReportColumn{QStringLiteral("مبلغ قسط"), CellFormat::Money, {}, true}});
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
        ReportTable t({ReportColumn{QStringLiteral("بيمه گر")}, ReportColumn{QStringLiteral("مبلغ"), CellFormat::Money, {}, true}});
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

    // Each column is as wide as what it holds: numbers, dates and policy numbers stay whole, a
    // title breaks only between its words, text wraps only between words, and a line break in a
    // cell is a line on paper.
    void widthsFromContent_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("lines"); // the lines of the cell; 0: at least two
        QTest::addColumn<QString>("whole"); // a part of the cell that stays on one printed line
        QTest::newRow("two-word title over small numbers")
            << QStringLiteral("شماره قسط") << int(CellFormat::Integer) << QStringLiteral("7") << 1 << QString();
        QTest::newRow("16-character policy number")
            << QStringLiteral("شماره بيمه نامه( الحاقيه )") << int(CellFormat::Text)
            << QStringLiteral("1401/2137/100001(12)") << 1 << QString();
        QTest::newRow("60-character name")
            << QStringLiteral("مشتري") << int(CellFormat::Text)
            << QStringLiteral("شركت خليج فارس پلاستيك و صنايع وابسته (مسئوليت محدود) , كوروش") << 0 << QString();
        QTest::newRow("name and code on two lines")
            << QStringLiteral("مشتري\nكد") << int(CellFormat::Text) << QStringLiteral("تبريزي , علي\n10335") << 2 << QString();
        QTest::newRow("money") << QStringLiteral("مبلغ پرداختي") << int(CellFormat::Money)
                               << QStringLiteral("1234567890") << 1 << QString();
        QTest::newRow("number plate in a wrapped subject")
            << QStringLiteral("موضوع بيمه") << int(CellFormat::Text)
            << QStringLiteral("موتورسيكلت هوندا سفيد رنگ مدل نود و هشت كاربري شخصي 47 ق 963 - 58") << 0
            << QStringLiteral("47 ق 963 - 58");
        QTest::newRow("date") << QStringLiteral("سررسيد") << int(CellFormat::Date) << QStringLiteral("1403/05/12") << 1 << QString();
    }

    void widthsFromContent()
    {
        QFETCH(QString, caption);
        QFETCH(int, format);
        QFETCH(QString, cell);
        QFETCH(int, lines);
        QFETCH(QString, whole);
        // The column beside columns of long text that want the rest of a landscape page and more.
        ReportTable t({ReportColumn(caption, CellFormat(format)), ReportColumn(QStringLiteral("شرح اول")),
                       ReportColumn(QStringLiteral("شرح دوم")), ReportColumn(QStringLiteral("شرح سوم"))});
        const QString longText = QString(QStringLiteral("كلمه بلند ")).repeated(30).trimmed();
        for (int i = 0; i < 5; ++i)
            t.addRow({format == int(CellFormat::Money) ? QVariant(cell.toLongLong()) : QVariant(cell), longText,
                      longText, longText});
        ReportDocument doc;
        doc.addTable(t);
        ReportRenderer r(doc);
        QVERIFY(r.prepare());
        const QString shown = FormatCell(format == int(CellFormat::Money) ? QVariant(cell.toLongLong()) : QVariant(cell),
                                         CellFormat(format));
        const int column = 1; // after the row number
        if (lines > 0)
            QCOMPARE(r.linesIn(0, column, shown), lines);
        else
            QVERIFY(r.linesIn(0, column, shown) >= 2);
        // No word of the cell or of the title is broken.
        for (const QString &word : shown.split(QRegularExpression(QStringLiteral("[ \n]")), Qt::SkipEmptyParts))
            QVERIFY2(r.linesIn(0, column, word) == 1, qPrintable(word));
        for (const QString &word : caption.split(QRegularExpression(QStringLiteral("[ \n]")), Qt::SkipEmptyParts))
            QVERIFY2(r.linesIn(0, column, word, true) == 1, qPrintable(word));
        // The column is no wider than its longest line needs (less than a third of the page).
        QVERIFY(r.columnWidths().value(0).value(column) < 250);

        if (!whole.isEmpty()) {
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("whole.pdf"));
            QVERIFY(r.writePdf(pdf));
            QVERIFY2(PdfHasLineWith(PdfText(pdf, 1, 1, true), whole), qPrintable(PdfText(pdf, 1, 1, true)));
        }

        // On paper the two lines of a cell are two lines, in the cell's own direction.
        if (cell.contains(u'\n')) {
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("lines.pdf"));
            QVERIFY(r.writePdf(pdf));
            const QStringList printed = pdfLines(pdf, 1);
            const auto lineOf = [&](const QString &part) {
                for (int i = 0; i < printed.size(); ++i)
                    if (printed.at(i).contains(FlatText(part)))
                        return i;
                return -1;
            };
            QVERIFY(lineOf(QStringLiteral("تبريزي")) >= 0);
            QVERIFY(lineOf(QStringLiteral("10335")) > lineOf(QStringLiteral("تبريزي")));
            QVERIFY(lineOf(QStringLiteral("كد")) > lineOf(QStringLiteral("مشتري")));
        }
    }

    // A table too wide for a portrait page turns the page; a long list whose few long names wrap
    // stays portrait, where it takes fewer pages; a page the user chose is kept.
    void pageTurnsForTablesTooWide()
    {
        const QString description = QStringLiteral("بيمه بدنه خودرو سواري شخصي با پوشش كامل حوادث و سرقت و شكست شيشه");
        const QString address = QStringLiteral("تهران خيابان انقلاب كوچه بهار پلاك دوازده طبقه سوم واحد هفت روبروي پارك");
        const auto wide = [&](int rows, int longEvery) {
            ReportTable t({ReportColumn(QStringLiteral("نام")), ReportColumn(QStringLiteral("شرح")),
                           ReportColumn(QStringLiteral("نشاني")), ReportColumn(QStringLiteral("مبلغ"), CellFormat::Money)});
            for (int i = 0; i < rows; ++i) {
                const bool longRow = longEvery > 0 && i % longEvery == 0;
                t.addRow({longRow ? QStringLiteral("شركت خليج فارس پلاستيك و صنايع وابسته (مسئوليت محدود)")
                                  : Names.at(i % Names.size()),
                          longEvery > 0 ? description.left(50) : description,
                          longEvery > 0 ? address.left(60) : address,
                          qlonglong(1000000 + i)});
            }
            ReportDocument doc;
            doc.addTable(t);
            return doc;
        };
        {
            ReportRenderer r(wide(5, 0));
            QCOMPARE(r.pageLayout().orientation(), QPageLayout::Landscape);
            QCOMPARE(r.linesIn(0, 3, address), 1);
        }
        {
            ReportRenderer r(wide(600, 20));
            QCOMPARE(r.pageLayout().orientation(), QPageLayout::Portrait);
            QVERIFY(r.linesIn(0, 1, QStringLiteral("شركت خليج فارس پلاستيك و صنايع وابسته (مسئوليت محدود)")) >= 2);
        }
        {
            ReportDocument doc = wide(5, 0);
            doc.setPageLayout(doc.pageLayout(), true);
            ReportRenderer r(doc);
            QCOMPARE(r.pageLayout().orientation(), QPageLayout::Portrait);
            // Something wraps to keep the table on the page.
            bool wraps = r.linesIn(0, 2, description) >= 2 || r.linesIn(0, 3, address) >= 2;
            for (const QString &name : Names)
                wraps = wraps || r.linesIn(0, 1, name) >= 2;
            QVERIFY(wraps);
        }
    }

    // A long list is read once, spooled and laid out page by page: its pages hold many rows, the
    // last page (drawn alone) ends with the last row and the count, and the fields that name the
    // printed rows and totals agree with what was printed.
    void longListReadOnceAndPagedFromItsSpool()
    {
        constexpr int Rows = 30000;
        int reads = 0;
        ReportDocument doc;
        doc.setField(ReportDocument::Title, QStringLiteral("ليست دريافتها"));
        doc.addTable(generatedTable(Rows, &reads));
        doc.setField(QStringLiteral("sum"), QStringLiteral("جمع : {total_2}   تعداد : {rows}"));
        doc.addSummary({QStringLiteral("sum")}, 1);
        ReportRenderer r(doc);
        QVERIFY(r.prepare());
        QCOMPARE(reads, 1);
        const int pages = r.pageCount();
        QVERIFY2(pages <= Rows / 40, qPrintable(QString::number(pages)));
        QCOMPARE(r.document().field(ReportDocument::PrintedRows), FormatMoney(Rows));
        QCOMPARE(r.document().field(QStringLiteral("total_2")), FormatMoney(qint64(1000) * Rows * (Rows + 1) / 2));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("last.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setPageLayout(r.pageLayout());
            writer.setResolution(300);
            QPainter painter(&writer);
            QVERIFY(r.paintPages(&painter, &writer, pages, pages));
        }
        QCOMPARE(reads, 1);
        const QString last = pageText(pdf, 1);
        QVERIFY(wordsInOrder(last, QStringLiteral("رديف %1").arg(Rows)));
        QVERIFY(wordsInOrder(last, QStringLiteral("تعداد كل : ") + FormatMoney(Rows)));
        QVERIFY(wordsInOrder(last, QStringLiteral("جمع : ") + FormatMoney(qint64(1000) * Rows * (Rows + 1) / 2)));
        QVERIFY(squeezed(last).contains(QStringLiteral("%1/%1").arg(pages)));
        QVERIFY(!squeezed(last).contains(squeezed(QStringLiteral("رديف %1").arg(Rows - 100))));
    }

    // The total and count lines never stand alone on the last page: the last row goes over with
    // them, at each length around the end of a page.
    void lastRowGoesWithItsTotals()
    {
        int reads = 0;
        const auto report = [&](int rows) {
            ReportDocument doc;
            doc.addTable(generatedTable(rows, &reads));
            return doc;
        };
        int first = 0; // the fewest rows that take two pages
        for (int rows = 20; rows < 200 && !first; ++rows) {
            ReportRenderer r(report(rows));
            if (r.pageCount() > 1)
                first = rows;
        }
        QVERIFY(first > 0);
        QTemporaryDir dir;
        for (int rows = first; rows <= first + 2; ++rows) {
            ReportRenderer r(report(rows));
            const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(rows));
            QVERIFY(r.writePdf(pdf));
            const QString last = pageText(pdf, r.pageCount());
            // The last row's policy number (1401/2137/1000NN) is on that page.
            QVERIFY2(squeezed(last).contains(QString::number(100000 + rows)), qPrintable(last));
            QVERIFY(wordsInOrder(last, QStringLiteral("تعداد كل : ") + FormatMoney(rows)));
        }
    }

    // A print stopped while its rows are read shows nothing; a list that cannot be read says why.
    void stoppedOrFailedPrintHasNoPages()
    {
        int reads = 0;
        ReportDocument doc;
        doc.addTable(generatedTable(5000, &reads));
        ReportRenderer stopped(doc);
        int asked = 0;
        QVERIFY(!stopped.prepare([&asked](int) { return ++asked < 3; }));
        QVERIFY(stopped.stopped());
        QCOMPARE(stopped.pageCount(), 0);
        QTemporaryDir dir;
        QVERIFY(!stopped.writePdf(dir.filePath(QStringLiteral("x.pdf"))));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);

        ReportTable broken = generatedTable(10, &reads);
        ReportTable::RowSource failing;
        failing.read = [](const QStringList &, const std::function<bool(const QVariantList &)> &, QString *error) {
            *error = QStringLiteral("database disk image is malformed");
            return false;
        };
        broken.setRowSource(failing);
        ReportDocument bad;
        bad.addTable(broken);
        ReportRenderer failed(bad);
        QVERIFY(!failed.prepare());
        QVERIFY(!failed.stopped());
        QCOMPARE(failed.errorString(), QStringLiteral("database disk image is malformed"));
        QCOMPARE(failed.pageCount(), 0);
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
