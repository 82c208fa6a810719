// A small office for the cash tests: two cash boxes, an other account, a customer and a marketer
// with their account rows, a marketer without one, and a way to write a document in one line.
#pragma once

#include "finance/cashbook.h"

#include <QString>

namespace CashFixture {

struct Office
{
    int boxMain = -1, boxBank = -1;
    int other = -1; // other account "100"
    int customer = -1, customerAccount = -1;
    int visitor = -1, visitorAccount = -1;
    int visitorWithoutAccount = -1;
};

// Boxes "صندوق دفتر" and "تنخواه", the other account "100" "اجاره", the customer
// "رضایی - علی" and the marketer 21 "احمدی - مریم" with their accounts, the marketer 22 without.
Office makeOffice();

int addCustomer(const QString &family, const QString &name, int idCust = -1);

// A document that passes every check: deposit of 1,000,000 into `idCash` on `idAcc`.
CashDocInput validDoc(int idCash, int idAcc, const QString &number, int direction = CashDirection::Deposit,
                      qint64 amount = 1000000, const QString &date = QStringLiteral("1403/05/10"));
// Saves the document or stops the test.
int addDoc(int idCash, int idAcc, const QString &number, int direction = CashDirection::Deposit,
           qint64 amount = 1000000, const QString &date = QStringLiteral("1403/05/10"));

} // namespace CashFixture
