// The customer import.
#include "basedata/customerimport.h"

#include "basedata/basedatatexts.h"
#include "basedata/partyaccount.h"
#include "common/database.h"
#include "common/insertedkey.h"
#include "common/textutil.h"

#include <QSqlQuery>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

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
    return FoldForSearch(cell.trimmed()) == FoldForSearch(entry);
}

bool isConstraintRefusal(const QSqlError &e)
{
    // A server's refusal by a rule of the table (SQLSTATE class 23) or by a trigger's (P0001).
    const QString state = e.nativeErrorCode();
    if (state.size() == 5 && !state.at(0).isDigit())
        return state == QLatin1String("P0001");
    if (state.size() == 5 && !state.startsWith(u'0'))
        return state.startsWith(QLatin1String("23")) || state == QLatin1String("P0001");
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
const QString kWhyWrongDate = QStringLiteral("تاریخ تولد نادرست (مشتری بدون تاریخ تولد ثبت شد) : ");
const QString kWhyWrongNumber = QStringLiteral("کد ملی یا شماره تلفن نادرست (مشتری بدون آن ثبت شد) : ");

// The header question.
const QString kHeaderLower = QStringLiteral("عنوان ستون ها در سطر %1 برگه است، نه در سطر اول آن. %2 سطر بالای آن (از جمله «%3») مشتری به حساب نمی آیند و خوانده نمی شوند؛ مشتری ها از سطر %4 خوانده می شوند.");
const QString kHeaderDiffers = QStringLiteral("ستون ها به ترتیب جایشان خوانده می شوند، نه به عنوانشان. عنوان این ستون ها با آنچه برنامه انتظار دارد یکی نیست (عنوان در فایل به جای عنوان مورد انتظار):");
// A right-to-left mark after the column's Latin letter keeps a title beginning with "(" or a digit
// on its side of the line.
const QString kHeaderColumn = QStringLiteral(u"ستون %1\u200F :  «%2» به جای «%3»");
const QString kHeaderMore = QStringLiteral("و %1 ستون دیگر");
const QString kHeaderEmpty = QStringLiteral("خالی");
const QString kHeaderGoOn = QStringLiteral("آیا انتقال با همین ترتیب ستون ها انجام شود؟");
constexpr int kHeaderLinesShown = 10;
constexpr qsizetype kTitleShown = 30;

// A title as it is compared: letters folded, no blanks, joiners or case.
QString titleKey(const QString &title)
{
    QString t = FoldForSearch(title).toLower();
    t.removeIf([](QChar c) { return c.isSpace() || c == QChar(0x200C) || c == QChar(0x200D); });
    return t;
}

// A spreadsheet's name of a column: A, B, ..., Z, AA, ...
QString columnLetters(int column)
{
    QString s;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        s.prepend(QChar(u'A' + (n - 1) % 26));
    return s;
}

// A cell's text as one line: a line break or tab inside it (a workbook keeps them in addresses and
// notes) becomes one blank, as the boxes of the register make of typed text; at either end it goes.
QString oneLine(const QString &s)
{
    const auto control = [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0x85 || c.unicode() == 0x2028 ||
               c.unicode() == 0x2029;
    };
    if (std::none_of(s.cbegin(), s.cend(), control))
        return s;
    QString out;
    out.reserve(s.size());
    bool pending = false;
    for (QChar c : s) {
        if (control(c)) {
            pending = !out.isEmpty();
            continue;
        }
        if (pending)
            out += u' ';
        pending = false;
        out += c;
    }
    return out;
}

} // namespace

namespace {

// A sheet row staged as a customer, and whether its birth date could not be read.
struct StagedRow
{
    Customer customer;
    bool wrongDate = false;
    int wrongNumbers = 0;
};

// Reads the source and stages its rows on a thread of its own while the caller writes the rows
// already staged: parsing a workbook and writing the database overlap. The rows reach `consume`
// in order, on the caller's thread, in batches held by a bounded queue; the rows up to the header
// row are left out. False when the source failed before the end; true when it was read to its end
// or `consume` stopped it.
bool forEachStagedRow(const ImportRowSource &src, int headerRow,
                      const std::function<bool(const StagedRow &)> &consume)
{
    constexpr size_t kBatchRows = 256, kMaxBatches = 16;
    using Batch = std::vector<StagedRow>;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Batch> queue;
    bool finished = false, readOk = true, stop = false;

    std::thread reader([&] {
        Batch batch;
        const auto hand = [&](Batch &&b) {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return queue.size() < kMaxBatches || stop; });
            if (stop)
                return false;
            queue.push_back(std::move(b));
            changed.notify_all();
            return true;
        };
        const bool ok = src.forEachRow([&](int row, const QStringList &cells) {
            if (row <= headerRow)
                return true; // the header and what stands above it
            StagedRow staged;
            staged.customer = CustomerImport::stage(cells, &staged.wrongDate, &staged.wrongNumbers);
            batch.push_back(std::move(staged));
            if (batch.size() < kBatchRows)
                return true;
            const bool go = hand(std::move(batch));
            batch = Batch();
            return go;
        });
        if (!batch.empty())
            hand(std::move(batch));
        std::lock_guard lock(mutex);
        readOk = ok;
        finished = true;
        changed.notify_all();
    });

    bool stoppedByCaller = false;
    while (!stoppedByCaller) {
        Batch batch;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return !queue.empty() || finished; });
            if (queue.empty())
                break;
            batch = std::move(queue.front());
            queue.pop_front();
            changed.notify_all();
        }
        for (const StagedRow &r : batch)
            if (!consume(r)) {
                stoppedByCaller = true;
                break;
            }
    }
    {
        std::lock_guard lock(mutex);
        stop = true;
        changed.notify_all();
    }
    reader.join();
    return stoppedByCaller || readOk;
}

} // namespace

QString ImportReport::text() const
{
    if (failed)
        return kRunUndone + Party::CrCr + error;
    QString t = BdTexts::ImportReportCopied1 + QString::number(copied) + BdTexts::ImportReportCopied2;
    if (wrongBirthDate > 0)
        t += Party::Cr + kWhyWrongDate + QString::number(wrongBirthDate);
    if (wrongNumbers > 0)
        t += Party::Cr + kWhyWrongNumber + QString::number(wrongNumbers);
    t += Party::CrCr + u' ' + QString::number(skipped()) + BdTexts::ImportReportSkipped;
    const std::pair<const QString *, int> reasons[] = {{&kWhyNoFamily, skippedNoFamily},
                                                       {&kWhyMeliCode, skippedMeliCode},
                                                       {&kWhyCompCode, skippedCompCode},
                                                       {&kWhyArchiveNo, skippedArchiveNo},
                                                       {&kWhyRefused, skippedRefused}};
    for (const auto &[why, n] : reasons)
        if (n > 0)
            t += Party::Cr + *why + QString::number(n);
    return t + Party::CrCr + BdTexts::ImportReportRule;
}

QString HeaderCheck::question() const
{
    QStringList parts;
    if (headerRow != firstRow)
        parts << kHeaderLower.arg(QString::number(headerRow + 1), QString::number(rowsAbove),
                                  firstCellAbove.isEmpty() ? kHeaderEmpty : firstCellAbove,
                                  QString::number(headerRow + 2));
    if (!differences.isEmpty()) {
        QString d = kHeaderDiffers;
        for (int i = 0; i < differences.size() && i < kHeaderLinesShown; ++i) {
            const Difference &x = differences.at(i);
            // A long text in a title cell (a note typed where the header should be) is cut short.
            const QString found = x.found.size() > kTitleShown ? x.found.left(kTitleShown) + QChar(0x2026) : x.found;
            d += Party::Cr + kHeaderColumn.arg(columnLetters(x.column), found.isEmpty() ? kHeaderEmpty : found,
                                              x.expected);
        }
        if (differences.size() > kHeaderLinesShown)
            d += Party::Cr + kHeaderMore.arg(differences.size() - kHeaderLinesShown);
        parts << d;
    }
    parts << kHeaderGoOn;
    return parts.join(Party::CrCr);
}

namespace CustomerImport {

const QStringList &expectedTitles()
{
    using namespace BdTexts;
    static const QStringList titles = {
        QString(),        IColFamilyCompany, IColName,        IColMeliCode,  IColCompCode,  IColBirthDate,
        IColMobile1,      IColMobile2,       IColWorkAddress, IColWorkTel,   IColFax,       IColHomeAddress,
        IColHomeTel,      IColJob,           IColCustType,    IColLegalType, IColSex,       IColFather,
        IColCardNo,       IColCardSodoor,    IColMarried,     IColEmail,     IColArchiveNo, IColNote};
    return titles;
}

HeaderCheck checkHeader(const QList<std::pair<int, QStringList>> &firstRows)
{
    HeaderCheck check;
    if (firstRows.isEmpty())
        return check;
    const QStringList &expected = expectedTitles();
    const auto score = [&](const QStringList &cells) {
        int n = 0;
        for (int c = 1; c < expected.size() && c < cells.size(); ++c)
            if (!cells.at(c).trimmed().isEmpty() && titleKey(cells.at(c)) == titleKey(expected.at(c)))
                ++n;
        return n;
    };
    int best = 0, bestScore = score(firstRows.first().second);
    for (int i = 1; i < firstRows.size() && i < HeaderSearchRows; ++i) {
        const int sc = score(firstRows.at(i).second);
        // One matching title may be chance (a customer called "نام"); two make a header.
        if (sc > bestScore && sc >= 2) {
            best = i;
            bestScore = sc;
        }
    }
    check.firstRow = firstRows.first().first;
    check.headerRow = firstRows.at(best).first;
    check.rowsAbove = best;
    for (const QString &cell : firstRows.first().second)
        if (!cell.trimmed().isEmpty()) {
            check.firstCellAbove = oneLine(cell).trimmed();
            break;
        }
    // Every position up to the header's last title is compared; a shorter header is no fault, as a
    // sheet may leave out the columns at its end.
    const QStringList &titles = firstRows.at(best).second;
    int last = int(titles.size()) - 1;
    while (last > 0 && titles.at(last).trimmed().isEmpty())
        --last;
    for (int c = 1; c <= last && c < expected.size(); ++c) {
        const QString found = oneLine(titles.at(c)).trimmed();
        if (titleKey(found) != titleKey(expected.at(c)))
            check.differences.append({c, found, expected.at(c)});
    }
    return check;
}

HeaderCheck checkHeader(const ImportRowSource &src)
{
    QList<std::pair<int, QStringList>> rows;
    src.forEachRow([&](int row, const QStringList &cells) {
        rows.append({row, cells});
        return rows.size() < HeaderSearchRows;
    });
    return checkHeader(rows);
}

int dataRowCount(const ImportRowSource &src, int headerRow)
{
    if (headerRow <= 0)
        return std::max(0, src.rowCount() - 1);
    int n = 0;
    src.forEachRow([&](int row, const QStringList &) {
        n += row > headerRow ? 1 : 0;
        return true;
    });
    return n;
}

Customer stage(const QStringList &cells, bool *wrongDate, int *wrongNumbers)
{
    const QString &wrongCell = ImportRowSource::wrongCell();
    const auto cell = [&](int column) {
        if (column >= cells.size() || cells.at(column) == wrongCell)
            return QString();
        return oneLine(cells.at(column));
    };
    Customer c = Customers::blank();
    int wrong = 0;
    bool wrongBirth = false;
    for (const SheetColumn &col : kTextColumns) {
        c.*(col.member) = cell(col.position);
        if (col.position < cells.size() && cells.at(col.position) == wrongCell) {
            if (col.member == &Customer::birthDate)
                wrongBirth = true;
            else
                ++wrong;
        }
    }
    if (wrongNumbers)
        *wrongNumbers = wrong;
    const QString type = cell(kTypeColumn);
    c.custType = sameCode(type, BdTexts::TypeGood) ? BdTexts::TypeGood
                 : sameCode(type, BdTexts::TypeBad) ? BdTexts::TypeBad
                                                   : BdTexts::TypeUnknown;
    c.legalType = sameCode(cell(kLegalColumn), BdTexts::LegalEntity) ? BdTexts::LegalEntity
                                                                             : BdTexts::LegalPerson;
    c.sex = sameCode(cell(kSexColumn), BdTexts::SexFemale) ? BdTexts::SexFemale : BdTexts::SexMale;
    const QString married = cell(kMarriedColumn);
    c.married = sameCode(married, BdTexts::MarriedSingle) ? BdTexts::MarriedSingle
                : sameCode(married, BdTexts::MarriedYes)  ? BdTexts::MarriedYes
                                                         : BdTexts::MarriedUnknown;
    c.shortage = false;
    Customers::normalize(c);
    // A date that cannot be read (impossible, in the future, before 1250) does not keep the customer
    // out: it is stored as none, and the report counts it.
    const bool wrongDay = wrongBirth || !Party::isEmptyOrValidBirthDate(c.birthDate);
    if (wrongDay)
        c.birthDate = BdTexts::NoDate;
    if (wrongDate)
        *wrongDate = wrongDay;
    return c;
}

namespace {

// A statement of the run's savepoints: prepared once on a data file; a server prepares no
// savepoint statement, so there it is sent as it stands each time.
class SavepointStep
{
public:
    explicit SavepointStep(QSqlDatabase db) : m_q(db), m_direct(db.driverName() == QLatin1String("QPSQL")) {}
    bool prepare(const QString &sql)
    {
        m_sql = sql;
        return m_direct || m_q.prepare(sql);
    }
    bool exec() { return m_direct ? m_q.exec(m_sql) : m_q.exec(); }
    QSqlError lastError() const { return m_q.lastError(); }

private:
    QSqlQuery m_q;
    QString m_sql;
    bool m_direct;
};

class Importer
{
public:
    explicit Importer(QSqlDatabase db)
        : m_db(db), m_probe(db), m_insert(db), m_account(db), m_savepoint(db), m_release(db), m_rollbackTo(db)
    {
        // Every statement is prepared once for the whole run. The savepoint of a row is this
        // class's own, inside the run's transaction.
        m_prepared = m_probe.prepare(probeStatement(codeConditions(Customers::blank()))) &&
                     m_insert.prepare(Customers::insertStatement()) &&
                     m_account.prepare(PartyAccounts::customerAccountStatement()) &&
                     m_savepoint.prepare(QStringLiteral("SAVEPOINT customer_import_row")) &&
                     m_release.prepare(QStringLiteral("RELEASE SAVEPOINT customer_import_row")) &&
                     m_rollbackTo.prepare(QStringLiteral("ROLLBACK TO SAVEPOINT customer_import_row"));
    }

    bool prepared() const { return m_prepared; }
    QSqlError prepareError() const
    {
        for (const QSqlQuery *q : {&m_probe, &m_insert, &m_account})
            if (q->lastError().isValid())
                return q->lastError();
        for (const SavepointStep *q : {&m_savepoint, &m_release, &m_rollbackTo})
            if (q->lastError().isValid())
                return q->lastError();
        return QSqlError();
    }

    // Counts the row in the report; false when the run must stop (the report says why).
    bool copy(const Customer &c, bool wrongDate, int wrongNumbers, ImportReport &report)
    {
        if (c.family.isEmpty()) {
            ++report.skippedNoFamily;
            return true;
        }
        if (!c.meliCode.isEmpty() || !c.compCode.isEmpty() || !c.archiveNo.isEmpty()) {
            // A code with a yeh is looked for in each of its spellings, by a statement of its own.
            const QList<SqlFilter> codes = codeConditions(c);
            const bool onePerCode = std::all_of(codes.cbegin(), codes.cend(),
                                                [](const SqlFilter &f) { return f.values.size() == 1; });
            QSqlQuery spelled(m_db);
            QSqlQuery &probe = onePerCode ? m_probe : spelled;
            if (!onePerCode && !probe.prepare(probeStatement(codes)))
                return fail(report, probe.lastError());
            int i = 0;
            const QString *values[] = {&c.meliCode, &c.compCode, &c.archiveNo};
            for (int k = 0; k < 3; ++k) {
                probe.bindValue(i++, *values[k]);
                for (const QVariant &v : codes.at(k).values)
                    probe.bindValue(i++, v);
            }
            if (!probe.exec() || !probe.next())
                return fail(report, probe.lastError());
            const int meli = probe.value(0).toInt(), comp = probe.value(1).toInt(),
                      archive = probe.value(2).toInt();
            probe.finish();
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
        }

        if (!m_savepoint.exec())
            return fail(report, m_savepoint.lastError());
        if (!run(m_insert, Customers::insertValues(c))) {
            const QSqlError e = m_insert.lastError();
            return isConstraintRefusal(e) ? undoRow(report) : fail(report, e);
        }
        const int id = insertedKey(m_insert).toInt();
        if (!run(m_account, PartyAccounts::customerAccountValues(id, c.family, c.name))) {
            const QSqlError e = m_account.lastError();
            return isConstraintRefusal(e) ? undoRow(report) : fail(report, e);
        }
        if (!m_release.exec())
            return fail(report, m_release.lastError());
        ++report.copied;
        report.wrongBirthDate += wrongDate ? 1 : 0;
        report.wrongNumbers += wrongNumbers;
        return true;
    }

private:
    // The conditions of a customer's code, national code and archive number on the register, as the
    // register's own duplicate search compares them.
    static QList<SqlFilter> codeConditions(const Customer &c)
    {
        return {Db::sameCode(QStringLiteral("Cust_MeliCode"), c.meliCode, Qt::CaseSensitive),
                Db::sameCode(QStringLiteral("Cust_CompCode"), c.compCode, Qt::CaseSensitive),
                Db::sameCode(QStringLiteral("Cust_Archive_No"), c.archiveNo, Qt::CaseSensitive)};
    }
    // How many customers hold each code; an empty code counts none.
    static QString probeStatement(const QList<SqlFilter> &codes)
    {
        QStringList counts;
        for (const SqlFilter &f : codes)
            counts << QStringLiteral("(SELECT COUNT(*) FROM tbl_Customer WHERE ? <> '' AND %1)")
                          .arg(f.condition);
        return QStringLiteral("SELECT ") + counts.join(QStringLiteral(", "));
    }

    static bool run(QSqlQuery &q, const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        return q.exec();
    }

    // The database refused the row: its writes are undone and the run goes on.
    bool undoRow(ImportReport &report)
    {
        if (!m_rollbackTo.exec() || !m_release.exec())
            return fail(report, m_rollbackTo.lastError().isValid() ? m_rollbackTo.lastError() : m_release.lastError());
        ++report.skippedRefused;
        return true;
    }

    static bool fail(ImportReport &report, const QSqlError &e)
    {
        report.failed = true;
        report.error = dbErrorMessage(e);
        return false;
    }

    QSqlDatabase m_db;
    QSqlQuery m_probe, m_insert, m_account;
    SavepointStep m_savepoint, m_release, m_rollbackTo;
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

ImportReport run(const ImportRowSource &src, const std::function<void(int, int)> &progress, QSqlDatabase db,
                 int rows, int headerRow)
{
    db = db.isValid() ? db : Db::connection();
    ImportReport report;
    const int total = rows >= 0 || !progress ? rows : dataRowCount(src, headerRow);
    Transaction run(db);
    if (!run.ok())
        return failedRun(dbErrorMessage(run.lastError()));
    Importer importer(db);
    if (!importer.prepared())
        return failedRun(dbErrorMessage(importer.prepareError()));
    int done = 0;
    bool stopped = false;
    const bool readToEnd = forEachStagedRow(src, headerRow, [&](const StagedRow &r) {
        if (!importer.copy(r.customer, r.wrongDate, r.wrongNumbers, report)) {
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
