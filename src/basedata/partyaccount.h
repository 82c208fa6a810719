// The account row every customer and marketer has in the chart of accounts: written with the party,
// retitled when the party is edited. Callers run these inside their own transaction.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>

namespace PartyAccounts {

// The statement that writes a customer's account row and its values, for a writer that prepares
// it once for many customers.
QString customerAccountStatement();
QVariantList customerAccountValues(int idCust, const QString &family, const QString &name);

// Kind '02', code = the customer's key as text, title "مشتری - family - name", note "-".
bool insertCustomerAccount(int idCust, const QString &family, const QString &name, QSqlDatabase db,
                           QSqlError *error = nullptr);
// Rewrites the title; a customer without an account row (older data) gets one.
bool retitleCustomerAccount(int idCust, const QString &family, const QString &name, QSqlDatabase db,
                           QSqlError *error = nullptr);

// Kind '01', code = the marketer code as text, title "بازاریاب - family - name", note "-".
bool insertVisitorAccount(int idVs, int visitorCode, const QString &family, const QString &name,
                          QSqlDatabase db,
                           QSqlError *error = nullptr);
// Rewrites code and title; a marketer without an account row gets one.
bool rewriteVisitorAccount(int idVs, int visitorCode, const QString &family, const QString &name,
                           QSqlDatabase db,
                           QSqlError *error = nullptr);

} // namespace PartyAccounts
