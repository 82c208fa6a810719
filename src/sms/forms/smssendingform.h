// The form every list-based SMS sending form is: the list of recipients, the contact boxes of the
// current row, the template of the chosen kind, the sender line, preview, send to the current row,
// send to every row (a batch that keeps the window responsive and can be stopped), the account
// credit and the web panel. The members differ in their list, caption, kinds and a few rules
// (SmsSendingForm::Setup); the six members are created in smsforms.cpp.
#pragma once

#include "common/smslistrequest.h"
#include "sms/smsbatch.h"
#include "sms/smslists.h"

#include <QDialog>
#include <QPointer>

class DataGrid;
class ListView;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class SmsAccountBox;
class SmsTemplatePanel;
class SqlListModel;

class SmsSendingForm : public QDialog
{
    Q_OBJECT
public:
    struct Setup
    {
        QString caption;
        QList<int> kinds;        // kind panels shown
        QList<int> unclickable;  // shown but not chosen by a click
        int initialKind = 0;
        bool redBadAccounts = false;
        // The list searched with the list view's find box (the rows shown narrow, the batch
        // does not), with the row count and the premium total under it; no heading, column
        // search box or search help.
        bool findPanel = false;
        QString sendFailure;     // the warning of a single send that failed on the way
    };

    SmsSendingForm(const SmsListSpec &spec, const SmsListRequest &request, const Setup &setup,
                   QWidget *parent = nullptr);
    ~SmsSendingForm() override;

    SqlListModel *list() const { return qry_Show; }
    ListView *listView() const { return m_view; }
    SmsTemplatePanel *templatePanel() const { return m_template; }
    SmsBatch *batch() const { return m_batch; }
    const SmsListRequest &request() const { return m_request; }

    // The message of the current row from the template box as it stands.
    QString currentMessage() const;
    void preview();
    void sendToCurrentRow();
    void sendToAllRows();
    void stopBatch();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildLayout();
    void showCurrentContact();
    QString chosenMobileField() const;
    QString otherMobileField() const;
    QString chosenNumber() const;
    // False (and says so when the list is empty) while a batch runs or no row is current.
    bool hasRowToSend();
    // Asks OK or Cancel over the text of the current row; `lead` comes before its recipient.
    bool confirmSend(const QString &lead);
    void setSending(bool on);
    void logLine(const QString &line);
    void batchFinished(const SmsBatch::Summary &s);

    SmsListSpec m_spec;
    SmsListRequest m_request;
    Setup m_setup;
    bool m_shownOnce = false;

    SqlListModel *qry_Show = nullptr;
    ListView *m_view = nullptr;
    DataGrid *grd_Detail = nullptr;
    QLabel *lbl_List_Title = nullptr, *lbl_Search = nullptr, *lbl_Status = nullptr;
    QLineEdit *TXT_SearchName = nullptr;
    QToolButton *qHelp_1 = nullptr;
    QFrame *pnl_View_Contact = nullptr;
    QLineEdit *txt_Contact_Family = nullptr, *txt_Contact_Name = nullptr, *txt_Contact_Mobile_1 = nullptr,
              *txt_Contact_Mobile_2 = nullptr;
    QRadioButton *chk_Mobile_1 = nullptr, *chk_Mobile_2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    SmsTemplatePanel *m_template = nullptr;
    SmsAccountBox *m_box = nullptr; // sender line, credit and the form's own client
    QPushButton *cmd_Send_SMS_To_One = nullptr, *cmd_Send_SMS_To_All = nullptr, *cmd_Stop = nullptr,
                *cmd_SMS_PreView = nullptr;

    QPointer<SmsBatch> m_batch;
};
