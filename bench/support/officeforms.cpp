// Opening every registered form on an office as its opener opens it.
#include "support/officeforms.h"

#include "admin/settingsstore.h"
#include "app/forms/formregistration.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "common/forms/messages.h"
#include "common/jalali.h"
#include "common/smslistrequest.h"
#include "finance/forms/accountchooser.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "reportframe/forms/reportform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Drives the program's forms without a clerk. start() fills the program-wide values, registers the
// forms and calls prepare(), which picks from the office the rows with the longest lists behind
// them. create() then puts those picks into Vars(), where a form looks for what its opener left,
// and has the registry build the form; run() fills in its boxes and starts its report, and
// waitForRun() pumps events until the totals are in. Vars() is shared by all forms and not reset
// between them, so forms are best created one at a time, after prepare() has succeeded.
QString firstValue(const QString &sql)
{
    const std::optional<QVariant> v = scalar(sql);
    return v ? v->toString() : QString();
}

// The customer picker a report form opens, answered at once with `id` as a clerk's choice.
void answerCustomerPicker(int id)
{
    // The factory sets the choice when the picker is built, then closes the dialog as accepted.
    // The accept is queued with a zero timer because a direct call here would come before the
    // caller has the dialog in hand and could start its loop. With `d` as context, the timer dies
    // with the dialog.
    FormRegistry::add(QStringLiteral("Tfrm_Customers"), [id] {
        Vars().CustomerSelected = true;
        Vars().SelectedCustomerId = id;
        auto *d = new QDialog;
        d->setObjectName(QStringLiteral("Tfrm_Customers"));
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
}

} // namespace

QString OfficeForms::Entry::name() const
{
    return form == QLatin1String("Tfrm_Commission") ? form + u'/' + QString::number(group) : form;
}

QList<OfficeForms::Entry> OfficeForms::entries()
{
    // The name is compared whole, so Tfrm_Commission_Life is not doubled; it gets one entry with
    // group 3, which create() replaces with 5.
    QList<Entry> out;
    for (const QString &name : FormRegistry::names()) {
        const bool perGroup = name == QLatin1String("Tfrm_Commission");
        for (int g : perGroup ? QList<int>{1, 3} : QList<int>{3})
            out.append({name, g});
    }
    return out;
}

// The members are filled one after another, so after a false return some are set and others are
// not; the object is ready only on true.
bool OfficeForms::prepare(QString *error)
{
    m_visitorCode = firstValue(QStringLiteral(
        "SELECT v.VisitorCode FROM tbl_Ins i JOIN tbl_Visitors v ON v.idVs = i.idVs GROUP BY v.idVs "
        "ORDER BY COUNT(*) DESC LIMIT 1"));
    m_customerId = firstValue(QStringLiteral("SELECT idCust FROM tbl_Ins GROUP BY idCust ORDER BY COUNT(*) DESC LIMIT 1"));
    // The account is not among the values checked below: in an office without account entries
    // m_accountId stays empty and run() passes 0 to the account chooser.
    m_accountId = firstValue(QStringLiteral(
        "SELECT a.idAcc FROM tbl_DeWi d JOIN tbl_Accounts a ON a.idAcc = d.idAcc GROUP BY a.idAcc "
        "ORDER BY COUNT(*) DESC LIMIT 1"));
    if (m_visitorCode.isEmpty() || m_customerId.isEmpty()) {
        *error = QStringLiteral("the office has no policy with a customer and a marketer");
        return false;
    }
    // The policy with the most endorsements, for the windows opened on one policy.
    const QString idIns = firstValue(QStringLiteral(
        "SELECT idIns FROM tbl_Rev WHERE idElType <> 0 GROUP BY idIns ORDER BY COUNT(*) DESC, idIns LIMIT 1"));
    // Revisions with idElType 0 are the policy itself, the others its endorsements counted above.
    // Without that condition the join would give one row per revision and the first could be an
    // endorsement. If no policy has an endorsement, idIns is empty and this query finds nothing,
    // so one message serves both cases.
    SqlQuery q(QStringLiteral(
        "SELECT r.idRev, i.InsNo, c.Company_Name, s.Ins_SubGroup, s.idInsgr, r.End_Date FROM tbl_Rev r "
        "JOIN tbl_Ins i ON i.idIns = r.idIns JOIN tbl_Ins_SubGroup s ON s.idInSbGr = i.idInSbGr "
        "JOIN tbl_Company c ON c.idCom = s.idCom WHERE r.idIns = ? AND r.idElType = 0"));
    q.bind(idIns);
    if (!q.exec() || !q.next()) {
        *error = QStringLiteral("the office has no endorsed policy");
        return false;
    }
    // Filled by position, so it depends on the column order of the query. Column 4, the insurance
    // group, is left out here and kept in m_policyGroup.
    m_policy = {idIns.toInt(), q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                q.value(3).toString(), q.value(5).toString()};
    m_policyGroup = q.value(4).toInt();
    // This one is an idVs, while m_sharesVisitorCode below is a VisitorCode; the forms expect one
    // or the other. Ties in the count go to the lowest idVs, so repeated runs open the same
    // marketer.
    m_accountsVisitorId =
        firstValue(QStringLiteral("SELECT idVs FROM tbl_VisAccounts GROUP BY idVs ORDER BY COUNT(*) DESC, idVs LIMIT 1")).toInt();
    m_sharesVisitorCode = firstValue(QStringLiteral(
        "SELECT v.VisitorCode FROM tbl_VisRate r JOIN tbl_Visitors v ON v.idVs = r.idVs "
        "JOIN tbl_Ins_SubGroup s ON s.idInSbGr = r.idInSbGr WHERE s.idCom = (SELECT MIN(idCom) FROM tbl_Company) "
        "GROUP BY v.idVs ORDER BY COUNT(*) DESC, v.idVs LIMIT 1")).toInt();
    m_lifeLine = firstValue(QStringLiteral(
        "SELECT idInSbGr FROM tbl_Life_Rate GROUP BY idInSbGr ORDER BY COUNT(*) DESC, idInSbGr LIMIT 1")).toInt();
    // An absent value became an empty string and then 0 through toInt(), so testing for zero or
    // less finds each kind of row that is lacking.
    if (m_accountsVisitorId <= 0 || m_sharesVisitorCode <= 0 || m_lifeLine <= 0) {
        *error = QStringLiteral("the office has no marketer accounts, shares or life line shares");
        return false;
    }
    for (const bool pay : {true, false}) {
        // %1 is the instalment's key, %2 the table of instalments and %3 the table of settlements.
        // For pay these are idPayGhest, tbl_pay_Aghsat and tbl_Payments: the inner query finds the
        // instalment with the most payments, the outer one its policy, company and line. With no
        // settlements the inner query gives NULL, which equals nothing, so no row comes back.
        SqlQuery s(QStringLiteral(
                       "SELECT a.%1, s.idInsgr, i.idIns, i.InsNo, c.Company_Name, s.Ins_SubGroup FROM %2 a "
                       "JOIN tbl_Rev r ON r.idRev = a.idRev JOIN tbl_Ins i ON i.idIns = r.idIns "
                       "JOIN tbl_Ins_SubGroup s ON s.idInSbGr = i.idInSbGr JOIN tbl_Company c ON c.idCom = s.idCom "
                       "WHERE a.%1 = (SELECT %1 FROM %3 GROUP BY %1 ORDER BY COUNT(*) DESC, %1 LIMIT 1)")
                       .arg(pay ? QStringLiteral("idPayGhest") : QStringLiteral("idRecGhest"),
                            pay ? QStringLiteral("tbl_pay_Aghsat") : QStringLiteral("tbl_rec_Aghsat"),
                            pay ? QStringLiteral("tbl_Payments") : QStringLiteral("tbl_Receives")));
        if (!s.exec() || !s.next()) {
            *error = QStringLiteral("the office has no settled instalment");
            return false;
        }
        // Index 0 is the payment side and 1 the receipt side; handOver() picks by the same rule.
        m_settled[pay ? 0 : 1] = {s.value(0).toInt(), s.value(1).toInt(), s.value(2).toInt(), s.value(3).toString(),
                                  s.value(4).toString(), s.value(5).toString()};
    }
    return true;
}

// What the opener of a form hands it before it opens: a customer, a marketer or a policy.
void OfficeForms::handOver(const QString &form) const
{
    ProgramVars &v = Vars();
    if (form == QLatin1String("Tfrm_Customers_Statistics")) {
        v.CustomerListFromMenu = false;
        v.SelectedCustomerId = m_customerId.toInt();
    } else if (form == QLatin1String("Tfrm_Visitors_Statistics")) {
        v.OpenedFromVisitorsForm = true;
        v.SelectedVisitorCode = m_visitorCode.toInt();
    } else if (QStringList{"Tfrm_Revision", "Tfrm_Aghsat", "Tfrm_Aghsat_Condition"}.contains(form)) {
        // Runs after create() has set the entry's group, so the group of the chosen policy
        // replaces it.
        v.InsGroupIndex = m_policyGroup;
        HandOverPolicy(m_policy);
    } else if (form == QLatin1String("Tfrm_VisAccounts")) {
        // The marketer register opens them on its current marketer.
        v.SelectedVisitorId = m_accountsVisitorId;
    } else if (form == QLatin1String("Tfrm_VisRate")) {
        v.OpenedFromVisitorsForm = true;
        v.SelectedVisitorCode = m_sharesVisitorCode;
    } else if (form == QLatin1String("Tfrm_Life_Ins_Rates")) {
        // The line register opens them on its current life line.
        v.SelectedSubGroupId = m_lifeLine;
    } else if (form == QLatin1String("Tfrm_Payments") || form == QLatin1String("Tfrm_Receives")) {
        // As a list's settlement call opens them: on one instalment of one policy.
        const SettlementCall::Instalment &i = m_settled[form == QLatin1String("Tfrm_Payments") ? 0 : 1];
        // The instalment's own group and title replace those create() set from the entry, since
        // the instalment may belong to another group.
        v.InsGroupIndex = i.idInsgr;
        v.FormTitle = v.InsGroupNames[i.idInsgr];
        (form == QLatin1String("Tfrm_Payments") ? v.PayGhestId : v.RecGhestId) = i.idGhest;
        v.PolicyIdIns = i.idIns;
        v.PolicyInsNo = i.insNo;
        v.PolicyCompanyName = i.companyName;
        v.PolicySubGroupName = i.subGroupName;
        v.InstalmentPreselected = true;
    }
}

std::unique_ptr<QWidget> OfficeForms::create(const Entry &entry) const
{
    ProgramVars &v = Vars();
    v.InsGroupIndex = entry.form == QLatin1String("Tfrm_Commission_Life") ? 5 : entry.group;
    v.FormTitle = v.InsGroupNames[v.InsGroupIndex];
    // The sending forms list what a list handed them: here, every row of their own query.
    SmsListRequest request;
    request.filter = SqlFilter{QStringLiteral("1 = 1"), {}};
    request.hasRun = true;
    // The first matching word decides, so the order counts; a name with none of them falls to
    // PayableDues. Forms that send no SMS get a request as well.
    request.source = entry.form.contains(QLatin1String("Repeat"))      ? SmsListSource::RenewalList
                     : entry.form.contains(QLatin1String("Check"))     ? SmsListSource::ChequePaymentReminders
                     : entry.form.contains(QLatin1String("Customers")) ? SmsListSource::BirthdayList
                                                                       : SmsListSource::PayableDues;
    // Wide enough for any date in between, as zero-padded dates sort as text. The 29th is the last
    // day that month 12 has in every Jalali year.
    request.fromDate = QStringLiteral("1300/01/01");
    request.toDate = QStringLiteral("1499/12/29");
    v.SmsList = request;
    // Must follow the group and title above, which it overrides for some forms, and precede the
    // factory, as a form may read Vars() while it is being built.
    handOver(entry.form);
    std::unique_ptr<QWidget> w(FormRegistry::create(entry.form));
    v.InstalmentPreselected = false; // as the settlement call takes it back once the form is open
    return w;
}

void OfficeForms::run(QWidget *form, const QString &from, const QString &to) const
{
    if (auto *box = form->findChild<QLineEdit *>(QStringLiteral("txt_From_Date")); box && !from.isEmpty())
        box->setText(from);
    if (auto *box = form->findChild<QLineEdit *>(QStringLiteral("txt_To_Date")); box && !to.isEmpty())
        box->setText(to);
    if (auto *account = form->findChild<AccountChooser *>())
        account->setAccount(m_accountId.toInt(), QString(), QString());
    // The birthday list's window is a day and a month each side: the whole year.
    if (auto *m = form->findChild<QComboBox *>(QStringLiteral("TXT_Month2")))
        m->setCurrentIndex(m->count() - 1);
    // The last entry is chosen by count, whatever the box holds; an empty box gets -1, which means
    // no selection.
    if (auto *d = form->findChild<QComboBox *>(QStringLiteral("TXT_Day2")))
        d->setCurrentIndex(d->count() - 1);
    // The policies of the customer a clerk moves to.
    if (form->objectName() == QLatin1String("Tfrm_Customers_Ins_SubDetail"))
        form->findChild<DataGrid *>(QStringLiteral("grd_Master"))->moveToValue(QStringLiteral("idCust"), m_customerId.toInt());
    if (auto *r = qobject_cast<ReportForm *>(form)) {
        // isVisibleTo() asks whether the panel would show if the form did. isVisible() would be
        // false for a form that is not on screen, and the party would be left out.
        if (r->pnl_Visitor->isVisibleTo(r)) {
            r->txt_VisitorCode->setText(m_visitorCode);
            r->lookUpVisitor(false);
        }
        if (r->pnl_Customer->isVisibleTo(r)) {
            // The picker answers with the customer, then the registry makes the real one again.
            answerCustomerPicker(m_customerId.toInt());
            r->pickCustomer();
            registerAllForms();
        }
        // Comes after the window and the parties, so that the report runs on them.
        r->runReport();
        return;
    }
    if (auto *b = form->findChild<QPushButton *>(QStringLiteral("cmd_Report")); b && b->isEnabled())
        b->click();
}

bool OfficeForms::waitForRun(QWidget *form, int timeoutMs)
{
    auto *r = qobject_cast<ReportForm *>(form);
    if (!r)
        return true; // the other forms run their lists as they open or at the click
    QDeadlineTimer deadline(timeoutMs);
    QTimer tick;
    tick.start(5);
    // A report that did not start has hasRun() false and ends the wait at once with true. The 5 ms
    // tick matters for the deadline: WaitForMoreEvents sleeps until something arrives, so without
    // it a silent worker could hold the loop past the timeout.
    while (!r->totalsDone() && r->hasRun()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

QList<SqlListModel *> OfficeForms::lists(QWidget *form)
{
    QList<SqlListModel *> out;
    // The models belong to the form, so the returned pointers last no longer than it does.
    for (SqlListModel *m : form->findChildren<SqlListModel *>())
        if (m->isActive())
            out << m;
    return out;
}

QString OfficeForms::listName(QWidget *form, SqlListModel *m, const QString &formName)
{
    // A model with no grid falls back to its own object name, then to "list"; two unnamed ones on
    // a form would share that name.
    for (DataGrid *g : form->findChildren<DataGrid *>())
        if (g->listModel() == m)
            return formName + u'/' + g->objectName();
    return formName + u'/' + (m->objectName().isEmpty() ? QStringLiteral("list") : m->objectName());
}

bool OfficeForms::start(QTextStream &messages, QString *error)
{
    InitGlobals();
    ProgramVars &v = Vars();
    // The largest date is found as text, which works for year/month/day with leading zeros. An
    // office without revisions gives an empty date, stopped by the check below.
    v.TodayJalali = scalar(QStringLiteral("SELECT max(Issue_Date) FROM tbl_Rev")).value_or(QVariant()).toString();
    const auto days = SettingsStore::readReminderDays();
    if (!days || !IsValidJalaliDate(v.TodayJalali)) {
        *error = QStringLiteral("the settings row or the office's today cannot be read");
        return false;
    }
    v.win = ComputeReminderWindows(*days, DateFromJalali(v.TodayJalali));
    // The responder keeps a reference to `messages` and stays set after start() returns, so the
    // stream must outlive every form opened later. A box offering Yes, No and Cancel is answered
    // Cancel; one without Cancel gets No.
    Msg::setResponder([&messages](const Msg::Record &r) {
        messages << "message: " << r.text << "\n";
        return (r.buttons & QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
    });
    registerAllForms();
    return prepare(error);
}
