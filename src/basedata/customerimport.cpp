// The customer import.
#include "basedata/customerimport.h"

#include "basedata/basedatatexts.h"
#include "basedata/partyaccount.h"
#include "common/database.h"
#include "common/textutil.h"

#include <QSqlQuery>

namespace {

// Position of each customer column in the sheet.
struct SheetColumn
{
    int position;
    QString Customer::*member;
};
const SheetColumn kTextColumns[] = {
    {1, &Customer::family},      {2, &Customer::name},         {3, &Customer::meliCode},
    {4, &Customer::compCode},    {5, &Customer::birthDate},    {6, &Customer::mobile1},
    {7, &Customer::mobile2},     {8, &Customer::workAddress},  {9, &Customer::workTel},
    {10, &Customer::workFax},    {11, &Customer::homeAddress}, {12, &Customer::homeTel},
    {13, &Customer::job},        {17, &Customer::fatherName},  {18, &Customer::cardNo},
    {19, &Customer::cardSodoor}, {21, &Customer::email},       {22, &Customer::archiveNo},
    {23, &Customer::note},
};
constexpr int kTypeColumn = 14, kLegalColumn = 15, kSexColumn = 16, kMarriedColumn = 20;

// A coded cell matches an entry whatever its yeh and kaf letters and blanks around it.
bool sameCode(const QString &cell, const QString &entry)
{
    return NormalizePersianText(cell.trimmed()) == NormalizePersianText(entry);
}

bool isConstraintRefusal(const QSqlError &e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok && (code & 0xff) == 19; // SQLITE_CONSTRAINT and its extended codes
}

// The breakdown lines of the report.
const QString kWhyNoFamily = QStringLiteral("بدون نام خانوادگی : ");
const QString kWhyMeliCode = QStringLiteral("کد ملی تکراری : ");
const QString kWhyCompCode = QStringLiteral("کد رایانه ای تکراری : ");
const QString kWhyArchiveNo = QStringLiteral("کد بایگانی تکراری : ");
const QString kWhyRefused = QStringLiteral("رد شده توسط بانک اطلاعاتی : ");
const QString kRunUndone = QStringLiteral("انتقال انجام نشد و هیچ مشتری ای به نرم افزار اضافه نشد.");

} // namespace

QString ImportReport::text() const
{
    if (failed)
        return kRunUndone + Party::CrCr + error;
    QString t = BdText::ImportReportCopied1 + QString::number(copied) + BdText::ImportReportCopied2 + Party::CrCr +
                u' ' + QString::number(skipped()) + BdText::ImportReportSkipped;
    const std::pair<const QString *, int> reasons[] = {{&kWhyNoFamily, skippedNoFamily},
                                                       {&kWhyMeliCode, skippedMeliCode},
                                                       {&kWhyCompCode, skippedCompCode},
                                                       {&kWhyArchiveNo, skippedArchiveNo},
                                                       {&kWhyRefused, skippedRefused}};
    for (const auto &[why, n] : reasons)
        if (n > 0)
            t += Party::Cr + *why + QString::number(n);
    return t + Party::CrCr + BdText::ImportReportRule;
}

namespace CustomerImport {

int dataRowCount(const ImportRowSource &src) { return std::max(0, src.rowCount() - 1); }

Customer stage(const QStringList &cells)
{
    const auto cell = [&](int column) { return column < cells.size() ? cells.at(column) : QString(); };
    Customer c = Customers::blank();
    for (const SheetColumn &col : kTextColumns)
        c.*(col.member) = cell(col.position);
    const QString type = cell(kTypeColumn);
    c.custType = sameCode(type, BdText::TypeGood) ? BdText::TypeGood
                 : sameCode(type, BdText::TypeBad) ? BdText::TypeBad
                                                   : BdText::TypeUnknown;
    c.legalType = sameCode(cell(kLegalColumn), BdText::LegalEntity) ? BdText::LegalEntity
                                                                             : BdText::LegalPerson;
    c.sex = sameCode(cell(kSexColumn), BdText::SexFemale) ? BdText::SexFemale : BdText::SexMale;
    const QString married = cell(kMarriedColumn);
    c.married = sameCode(married, BdText::MarriedSingle) ? BdText::MarriedSingle
                : sameCode(married, BdText::MarriedYes)  ? BdText::MarriedYes
                                                         : BdText::MarriedUnknown;
    c.shortage = false;
    Customers::normalize(c);
    // The sheet's dates are not checked one by one: an impossible date is stored as none.
    if (!Party::isEmptyOrValidDate(c.birthDate))
        c.birthDate = BdText::NoDate;
    return c;
}

namespace {

class Importer
{
public:
    explicit Importer(QSqlDatabase db) : m_db(db), m_probe(db), m_insert(db)
    {
        const QStringList names = [] {
            QStringList n;
            for (const CustomerTextColumn &col : Customers::textColumns())
                n << QLatin1String(col.column);
            return n << QStringLiteral("Cust_Shortage");
        }();
        m_insertSql = QStringLiteral("INSERT INTO tbl_Customer (%1) VALUES (%2)")
                          .arg(names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u','));
        m_prepared = m_probe.prepare(QStringLiteral(
                         "SELECT (SELECT COUNT(*) FROM tbl_Customer WHERE ? <> '' AND Cust_MeliCode = ?), "
                         "(SELECT COUNT(*) FROM tbl_Customer WHERE ? <> '' AND Cust_CompCode = ?), "
                         "(SELECT COUNT(*) FROM tbl_Customer WHERE ? <> '' AND Cust_Archive_No = ?)")) &&
                     m_insert.prepare(m_insertSql);
    }

    bool prepared() const { return m_prepared; }
    QSqlError prepareError() const
    {
        return m_probe.lastError().isValid() ? m_probe.lastError() : m_insert.lastError();
    }

    // Counts the row in the report; false when the run must stop (the report says why).
    bool copy(const Customer &c, ImportReport &report)
    {
        if (c.family.isEmpty()) {
            ++report.skippedNoFamily;
            return true;
        }
        int i = 0;
        for (const QString *v : {&c.meliCode, &c.meliCode, &c.compCode, &c.compCode, &c.archiveNo, &c.archiveNo})
            m_probe.bindValue(i++, *v);
        if (!m_probe.exec() || !m_probe.next())
            return fail(report, m_probe.lastError());
        const int meli = m_probe.value(0).toInt(), comp = m_probe.value(1).toInt(), archive = m_probe.value(2).toInt();
        m_probe.finish();
        if (meli > 0) {
            ++report.skippedMeliCode;
            return true;
        }
        if (comp > 0) {
            ++report.skippedCompCode;
            return true;
        }
        if (archive > 0) {
            ++report.skippedArchiveNo;
            return true;
        }

        Transaction row(m_db);
        if (!row.ok())
            return fail(report, row.lastError());
        i = 0;
        for (const CustomerTextColumn &col : Customers::textColumns())
            m_insert.bindValue(i++, c.*(col.member));
        m_insert.bindValue(i, 0);
        if (!m_insert.exec()) {
            const QSqlError e = m_insert.lastError();
            if (!isConstraintRefusal(e))
                return fail(report, e);
            row.rollback();
            ++report.skippedRefused;
            return true;
        }
        const int id = m_insert.lastInsertId().toInt();
        QSqlError e;
        if (!PartyAccounts::insertCustomerAccount(id, c.family, c.name, m_db, &e)) {
            if (!isConstraintRefusal(e))
                return fail(report, e);
            row.rollback();
            ++report.skippedRefused;
            return true;
        }
        if (!row.commit())
            return fail(report, row.lastError());
        ++report.copied;
        return true;
    }

private:
    static bool fail(ImportReport &report, const QSqlError &e)
    {
        report.failed = true;
        report.error = dbErrorMessage(e);
        return false;
    }

    QSqlDatabase m_db;
    QSqlQuery m_probe;
    QSqlQuery m_insert;
    QString m_insertSql;
    bool m_prepared = false;
};

ImportReport failedRun(const QString &error)
{
    ImportReport r;
    r.failed = true;
    r.error = error;
    return r;
}

} // namespace

ImportReport run(const ImportRowSource &src, const std::function<void(int, int)> &progress, QSqlDatabase db)
{
    db = db.isValid() ? db : Db::connection();
    ImportReport report;
    const int total = dataRowCount(src);
    Transaction run(db);
    if (!run.ok())
        return failedRun(dbErrorMessage(run.lastError()));
    Importer importer(db);
    if (!importer.prepared())
        return failedRun(dbErrorMessage(importer.prepareError()));
    int done = 0;
    bool stopped = false;
    const bool readToEnd = src.forEachRow([&](int row, const QStringList &cells) {
        if (row == 0)
            return true; // the header
        if (!importer.copy(stage(cells), report)) {
            stopped = true;
            return false;
        }
        ++done;
        if (progress && (done % 100 == 0 || done == total))
            progress(done, total);
        return true;
    });
    if (stopped)
        return failedRun(report.error);
    if (!readToEnd)
        return failedRun(src.errorText());
    if (!run.commit())
        return failedRun(dbErrorMessage(run.lastError()));
    return report;
}

} // namespace CustomerImport
