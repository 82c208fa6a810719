// The list-based SMS sending form.
#include "sms/forms/smssendingform.h"

#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "platform/forms/listview.h"
#include "platform/sqllistmodel.h"
#include "sms/forms/smsaccountbox.h"
#include "sms/forms/smstemplatepanel.h"
#include "sms/smsmessage.h"
#include "sms/smstexts.h"
#include "ui/namedwidgets.h"
#include "platform/platformtexts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shows a list of recipients and sends SMS to the current row or to the whole list. The
// constructor sets up the model, then the widgets, then picks the initial kind, which loads its
// template. Moving in the grid fills the contact boxes; a single send takes its number from those
// boxes and its text from the template box and the current row. Both sends pass hasRowToSend() and
// confirmSend(); a single send ends in its callback, a batch in batchFinished(). setSending()
// locks and unlocks the form around both, and closing the form stops a batch.
const QString kRule = QString(54, u'-');

// Customers whose account is marked bad are painted red.
class RedRowsModel : public SqlListModel
{
public:
    using SqlListModel::SqlListModel;
    // Only the background is overridden; other roles, and rows not marked bad, fall through to the
    // base model. The test reads Cust_Type by field name, so the list must carry that column for
    // the colour to appear.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.isValid() &&
            value(index.row(), QStringLiteral("Cust_Type")).toString() == SmsTexts::BadAccount)
            return QColor(255, 0, 0);
        return SqlListModel::data(index, role);
    }
};

} // namespace

SmsSendingForm::SmsSendingForm(const SmsListSpec &spec, const SmsListRequest &request, const Setup &setup,
                               QWidget *parent)
    : QDialog(parent), m_spec(spec), m_request(request), m_setup(setup)
{
    setObjectName(spec.formName);
    setWindowTitle(setup.caption);
    setLayoutDirection(Qt::RightToLeft);
    // The model must exist and be set up before buildLayout(), which gives it to the grid.
    qry_Show = setup.redBadAccounts ? new RedRowsModel(this) : new SqlListModel(this);
    SmsLists::setUp(qry_Show, m_spec, m_request);
    buildLayout();

    auto *conv = FormBehaviour::attach(this);
    conv->setEditingCheck([this] { return m_template->isEditing(); });
    conv->setAcceptButton(m_template->acceptButton());
    conv->setCancelButton(m_template->cancelButton());
    conv->setSearchBox(setup.findPanel ? m_view->findBox() : TXT_SearchName, grd_Detail);

    // The first page now; the count (and the premium total) follow from a worker thread.
    if (!m_view->refresh())
        Msg::error(this, SmsTexts::ListNotRead + QStringLiteral("\r\r") + dbConditionText(qry_Show->lastError()));
    showCurrentContact();
    m_template->showKinds(setup.kinds);
    for (int k : setup.unclickable)
        m_template->setClickable(k, false);
    // Works for an unclickable kind as well, since setClickable() affects mouse clicks only. This
    // call also loads the template text.
    m_template->chooseKind(setup.initialKind);
}

SmsSendingForm::~SmsSendingForm()
{
    // A batch ends with its form: the client's pending call is dropped, no further row is sent.
    if (m_batch)
        m_batch->stop();
}

void SmsSendingForm::buildLayout()
{
    resize(1300, 700);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);

    // The list heading and the search box.
    auto *top = new QHBoxLayout;
    lbl_List_Title = NamedLabel(this, "lbl_List_Title", SmsTexts::ListTitleLead + m_spec.listWord);
    lbl_List_Title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lbl_List_Title->setVisible(!m_spec.listWord.isEmpty()); // the renewal list has no heading
    lbl_Search = NamedLabel(this, "lbl_Search", m_spec.searchLabel);
    TXT_SearchName = TextBox(this, "TXT_SearchName");
    TXT_SearchName->setMaximumWidth(220);
    qHelp_1 = new QToolButton(this);
    qHelp_1->setObjectName(QStringLiteral("qHelp_1"));
    qHelp_1->setText(QStringLiteral("?"));
    connect(qHelp_1, &QToolButton::clicked, this,
            [this] { FormHost::openModal(QStringLiteral("Tfrm_Quick_Search_Help"), this); });
    top->addWidget(lbl_List_Title);
    top->addStretch(1);
    top->addWidget(lbl_Search);
    top->addWidget(TXT_SearchName);
    top->addWidget(qHelp_1);
    root->addLayout(top);
    if (m_setup.findPanel) {
        // The list view's find box serves instead.
        lbl_Search->hide();
        TXT_SearchName->hide();
        qHelp_1->hide();
    }

    auto *body = new QHBoxLayout;
    root->addLayout(body, 1);

    // The side: contact, template, sender and the buttons (first in the row: on the right).
    auto *side = new QVBoxLayout;
    auto *sideBox = new QWidget(this);
    sideBox->setLayout(side);
    sideBox->setFixedWidth(430);
    side->setContentsMargins(0, 0, 0, 0);
    body->addWidget(sideBox);

    pnl_View_Contact = new QFrame(this);
    pnl_View_Contact->setObjectName(QStringLiteral("pnl_View_Contact"));
    pnl_View_Contact->setFrameShape(QFrame::StyledPanel);
    auto *contact = new QGridLayout(pnl_View_Contact);
    contact->setContentsMargins(6, 4, 6, 4);
    txt_Contact_Family = ShownBox(pnl_View_Contact, "txt_Contact_Family");
    txt_Contact_Name = ShownBox(pnl_View_Contact, "txt_Contact_Name");
    txt_Contact_Mobile_1 = ShownBox(pnl_View_Contact, "txt_Contact_Mobile_1");
    txt_Contact_Mobile_2 = ShownBox(pnl_View_Contact, "txt_Contact_Mobile_2");
    chk_Mobile_1 = new QRadioButton(SmsTexts::Mobile1, pnl_View_Contact);
    chk_Mobile_1->setObjectName(QStringLiteral("chk_Mobile_1"));
    // Radio buttons in one parent exclude each other: with one checked from the start, exactly one
    // stays checked, so it is enough to test chk_Mobile_2.
    chk_Mobile_1->setChecked(true);
    chk_Mobile_2 = new QRadioButton(SmsTexts::Mobile2, pnl_View_Contact);
    chk_Mobile_2->setObjectName(QStringLiteral("chk_Mobile_2"));
    PlaceCaptioned(contact, 0, 0, SmsTexts::LblFamily, txt_Contact_Family);
    PlaceCaptioned(contact, 0, 2, SmsTexts::LblName, txt_Contact_Name);
    contact->addWidget(chk_Mobile_1, 1, 0);
    contact->addWidget(txt_Contact_Mobile_1, 1, 1);
    contact->addWidget(chk_Mobile_2, 1, 2);
    contact->addWidget(txt_Contact_Mobile_2, 1, 3);
    side->addWidget(pnl_View_Contact);

    m_template = new SmsTemplatePanel(SmsTemplatePanel::Flavour::Sending, this);
    side->addWidget(m_template, 1);

    m_box = new SmsAccountBox(this, 3, 110);
    // The log is created by the account box but shown under the list: adding it to listSide below
    // moves it there.
    Memo1 = m_box->log();
    cmd_Send_SMS_To_One = m_box->addButton("cmd_Send_SMS_To_One", SmsTexts::CmdSendOne);
    cmd_Send_SMS_To_All = m_box->addButton("cmd_Send_SMS_To_All", SmsTexts::CmdSendAll);
    cmd_SMS_PreView = m_box->addButton("cmd_SMS_PreView", SmsTexts::CmdPreview, false);
    cmd_Stop = m_box->addButton("cmd_Stop", SmsTexts::CmdStop, false);
    cmd_Stop->setVisible(false);
    side->addWidget(m_box);

    // The list and the log under it.
    auto *listSide = new QVBoxLayout;
    m_view = new ListView(this);
    grd_Detail = m_view->grid();
    grd_Detail->setSortWaitText(PlatformTexts::SortWaitPersianYeh);
    grd_Detail->setObjectName(QStringLiteral("grd_Detail"));
    grd_Detail->setListModel(qry_Show);
    if (m_setup.findPanel) {
        // The first column is the one counted, so a list used with the find panel needs at least
        // one column; first() must not be called on an empty list.
        grd_Detail->setFooterItems({{SmsTexts::FooterCount, m_spec.columns.first().field, true},
                                    {SmsTexts::FooterPremium, QStringLiteral("pay_Ins_Cost")}});
        grd_Detail->setFooterVisible(true);
    } else {
        // The frame's own search box finds rows on the sort column; the navigator counts.
        m_view->setFindVisible(false);
        grd_Detail->setFooterVisible(false);
        grd_Detail->setSearchBox(TXT_SearchName, lbl_Search);
    }
    listSide->addWidget(m_view, 1);
    listSide->addWidget(Memo1);
    body->addLayout(listSide, 1);

    lbl_Status = NamedLabel(this, "lbl_Status", SmsTexts::StatusBarHint);
    lbl_Status->setFrameShape(QFrame::StyledPanel);
    lbl_Status->setVisible(!m_setup.findPanel);
    root->addWidget(lbl_Status);

    connect(grd_Detail, &DataGrid::currentRowChanged, this, &SmsSendingForm::showCurrentContact);
    connect(cmd_SMS_PreView, &QPushButton::clicked, this, &SmsSendingForm::preview);
    connect(cmd_Send_SMS_To_One, &QPushButton::clicked, this, &SmsSendingForm::sendToCurrentRow);
    connect(cmd_Send_SMS_To_All, &QPushButton::clicked, this, &SmsSendingForm::sendToAllRows);
    connect(cmd_Stop, &QPushButton::clicked, this, &SmsSendingForm::stopBatch);
}

void SmsSendingForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        grd_Detail->setFocus();
    }
}

void SmsSendingForm::closeEvent(QCloseEvent *event)
{
    // Stopped before the base class handles the close, so that no further row starts while the
    // form goes away.
    stopBatch();
    QDialog::closeEvent(event);
}

void SmsSendingForm::reject()
{
    // Escape reaches a dialog through reject(), so the batch is stopped here as well as in
    // closeEvent().
    stopBatch();
    QDialog::reject();
}

void SmsSendingForm::showCurrentContact()
{
    const int row = grd_Detail->currentRow();
    // With no current row the boxes keep their last contents; the senders check the row themselves
    // before using them.
    if (row < 0)
        return;
    txt_Contact_Family->setText(qry_Show->value(row, m_spec.familyField).toString());
    txt_Contact_Name->setText(qry_Show->value(row, m_spec.nameField).toString());
    txt_Contact_Mobile_1->setText(qry_Show->value(row, m_spec.mobile1Field).toString());
    txt_Contact_Mobile_2->setText(qry_Show->value(row, m_spec.mobile2Field).toString());
}

QString SmsSendingForm::chosenMobileField() const
{
    return chk_Mobile_2->isChecked() ? m_spec.mobile2Field : m_spec.mobile1Field;
}

QString SmsSendingForm::otherMobileField() const
{
    return chk_Mobile_2->isChecked() ? m_spec.mobile1Field : m_spec.mobile2Field;
}

QString SmsSendingForm::chosenNumber() const
{
    // Taken from the boxes, not the model, so it is right only while the boxes match the current
    // row.
    return SmsMessage::numberOf(chk_Mobile_2->isChecked() ? txt_Contact_Mobile_2->text()
                                                          : txt_Contact_Mobile_1->text());
}

QString SmsSendingForm::currentMessage() const
{
    const int row = grd_Detail->currentRow();
    if (row < 0)
        return QString();
    // Two parallel lists: fields.at(c) names the value in values.at(c). Both must run over the
    // same columns in the same order, or the builder would fill placeholders from the wrong
    // column.
    QStringList fields;
    QVariantList values;
    for (int c = 0; c < qry_Show->columns().size(); ++c) {
        fields << qry_Show->columns().at(c).field;
        values << qry_Show->value(row, c);
    }
    return SmsMessage::Builder(m_spec.fills, fields).build(m_template->text(), values);
}

void SmsSendingForm::preview()
{
    if (grd_Detail->currentRow() < 0) {
        Msg::info(this, SmsTexts::NothingToSend);
        return;
    }
    const QString text = currentMessage();
    // The length counts the trimmed text in UTF-16 units: " abc " gives 3 and an emoji usually 2.
    // The text itself is shown untrimmed.
    Msg::info(this, SmsTexts::Recipient + chosenNumber() + QStringLiteral("\r\r") + SmsTexts::RecipientName +
                        txt_Contact_Family->text() + QStringLiteral(" , ") + txt_Contact_Name->text() +
                        QStringLiteral("\r\r") + SmsTexts::TextHead + QStringLiteral("\r\r") + text +
                        QStringLiteral("\r\r") + kRule + QStringLiteral("\r\r") + SmsTexts::LblLength +
                        QString::number(text.trimmed().size()));
}

bool SmsSendingForm::hasRowToSend()
{
    if (!m_box->usable()) {
        m_box->tellUnusable();
        return false;
    }
    // Returns without a message, because the log already shows the batch at work. The send buttons
    // are disabled during a batch, but the send methods are public and can be called directly.
    if (m_batch && m_batch->isRunning())
        return false;
    if (grd_Detail->currentRow() < 0 || qry_Show->rowCount() == 0) {
        Msg::info(this, SmsTexts::NothingToSend);
        return false;
    }
    return true;
}

bool SmsSendingForm::confirmSend(const QString &lead)
{
    // The current row's text, then to whom it goes (for a batch: as a sample of the list).
    const QString confirm = currentMessage() + QStringLiteral("\r\r") + kRule + QStringLiteral("\r\r") + lead +
                            SmsTexts::Recipient + chosenNumber() + u'\r' + SmsTexts::RecipientName +
                            txt_Contact_Family->text() + QStringLiteral(" , ") + txt_Contact_Name->text();
    // Ok alone counts as consent; any other answer leads the caller to send nothing.
    return Msg::show(this, QMessageBox::Question, QString(), confirm, QMessageBox::Ok | QMessageBox::Cancel,
                     QMessageBox::Cancel) == QMessageBox::Ok;
}

void SmsSendingForm::sendToCurrentRow()
{
    if (!hasRowToSend())
        return;
    const QString number = chosenNumber();
    // The number must have exactly 11 characters; 10 or 12 end here, before the user is asked to
    // confirm.
    if (number.size() != 11) {
        Msg::warning(this, SmsTexts::BadMobile + QStringLiteral("\r\r") + SmsTexts::BadMobileHint);
        return;
    }
    if (!confirmSend(QString()))
        return;
    const QString text = currentMessage();
    setSending(true);
    logLine(SmsTexts::Sending);
    // The rest happens in the callback: it turns the Sending line into the result, frees the
    // buttons, and only then tells the outcome, so the form is already unlocked while the message
    // is up.
    m_box->client()->sendSimple(Vars().SmsApiKey, m_box->sender(), text, {number}, [this](const SmsResult &r) {
        SmsLog::replaceLastLine(Memo1, r.logLine());
        setSending(false);
        SmsLog::tellSendOutcome(this, r, m_setup.sendFailure);
    });
}

void SmsSendingForm::sendToAllRows()
{
    if (!hasRowToSend())
        return;
    if (!confirmSend(SmsTexts::SampleText + u'\r'))
        return;

    SmsBatch::Source source;
    source.fills = m_spec.fills;
    source.mobileField = chosenMobileField();
    // The field not chosen becomes the fallback only where the list allows it; with mobile 1
    // chosen that is mobile2Field.
    source.fallbackField = m_spec.mobileFallback ? otherMobileField() : QString();
    source.familyField = m_spec.familyField;
    source.nameField = m_spec.nameField;
    QList<SmsBatch::Recipient> rows;
    QSqlError error;
    // Recipients are worked out in full before the first send. The batch is given only these rows,
    // not the template, so later changes to the template box do not reach it.
    if (!SmsBatch::prepare(*qry_Show, source, m_template->text(), &rows, &error)) {
        Msg::error(this, SmsTexts::ListNotRead + QStringLiteral("\r\r") + dbConditionText(error));
        return;
    }
    if (rows.isEmpty()) {
        Msg::info(this, SmsTexts::NothingToSend);
        return;
    }
    Memo1->clear();
    m_batch = new SmsBatch(m_box->client(), Vars().SmsApiKey, m_box->sender(), rows, this);
    connect(m_batch, &SmsBatch::rowStarted, this, [this](int row) {
        logLine(SmsBatch::rowHeading(m_batch->rows().at(row)));
        // The list follows the batch; rows beyond those read are read as the view needs them.
        while (row >= qry_Show->rowCount() && qry_Show->canFetchMore())
            qry_Show->fetchMore();
        // With 100 rows read and row 150 started, rows are fetched until row 150 exists or no more
        // can come. If it still does not exist, the selection stays where it was.
        if (row < qry_Show->rowCount()) {
            // Keeping the column stops the view from jumping sideways as the selection moves down;
            // column 0 is used when nothing is selected.
            const int col = grd_Detail->currentIndex().isValid() ? grd_Detail->currentIndex().column() : 0;
            grd_Detail->setCurrentIndex(qry_Show->index(row, col));
        }
    });
    connect(m_batch, &SmsBatch::rowDone, this, [this](int, SmsBatch::RowResult result, const SmsResult &answer) {
        logLine(SmsBatch::rowResultText(result, answer));
    });
    connect(m_batch, &SmsBatch::finished, this, &SmsSendingForm::batchFinished);
    // Comes after m_batch is set, because setSending() reads it to decide on Stop and the locks,
    // and before start(), so that the first signals find the form already locked.
    setSending(true);
    m_batch->start();
}

void SmsSendingForm::stopBatch()
{
    // Does nothing without a running batch, so the closing paths can call it without a check.
    if (m_batch && m_batch->isRunning()) {
        logLine(SmsTexts::Stopping);
        m_batch->stop();
    }
}

void SmsSendingForm::batchFinished(const SmsBatch::Summary &s)
{
    setSending(false);
    // deleteLater() is used because the batch is still emitting the signal that called this. The
    // QPointer clears itself once the object is gone, and the next single send then counts as no
    // batch in setSending().
    if (m_batch)
        m_batch->deleteLater();
    if (!isVisible())
        return; // the form is closing
    if (s.allSent())
        Msg::info(this, SmsBatch::summaryText(s));
    else
        Msg::warning(this, SmsBatch::summaryText(s));
}

void SmsSendingForm::setSending(bool on)
{
    cmd_Send_SMS_To_One->setEnabled(!on);
    cmd_Send_SMS_To_All->setEnabled(!on);
    // A single send has no batch: it turns off only the two send buttons. With a batch, Stop
    // appears and the template, sender, phone choice, search and grid are locked too. When on is
    // false everything is released, whatever m_batch holds.
    const bool batch = on && m_batch;
    cmd_Stop->setVisible(batch);
    // While a batch runs, what it was started with stays as it is.
    m_template->setLocked(batch);
    m_box->setSenderLocked(batch);
    chk_Mobile_1->setEnabled(!batch);
    chk_Mobile_2->setEnabled(!batch);
    TXT_SearchName->setEnabled(!batch);
    m_view->findBox()->setEnabled(!batch);
    // Sorting during a batch would change which recipient a row number stands for in the list.
    grd_Detail->setTitleSortEnabled(!batch);
    grd_Detail->setEnabled(!batch);
    // The log may have been hidden during the send; showing it keeps the result readable.
    if (!on)
        Memo1->setVisible(true);
}

void SmsSendingForm::logLine(const QString &line)
{
    Memo1->setVisible(true);
    Memo1->appendPlainText(line);
}
