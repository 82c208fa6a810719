// What a list hands to an SMS sending form: the filter of the list's last successful run (never SQL
// text with values in it), whether the list has run at all, the date window its caption names, the
// list that asks (one value in place of a set of mode flags) and whether it is the life variant.
//
// Handing over, in the opener (a reminder list, a report):
//
//     SmsListRequest r;
//     r.source = SmsListSource::PayableReminders;
//     r.filter = m_lastRunFilter;      // the condition on the sending form's own tables
//     r.hasRun = m_hasRun;
//     r.fromDate = from; r.toDate = to;
//     r.life = m_life;
//     OpenSmsListForm(r, this);        // src/common/forms/smslistopener.h: fill, open by name, clear
//
// The sending form copies Vars().SmsList once, in its constructor (TakeSmsListRequest()).
//
// The filter is a condition on the sending form's tables (the document chain of the instalment,
// renewal and coupon forms; tbl_Payments with its instalments, revisions, policies and customers in
// the cheque form; tbl_Customer in the birthday form) and applies before the form's own grouping.
// A request that is missing, empty or from a list that has not run selects nobody: an empty
// condition would reach every customer. A list whose rows really have no condition hands "1 = 1".
#pragma once

#include "common/sqlfilter.h"

#include <QString>

enum class SmsListSource {
    None,
    PayableReminders,     // the payable instalment reminder list (life variant by `life`)
    ReceivableReminders,  // the receivable instalment reminder list (life variant by `life`)
    RenewalReminders,     // the renewal reminder list
    CouponLackReminders,  // the missing-coupon reminder list
    ChequePaymentReminders, // the reminder list of issued cheques
    BirthdayReminders,    // the birthday reminder list
    RenewalList,          // the renewal lists by group, line, insurer and overall
    BirthdayList,         // the birthday list report
    PayableDues,          // the payable dues report
    ReceivableDues,       // the receivable dues report
    PayablePolicyDues,    // the payable dues of one policy
    ReceivablePolicyDues, // the receivable dues of one policy
    OfficeDay,            // the office day journal (payable instalments)
    PaymentList,          // the payment list
    ReceiptList,          // the receipt list
};

// The sending form that serves each source.
enum class SmsListForm { None, Payments, Receives, Repeat, ChequePayments, Customers };

struct SmsListRequest
{
    SqlFilter filter;   // the condition of the list's last successful run
    bool hasRun = false;
    QString fromDate;   // the window the opener's caption shows, 'yyyy/mm/dd' (may be empty)
    QString toDate;
    SmsListSource source = SmsListSource::None;
    bool life = false;  // the life variant of the opener

    // Whether the request selects anybody at all: from a known list that has run, with a condition.
    bool selectsRows() const { return source != SmsListSource::None && hasRun && !filter.isEmpty(); }
    // The filter the sending form applies: the request's own when it selects rows, else one that
    // selects nothing.
    SqlFilter effectiveFilter() const;
    void clear() { *this = SmsListRequest(); }
};

// The sending form of a source and its registered name (the form's objectName).
SmsListForm SmsFormFor(SmsListSource source);
QString SmsFormName(SmsListForm form);
inline QString SmsFormName(SmsListSource source) { return SmsFormName(SmsFormFor(source)); }

// The request waiting for the next sending form (Vars().SmsList), copied once.
SmsListRequest TakeSmsListRequest();
