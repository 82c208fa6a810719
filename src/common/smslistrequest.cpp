// The list SMS request and its form names.
#include "common/smslistrequest.h"

#include "common/globals.h"

// Settles which filter an SMS form applies, and maps the asking list to a form and that form to
// its name. PayableDues, for example, gives SmsListForm::Payments, which gives
// Tfrm_sms_Sending_For_Payments. A None matches no form and drops out of either switch.
SqlFilter SmsListRequest::effectiveFilter() const
{
    if (selectsRows())
        return filter;
    return SqlFilter{QStringLiteral("0 = 1"), {}};
}

SmsListForm SmsFormFor(SmsListSource source)
{
    switch (source) {
    case SmsListSource::PayableReminders:
    case SmsListSource::PayableDues:
    case SmsListSource::PayablePolicyDues:
    case SmsListSource::OfficeDay:
    case SmsListSource::PaymentList:
        return SmsListForm::Payments;
    case SmsListSource::ReceivableReminders:
    case SmsListSource::ReceivableDues:
    case SmsListSource::ReceivablePolicyDues:
    case SmsListSource::ReceiptList:
        return SmsListForm::Receives;
    case SmsListSource::RenewalReminders:
    case SmsListSource::CouponLackReminders:
    case SmsListSource::RenewalList:
        return SmsListForm::Repeat;
    case SmsListSource::ChequePaymentReminders:
        return SmsListForm::ChequePayments;
    case SmsListSource::BirthdayReminders:
    case SmsListSource::BirthdayList:
        return SmsListForm::Customers;
    case SmsListSource::None:
        // None is spelled out in place of a default, so a compiler that checks enum switches can
        // report a source added without a case.
        break;
    }
    return SmsListForm::None;
}

QString SmsFormName(SmsListForm form)
{
    switch (form) {
    case SmsListForm::Payments:
        return QStringLiteral("Tfrm_sms_Sending_For_Payments");
    case SmsListForm::Receives:
        return QStringLiteral("Tfrm_sms_Sending_For_Receives");
    case SmsListForm::Repeat:
        return QStringLiteral("Tfrm_sms_Sending_For_Repeat");
    case SmsListForm::ChequePayments:
        return QStringLiteral("Tfrm_sms_Sending_For_Check_Payments");
    case SmsListForm::Customers:
        return QStringLiteral("Tfrm_sms_Sending_To_Customers");
    case SmsListForm::None:
        break;
    }
    return QString();
}

// Returns a copy and leaves the stored request in place, so clearing Vars().SmsList later does not
// touch what the form holds.
SmsListRequest TakeSmsListRequest() { return Vars().SmsList; }
