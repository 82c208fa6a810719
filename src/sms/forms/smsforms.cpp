// The six sending forms (the lists, captions and kinds that make each one), the template editor,
// the single-number form and the SMS panel, by name.
#include "sms/forms/smsforms.h"

#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "platform/documentchain.h"
#include "sms/forms/smssendingform.h"
#include "sms/forms/tfrm_sendsms_to_one.h"
#include "sms/forms/tfrm_sms_panel_menu.h"
#include "sms/forms/tfrm_sms_templates.h"
#include "sms/smsmessage.h"
#include "sms/smstexts.h"

#include <utility>

namespace {

using K = SmsMessage::Kind;

// Builds the SMS sending forms from one class and makes them available by name. The builders other
// than visitorsForm() take the pending list request, fill a Setup with caption, kinds and failure
// text, and pair it with a list from SmsLists. registerSmsForms() only stores the builders, so a
// request is taken when a form is created, not at registration. Documents is passed to the
// instalment, repeat and cheque lists.
const SmsLists::DocumentJoins Documents{documentChainFrom, PolicyNumberColumn};

QString window(const QString &title, const SmsListRequest &r)
{
    // The dates are joined as the text they arrive in; an empty one leaves its side of UpTo blank.
    return title + r.fromDate + SmsTexts::UpTo + r.toDate;
}

QWidget *instalmentForm(bool payable)
{
    const SmsListRequest r = TakeSmsListRequest();
    SmsSendingForm::Setup s;
    // The two choices are independent: payable picks the list, r.life the caption, so four
    // combinations exist.
    s.caption = window(r.life ? SmsTexts::CaptionLifeGhest : SmsTexts::CaptionGhest, r);
    s.kinds = {K::KindGhest};
    s.initialKind = K::KindGhest;
    s.sendFailure = SmsTexts::NoConnection;
    return new SmsSendingForm(payable ? SmsLists::payables(Documents) : SmsLists::receivables(Documents), r, s);
}

QWidget *repeatForm()
{
    const SmsListRequest r = TakeSmsListRequest();
    SmsSendingForm::Setup s;
    s.findPanel = true;
    s.sendFailure = SmsTexts::NoConnection;
    if (r.source == SmsListSource::CouponLackReminders) {
        s.caption = SmsTexts::CaptionCoupon;
        s.kinds = {K::KindOther, K::KindCustomer};
        // Unclickable stops mouse clicks only, so the form can still start on KindOther; once the
        // user has gone to KindCustomer, no click leads back.
        s.unclickable = {K::KindOther};
        s.initialKind = K::KindOther;
    } else {
        s.caption = window(SmsTexts::CaptionRepeat, r);
        s.kinds = {K::KindRepeat, K::KindCustomer};
        s.initialKind = K::KindRepeat;
    }
    return new SmsSendingForm(SmsLists::repeat(Documents), r, s);
}

QWidget *chequeForm()
{
    const SmsListRequest r = TakeSmsListRequest();
    SmsSendingForm::Setup s;
    s.caption = window(SmsTexts::CaptionCheck, r);
    s.kinds = {K::KindCheck};
    s.initialKind = K::KindCheck;
    s.sendFailure = SmsTexts::NoConnection;
    return new SmsSendingForm(SmsLists::chequePayments(Documents), r, s);
}

QWidget *customersForm()
{
    const SmsListRequest r = TakeSmsListRequest();
    const bool birthday =
        r.source == SmsListSource::BirthdayReminders || r.source == SmsListSource::BirthdayList;
    // Read and cleared in one step, so welcome mode holds for one opening; it is spent even when
    // the request turns out to be a birthday list, which is tested first.
    const bool welcome = std::exchange(Vars().SmsWelcomeMode, false);
    SmsSendingForm::Setup s;
    s.redBadAccounts = true;
    s.sendFailure = SmsTexts::NoConnection;
    if (birthday) {
        s.caption = window(SmsTexts::CaptionBirthday, r);
        s.kinds = {K::KindBDate};
        s.initialKind = K::KindBDate;
    } else if (welcome) {
        s.caption = SmsTexts::CaptionWelcome;
        s.kinds = {K::KindWellcome};
        s.initialKind = K::KindWellcome;
    } else {
        s.caption = SmsTexts::CaptionCustomers;
        s.kinds = {K::KindCustomer};
        s.initialKind = K::KindCustomer;
    }
    // Only a birthday list receives the request; the welcome and customer forms get an empty one,
    // so dates left in r do not reach them.
    return new SmsSendingForm(SmsLists::customers(birthday), birthday ? r : SmsListRequest(), s);
}

QWidget *visitorsForm()
{
    // Whatever a list left behind does not apply to the marketers.
    SmsSendingForm::Setup s;
    s.caption = SmsTexts::CaptionVisitors;
    s.kinds = {K::KindVisitor};
    s.initialKind = K::KindVisitor;
    // This text is for a single send that fails on the way; the other builders put the connection
    // text here.
    s.sendFailure = SmsTexts::CheckCredit;
    return new SmsSendingForm(SmsLists::visitors(), SmsListRequest(), s);
}

} // namespace

void registerSmsForms()
{
    FormRegistry::add(QStringLiteral("Tfrm_sms_Sending_For_Payments"), [] { return instalmentForm(true); });
    FormRegistry::add(QStringLiteral("Tfrm_sms_Sending_For_Receives"), [] { return instalmentForm(false); });
    FormRegistry::add(QStringLiteral("Tfrm_sms_Sending_For_Repeat"), [] { return repeatForm(); });
    FormRegistry::add(QStringLiteral("Tfrm_sms_Sending_For_Check_Payments"), [] { return chequeForm(); });
    FormRegistry::add(QStringLiteral("Tfrm_sms_Sending_To_Customers"), [] { return customersForm(); });
    FormRegistry::add(QStringLiteral("Tfrm_sms_Sending_To_Visitors"), [] { return visitorsForm(); });
    FormRegistry::add(QStringLiteral("Tfrm_sms_Templates"), [] { return new Tfrm_sms_Templates; });
    FormRegistry::add(QStringLiteral("Tfrm_SendSMS_To_One"), [] { return new Tfrm_SendSMS_To_One; });
    FormRegistry::add(QStringLiteral("Tfrm_SMS_Panel_Menu"), [] { return new Tfrm_SMS_Panel_Menu; });
}
