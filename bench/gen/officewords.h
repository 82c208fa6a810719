// The words a generated office is written with: names, places, vehicles, banks, and the coded
// texts of the customer and marketer columns.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct OfficeWords
{
    // Typed texts, already as they are stored (kaf and Arabic yeh, blanks collapsed).
    QStringList maleNames, femaleNames, families;
    QStringList companyStems, companyFields, companySuffixes;
    QStringList cities, streets, jobs, banks, branches;
    QStringList vehicles, colours, plateLetters;
    QStringList fireSubjects, cargoGoods, destinations, visaKinds, liabilitySubjects;
    QStringList voidReasons, settlementNotes, policyNotes;
    QStringList insurers, cashBoxes;
    QList<QPair<QString, QString>> otherAccounts; // code, title
    QStringList customerDocTitles, marketerDocTitles;
    // Line titles per insurance group 1 to 9 (index 0 unused); the first title of a group is the
    // line every insurer has.
    QList<QStringList> lineTitles;

    // Coded texts of the customer and marketer columns, exactly as the forms read them.
    QString natural, legal;
    QString mister, missis;
    QString unknownMarriage, single, married;
    QString unknownStanding, goodPayer, badPayer;
    // Account title prefixes of the party accounts.
    QString customerAccountPrefix, marketerAccountPrefix;
    QString companyPrefix, staffPrefix, familyPrefix, insuredPrefix;
};

const OfficeWords &officeWords();
