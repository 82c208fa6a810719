// The printed payables reminder list on an office whose program folder has lost its Fonts folder:
// the report is drawn in a face of the system, which kerns its figures, and still no number plate,
// due date, amount or policy number is broken over two lines. The PDF is read back line by line.
// (A run of its own: the program's faces, once loaded by a process, stay loaded.)
#include "officerows.h"
#include "pdftext.h"
#include "testdb.h"

#include "common/globals.h"
#include "common/jalali.h"
#include "common/textutil.h"
#include "platform/output/reportrenderer.h"
#include "platform/output/reporttext.h"
#include "reminders/forms/remindersforms.h"
#include "reminders/forms/tfrm_alarm_payments.h"

#include <QApplication>
#include <QPageLayout>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <QtTest>

using namespace OfficeRows;

class TstReminderPrint : public QObject
{
    Q_OBJECT

    QTemporaryDir m_noFonts; // a program folder's Fonts, empty

private slots:
    void initTestCase()
    {
        qApp->setLayoutDirection(Qt::RightToLeft); // the program's fonts are not loaded
        ReportText::setFontFolder(m_noFonts.path());
        QVERIFY2(ReportText::family() != QLatin1String("Vazir"), qPrintable(ReportText::family()));
    }

    void platesDatesAndAmountsStayWhole()
    {
        TestDb db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        InitGlobals();
        Vars().win = sampleWindows();
        // Two months of due dates: each row its own day.
        Vars().win.DateBefor_Ghest = QStringLiteral("1402/07/30");
        Vars().TodayJalali = QStringLiteral("1402/05/15");
        Vars().OfficeTitle = QStringLiteral("دفتر نمایندگی");

        // Vans and cars with long names and their plates, a due date, an amount and a policy number
        // of its own on every row. The plates' two-digit numbers are above every row number, so
        // that a number read on a printed line belongs to a plate.
        const int company = OfficeRows::company(QStringLiteral("بیمه پارسیان"));
        const int motor = line(company, 1, QStringLiteral("شخص ثالث"));
        const int vs = visitor(12, QStringLiteral("احمدی"));
        // Mostly short subjects, as an office's are, and some of every length up to several lines
        // (the page stays portrait and they wrap): on some of those a line of the subject column
        // ends inside the plate unless the plate is kept whole.
        const QStringList words = QStringLiteral("نیسان وانت دو کابین آبی رنگ مدل سال نود و هشت با بار و چادر و باربند "
                                                 "سقف بلند کمک فنر تقویت شده رینگ اسپرت لاستیک نو بیمه بدنه دارد "
                                                 "کاربری شخصی پلاک ملی شماره موتور و شاسی در پرونده")
                                      .split(u' ');
        QStringList vehicles;
        for (int k = 2; k <= int(words.size()); k += 2)
            vehicles << QStringList(words.mid(0, k)).join(u' ');
        constexpr int Rows = 60;
        QList<QStringList> plates;
        QStringList wholes;
        for (int i = 0; i < Rows; ++i) {
            const int cust = customer(QStringLiteral("کریمی %1").arg(i));
            const QString insNo = QStringLiteral("1402/%1/10000%2").arg(2100 + i).arg(i % 10);
            const Policy p = policy(motor, cust, vs, insNo);
            const QStringList plate{QString::number(70 + i % 29), QString::number(100 + 7 * i),
                                    QString::number(61 + i % 38)};
            execSql(QStringLiteral("UPDATE tbl_Ins SET Subject_Name = ?, Subject_No = ? WHERE idIns = ?"),
                    {i % 3 == 0 ? vehicles.at(i / 3 % vehicles.size()) : QStringLiteral("نیسان وانت"),
                     plate.at(0) + QStringLiteral(" د ") + plate.at(1) + QStringLiteral(" - ") + plate.at(2), p.idIns});
            const QString due = JalaliAddDays(QStringLiteral("1402/05/01"), i);
            const qint64 cost = 1000000 + qint64(i) * 1234567;
            instalment("pay", p.idRev, 1, due, cost);
            plates << plate;
            wholes << due << FormatMoney(cost) << insNo;
        }

        Tfrm_Alarm_Payments list;
        QVERIFY(list.hasRun());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("payables.pdf"));
        // On the portrait page the clerk chose: the subjects wrap in their narrow column.
        ReportDocument doc = list.printDocument();
        doc.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter),
                          true);
        ReportRenderer renderer(doc);
        QString error;
        QVERIFY2(renderer.writePdf(pdf, &error), qPrintable(error));
        if (qEnvironmentVariableIsSet("AGENCY_SHOT_DIR"))
            QFile::copy(pdf, qEnvironmentVariable("AGENCY_SHOT_DIR") + QStringLiteral("/payables-without-fonts.pdf"));

        // The printed lines, each as its figures: a date, an amount or a policy number is one
        // figure, a plate three.
        const QString text = PdfText(pdf, 0, 0, true);
        QVERIFY2(!text.trimmed().isEmpty(), "pdftotext read nothing");
        QList<QStringList> lines;
        static const QRegularExpression figure(QStringLiteral("[0-9][0-9,/]*"));
        for (const QString &l : text.split(u'\n')) {
            QStringList figures;
            for (auto m = figure.globalMatch(NormalizeDigits(l)); m.hasNext();)
                figures << m.next().captured();
            lines << figures;
        }
        const auto onOneLine = [&](const QStringList &parts) {
            for (const QStringList &l : lines)
                if (std::all_of(parts.begin(), parts.end(), [&](const QString &p) { return l.contains(p); }))
                    return true;
            return false;
        };
        for (const QString &w : wholes)
            QVERIFY2(onOneLine({w}), qPrintable(w + QStringLiteral(" is broken on paper")));
        for (const QStringList &plate : plates)
            QVERIFY2(onOneLine(plate), qPrintable(plate.join(u' ') + QStringLiteral(" is broken on paper")));
    }
};

QTEST_MAIN(TstReminderPrint)
#include "tst_reminderprint.moc"
