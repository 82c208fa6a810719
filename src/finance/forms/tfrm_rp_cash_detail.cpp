// The cash-box and account statements.
#include "finance/forms/tfrm_rp_cash_detail.h"

#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "finance/cashbook.h"
#include "finance/cashtexts.h"
#include "finance/forms/accountchooser.h"
#include "finance/forms/cashtotalspanel.h"
#include "platform/sqllistmodel.h"
#include "ui/lookupcombo.h"
#include "ui/namedwidgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>

using namespace CashTexts;

namespace {

// The fields of the printed statement, in their order.
const QStringList PrintedFields{QStringLiteral("DeWi_No"),  QStringLiteral("DeWi_Title"), QStringLiteral("DeWi_Value"),
                                QStringLiteral("DeWi_Date"), QStringLiteral("WF_Kind"),   QStringLiteral("Acc_Code"),
                                QStringLiteral("Acc_Title"), QStringLiteral("No_Fish")};

} // namespace

// Shows the documents of one cash box or one account in a date window, with totals over both
// directions. The subject decides which widgets exist: a combo for a box, or two read-only boxes
// with a chooser for an account; the pointers of the other kind stay null. checkedWindow must
// accept a run first, because it stores the id and name that listFilter, totals and printDocument
// then use. Those stored values, not the widgets, tie the list, its totals and the print to the
// same subject.
CashStatementForm::CashStatementForm(const QString &objectName, CashReports::Subject subject, QWidget *parent)
    : ReportForm(objectName, parent), m_subject(subject)
{
    // Documents that share a DeWi_No are ordered by d.idDeWi, which keeps their order steady from
    // one read to the next.
    setupList(CashReports::statementSql(), CashReports::statementColumns(subject), QStringLiteral("DeWi_No"),
              Qt::AscendingOrder, QStringLiteral("d.idDeWi"));

    QHBoxLayout *row = rowHeaderRow();
    const bool box = subject == CashReports::Subject::CashBox;
    if (box) {
        txt_Cash_Name = new LookupCombo(this, "txt_Cash_Name");
        txt_Cash_Name->setMinimumWidth(200);
        QSqlError error;
        // A failed read is reported but does not stop the form from being built. If the combo is
        // left without entries, checkedWindow refuses the run.
        txt_Cash_Name->setChoices(CashBoxes::choices(true, &error));
        if (error.isValid())
            showDbError(error);
        auto *label = new QLabel(ColCash, this);
        label->setBuddy(txt_Cash_Name);
        row->addWidget(label);
        row->addWidget(txt_Cash_Name);
    } else {
        txt_Acc_Code = TextBox(this, "txt_Acc_Code");
        txt_Acc_Code->setFixedWidth(90);
        txt_Acc_Title = TextBox(this, "txt_Acc_Title");
        txt_Acc_Title->setMinimumWidth(260);
        // The code and title are results of the chooser, so they take neither typing nor focus;
        // afterChooser fills them.
        for (QLineEdit *b : {txt_Acc_Code, txt_Acc_Title}) {
            b->setReadOnly(true);
            b->setFocusPolicy(Qt::NoFocus);
        }
        cmd_Select = NamedButton(this, "cmd_Select", SelectAccount);
        row->addWidget(new QLabel(DocAccCodeLabel, this));
        row->addWidget(txt_Acc_Code);
        row->addWidget(new QLabel(ColAccTitle, this));
        row->addWidget(txt_Acc_Title);
        row->addWidget(cmd_Select);
        chooser = new AccountChooser(this, cmd_Select);
        // The chooser is emptied before its signal is connected, so this call cannot run
        // afterChooser while the form is still being built.
        chooser->clear();
        connect(chooser, &AccountChooser::chosen, this, &CashStatementForm::afterChooser);
    }
    // The order of the entries matters: listFilter casts the index straight to
    // CashReports::Direction, so index 1, the withdrawals, must match the enumerator with value 1.
    cmb_dw_WF = NamedCombo(this, "cmb_dw_WF", {DirAll, DirWithdrawals, DirDeposits});
    cmb_dw_WF->setCurrentIndex(0);
    cmb_dw_WF->setMinimumWidth(110);
    row->addSpacing(16);
    row->addWidget(cmb_dw_WF);
    row->addStretch(1);

    tablo = NamedLabel(this, "tablo", lbl_Title->text());
    QFont f = tablo->font();
    f.setBold(true);
    tablo->setFont(f);
    row->addWidget(tablo);

    m_totals = new CashTotalsPanel(totalsArea());
}

// Reads the live selection, with -1 for a combo without a current entry. Each branch touches only
// the widgets its subject created; the other pointers are null.
int CashStatementForm::subjectId() const
{
    if (m_subject == CashReports::Subject::Account)
        return chooser->accountId();
    return txt_Cash_Name->currentIndex() >= 0 ? txt_Cash_Name->currentId() : -1;
}

QString CashStatementForm::subjectName() const
{
    return m_subject == CashReports::Subject::Account ? txt_Acc_Title->text() : txt_Cash_Name->currentText();
}

// Copies the chooser's code and title into the boxes. The focus moves on to the start date only
// after a pick with a selected party; otherwise it returns to the select button so that the choice
// can be repeated.
void CashStatementForm::afterChooser(bool picked)
{
    txt_Acc_Code->setText(chooser->code());
    txt_Acc_Title->setText(chooser->title());
    // A title longer than the box shows its beginning rather than its end.
    txt_Acc_Title->setCursorPosition(0);
    if (picked && Vars().SelectedPartyId != -1)
        txt_From_Date->setFocus();
    else
        cmd_Select->setFocus();
}

// The totals are emptied before any check, so a refused run does not leave old sums on the screen.
// The subject is checked before the dates, and the stored subject changes only when both are
// accepted.
std::optional<ReportWindow> CashStatementForm::checkedWindow()
{
    m_totals->reset();
    if (m_subject == CashReports::Subject::CashBox && txt_Cash_Name->count() == 0) {
        Msg::info(this, NoCashDefined);
        return std::nullopt;
    }
    if (m_subject == CashReports::Subject::Account && chooser->accountId() < 0) {
        // The dates are normalised before the account is asked for, as the window check does.
        txt_From_Date->setText(DateBoxText(txt_From_Date->text()));
        txt_To_Date->setText(DateBoxText(txt_To_Date->text()));
        Msg::info(this, NoAccountForReport);
        cmd_Select->setFocus();
        return std::nullopt;
    }
    const std::optional<ReportWindow> w = ReportForm::checkedWindow();
    if (w) {
        // The subject is frozen here for the whole run. If the user runs box A and then picks box
        // B without running again, re-sorting and printing still concern box A.
        m_runId = subjectId();
        m_runName = subjectName();
        tablo->setText(lbl_Title->text() + QStringLiteral(" - ") + m_runName);
    }
    return w;
}

SqlFilter CashStatementForm::listFilter(const QString &from, const QString &to) const
{
    // A combo without a current entry has index -1, which qMax turns into 0, the entry for all
    // documents.
    return CashReports::statementFilter(m_subject, m_runId, from, to,
                                        CashReports::Direction(qMax(0, cmb_dw_WF->currentIndex())));
}

QList<ReportTotal> CashStatementForm::totals(const QString &from, const QString &to) const
{
    // Over both directions of the box or account, whatever the list shows.
    return CashReports::totalStatements(from, to, m_subject, m_runId);
}

void CashStatementForm::showTotals(const QList<TotalResult> &results)
{
    m_totals->show(CashReports::totalsFrom(results));
}

QList<ReportColumn> CashStatementForm::printColumns() const
{
    QList<ReportColumn> printed;
    // Each printed field must exist among the list's columns for both subjects, since the index
    // found is passed to at without a check.
    for (const QString &field : PrintedFields)
        printed << ReportColumn::fromList(list()->columns().at(list()->columnIndex(field)));
    return printed;
}

ReportDocument CashStatementForm::printDocument() const
{
    // The heading carries the name stored by the run, not the one now in the widgets.
    ReportDocument doc = standardDocument(m_runName);
    if (m_subject == CashReports::Subject::Account) {
        // The account statement takes the stored insurer logo itself.
        const std::optional<QVariant> logo = scalar(QStringLiteral("SELECT Logo FROM tbl_Alarm"));
        if (logo && logo->isValid())
            doc.setLogo(InsurerLogos::picture(logo->toInt()).toImage());
    }
    ReportTable table = printTable();
    table.countCaption = DocCountSummary + u' ';
    doc.addTable(table);
    // The total statements are built again with the window and subject of the last run, the same
    // arguments that totals had, so that they line up with the figures held by the panel.
    m_totals->addSummaryFields(doc, CashReports::totalStatements(lastFrom(), lastTo(), m_subject, m_runId));
    return doc;
}
