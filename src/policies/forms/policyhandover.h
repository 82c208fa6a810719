// What the policy forms hand to the windows they open on a policy: the policy itself to the
// schedule, status and endorsement windows, the customer to their policy list, the marketer to
// the marketer windows. Each opener sets the program-wide hand-over values, opens the window and
// says what it changed; the form refreshes what it shows.
#pragma once

#include "ui/dataentryform.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QAction;
class QWidget;

// The texts of the data-entry pattern on the two policy registers (life and non-life).
DataEntryForm::Texts PolicyEntryFormTexts();

struct PolicyHandOver
{
    int idIns = -1;
    int idRev = -1;
    QString insNo, companyName, subGroupName;
    // The policy's end date (a new endorsement proposes it); absent: left as it is, as when an
    // endorsement hands itself over.
    std::optional<QString> endDate;
};
void HandOverPolicy(const PolicyHandOver &p);

// What a schedule window changed while it was open.
struct ScheduleWindowChanges
{
    bool paySchedule = false, payments = false, recSchedule = false, receipts = false;
    bool any() const { return paySchedule || payments || recSchedule || receipts; }
};
// Opens a schedule or status window on the handed-over policy, the pickers in their choosing mode.
ScheduleWindowChanges OpenScheduleWindow(const QString &formName, QWidget *parent);
// Opens the endorsements of the handed-over policy; true when one was added, edited or deleted.
bool OpenEndorsementWindow(QWidget *parent);

// The policies of a customer, titled `title`.
void OpenCustomerPolicies(QWidget *parent, const QString &title, int customerId, const QString &custName,
                          const QString &custFamily);
// A marketer window (rates, statistics, receivables) on a marketer; `title` empty keeps the title.
void OpenMarketerWindow(QWidget *parent, const QString &formName, const QString &title, bool receivables,
                        int visitorId, int visitorCode, const QString &family, const QString &name);

// The popup items that name a row's marketer and customer; with no row their "none" captions.
struct PopupParties
{
    QString visitorName, visitorFamily;
    int visitorCode = 0;
    QString custName, custFamily;
};
void CaptionPartyItems(QAction *visitorItem, QAction *customerItem, const std::optional<PopupParties> &row);

// The calls the lists make on a row that names a policy: the reminder lists, the renewal lists and
// the policy reports share them.
struct PolicyRowCall
{
    int idIns = 0;
    int idRev = 0;
    int idInsgr = 0;
    QString insNo, companyName, subGroupName;
    bool isValid() const { return idIns > 0; }
};
// The call made from a list row by its fields (idIns, idRev, idInsgr, InsNo, Company_Name,
// Ins_SubGroup), read through `value`.
PolicyRowCall PolicyRowCallFrom(const std::function<QVariant(const QString &field)> &value);

// The message of a row action used on an empty list, naming the operation by its button's hint.
QString NoPolicyForMessage(const QString &operation);
void ShowNoPolicyFor(QWidget *parent, const QString &operation);

// The quick instalment view of the row's policy.
void OpenQuickView(QWidget *parent, const PolicyRowCall &row);
// The renewal of the row's policy in the policy form, starting on `startDate` (the end of the
// policy renewed). Life and savings policies are renewed in their own form: nothing opens for
// them. False when nothing was opened.
bool OpenRenewal(QWidget *parent, const PolicyRowCall &row, const QString &startDate);
// The policy form on the row's policy, to record that its third-party coupon has arrived; nothing
// for life and savings. False when nothing was opened.
bool OpenCouponEntry(QWidget *parent, const PolicyRowCall &row);

// The print preview of a policy's base revision; a policy deleted meanwhile is named in a message.
void PrintPolicy(QWidget *parent, int idRev, const QString &customerText, const QString &insNoText);
