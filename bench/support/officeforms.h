// Every registered form opened on an office as its opener opens it: the marketer, customer, policy,
// account or instalment it hands over taken from the office (the one with the most rows of its
// kind, so that its lists are the longest of their kind), the window and the party put in as a
// clerk puts them in, and its report run. The list forms' test and the paging benchmark open every
// list of the program through it, so that a new form's lists join both without a word.
//
//     OfficeForms forms;
//     if (!forms.prepare(&error)) ...          // on the program's open connection
//     for (const OfficeForms::Entry &e : OfficeForms::entries()) {
//         std::unique_ptr<QWidget> w = forms.create(e);
//         forms.run(w.get());
//         OfficeForms::waitForRun(w.get());
//         for (SqlListModel *m : OfficeForms::lists(w.get())) ...
//     }
#pragma once

#include "finance/forms/settlementcall.h"
#include "policies/forms/policyhandover.h"

#include <QList>
#include <QString>
#include <QTextStream>
#include <QWidget>
#include <memory>

class SqlListModel;

class OfficeForms
{
public:
    // A registered form and the insurance group it is opened for.
    struct Entry
    {
        QString form;
        int group = 3;
        QString name() const;
    };
    // Every registered form once (the non-life commission statement once for a motor group and
    // once for another), in the registry's order. The forms must be registered first.
    static QList<Entry> entries();

    // Sets the program up on the open office as a clerk's start does (its today the office's latest
    // issue date, the reminder windows around it, every form registered; a form that would ask or
    // tell something is answered No, what it said written to `messages`), then prepare()s; false
    // with the reason.
    bool start(QTextStream &messages, QString *error);
    // Reads what the openers hand over from the office on the program's connection; false with the
    // reason when the office lacks a kind of row the forms need.
    bool prepare(QString *error);

    // Sets the program-wide values the form's opener sets, then creates it; null when the registry
    // cannot make it. The SMS sending forms get a request naming every row of their own list.
    std::unique_ptr<QWidget> create(const Entry &entry) const;
    // Puts in the window (`from`..`to`; empty: the form's own), the party and whatever else the form
    // needs, as a clerk would, and runs its report. The birthday list's window is the whole year.
    void run(QWidget *form, const QString &from = QString(), const QString &to = QString()) const;
    // Lets the events run until a report form's counts and totals are in (at most `timeoutMs`);
    // false on the timeout. The other forms have run their lists by then.
    static bool waitForRun(QWidget *form, int timeoutMs = 600000);
    // The list models of the form that have run.
    static QList<SqlListModel *> lists(QWidget *form);
    // A list's name in a report: the form's, a slash and its grid's ("Tfrm_rp_Payments/grd_Master_View").
    static QString listName(QWidget *form, SqlListModel *m, const QString &formName);

    QString visitorCode() const { return m_visitorCode; }
    QString customerId() const { return m_customerId; }

private:
    void handOver(const QString &form) const;

    QString m_visitorCode, m_customerId, m_accountId;
    PolicyHandOver m_policy;
    int m_policyGroup = 3;
    // The marketer whose bank accounts, and the one whose shares in the first insurer, are opened.
    int m_accountsVisitorId = 0, m_sharesVisitorCode = 0;
    int m_lifeLine = 0; // a life line with its yearly shares
    // The instalment of each side with the most settlements, as a list's settlement call hands it.
    SettlementCall::Instalment m_settled[2];
};
