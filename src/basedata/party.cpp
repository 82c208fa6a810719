// Shared rules of the party registers.
#include "basedata/party.h"

#include "basedata/basedatatexts.h"
#include "common/jalali.h"
#include "common/textutil.h"

#include <QSqlRecord>
#include <QStringList>

namespace Party {

// Shared rules for stored and typed party data, without any state. The read functions map a stored
// value to one of a fixed set and fall back on a default for anything else. The check functions
// answer nothing when the value is acceptable, or else a FieldError with the given field name and
// the message. They expect text that has already been cleaned.
QString readLegalType(const QString &stored)
{
    return stored == BdTexts::LegalPerson ? BdTexts::LegalPerson : BdTexts::LegalEntity;
}

QString readSex(const QString &stored)
{
    return stored == BdTexts::SexFemale ? BdTexts::SexFemale : BdTexts::SexMale;
}

// Unlike the legal type and the sex, an unexpected value here becomes a separate "unknown" text.
QString readMarried(const QString &stored)
{
    if (stored == BdTexts::MarriedSingle || stored == BdTexts::MarriedYes)
        return stored;
    return BdTexts::MarriedUnknown;
}

QString readCustType(const QString &stored)
{
    if (stored == BdTexts::TypeGood || stored == BdTexts::TypeBad)
        return stored;
    return BdTexts::TypeUnknown;
}

// Keeps 0, 1 and 2; 3 or -1 becomes 0.
int readVisitorType(int stored) { return stored >= 0 && stored <= 2 ? stored : 0; }

QString customerCaption(const QString &family, const QString &name)
{
    return BdTexts::CustomerCaptionPrefix + family + BdTexts::CaptionSeparator + name;
}

QString visitorCaption(const QString &family, const QString &name)
{
    return BdTexts::VisitorCaptionPrefix + family + BdTexts::CaptionSeparator + name;
}

QString cleanCode(const QString &s) { return NormalizeTyped(s).trimmed(); }

QString cleanText(const QString &s) { return NormalizePersianText(s); }

// Needs normalized text, because the "no date" value is compared exactly and the year is cut from
// the first four characters.
bool isEmptyOrValidBirthDate(const QString &normalized)
{
    if (normalized == BdTexts::NoDate)
        return true;
    if (!IsValidJalaliDate(normalized))
        return false;
    constexpr int kEarliestYear = 1250;
    const int year = QStringView(normalized).left(4).toInt();
    // The years 1250 and the current one are both accepted, 1249 is not. A QStringView owns no
    // text, so the one over JalaliToday() is used within this expression and not kept.
    return year >= kEarliestYear && year <= QStringView(JalaliToday()).left(4).toInt();
}

FieldCheck birthDateCheck(const QString &normalizedDate, const QString &field)
{
    if (isEmptyOrValidBirthDate(normalizedDate))
        return std::nullopt;
    return FieldError{field, BdTexts::BirthDateWrong};
}

// Goes by length alone: empty or 10 characters after trimming pass, 9 or 11 do not.
FieldCheck personCodeCheck(const QString &code, const QString &field)
{
    const qsizetype n = code.trimmed().size();
    if (n == 0 || n == 10)
        return std::nullopt;
    return FieldError{field, BdTexts::MeliCodeWrong + CrCr + BdTexts::MeliCodeWrongHelp};
}

FieldCheck entityIdCheck(const QString &code, const QString &field)
{
    const qsizetype n = code.trimmed().size();
    if (n == 0 || n == 11)
        return std::nullopt;
    return FieldError{field, BdTexts::MeliIdWrong + CrCr + BdTexts::MeliIdWrongHelp};
}

// Only the value 2 picks the second number's message; any other picks the first.
FieldCheck mobileCheck(const QString &mobile, int which, const QString &field)
{
    const qsizetype n = mobile.trimmed().size();
    if (n == 0 || n == 11)
        return std::nullopt;
    const QString &lead = which == 2 ? BdTexts::Mobile2Wrong : BdTexts::Mobile1Wrong;
    return FieldError{field, lead + CrCr + BdTexts::MobileWrongHelp};
}


// A column the query lacks and a null value both give an empty text, so callers cannot tell them
// apart.
QString recordText(const QSqlRecord &r, const char *column)
{
    const int i = r.indexOf(QLatin1String(column));
    return i < 0 ? QString() : r.value(i).toString();
}

} // namespace Party
