// The style list and the stored choice.
#include "app/stylelist.h"

#include "app/apptexts.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
struct Entry
{
    // A function, not a text: the caption is fetched each time it is asked for, while the name is
    // a fixed Latin-1 text.
    QString (*caption)();
    const char *name;
};
// A style's place in this table is its position in the menus and the number stored as Style_Index.
// Add new styles at the end: moving one would change what an already saved number means.
const Entry kStyles[] = {
    {AppTexts::Style0, "Windows"},          {AppTexts::Style1, "Lavender Classico"},   {AppTexts::Style2, "Aqua Light Slate"},
    {AppTexts::Style3, "Ruby Graphite"},    {AppTexts::Style4, "Iceberg Classico"},    {AppTexts::Style5, "Emerald Light Slate"},
    {AppTexts::Style6, "Amethyst Kamri"},   {AppTexts::Style7, "Cyan Night"},          {AppTexts::Style8, "Auric"},
    {AppTexts::Style9, "Aqua Graphite"},    {AppTexts::Style10, "Tablet Light"},       {AppTexts::Style11, "Amakrits"},
    {AppTexts::Style12, "Sapphire Kamri"},  {AppTexts::Style13, "Slate Classico"},
};
} // namespace

namespace StyleList {

int count() { return int(std::size(kStyles)); }

QString caption(int i) { return (i >= 0 && i < count()) ? kStyles[i].caption() : QString(); }

QString name(int i) { return (i >= 0 && i < count()) ? QString::fromLatin1(kStyles[i].name) : QString(); }

QStringList captions()
{
    QStringList l;
    for (int i = 0; i < count(); ++i)
        l << caption(i);
    return l;
}

QStringList names()
{
    QStringList l;
    for (int i = 0; i < count(); ++i)
        l << name(i);
    return l;
}

// The comparison is exact, letter case and blanks included.
int indexOfName(const QString &n)
{
    for (int i = 0; i < count(); ++i)
        if (n == QLatin1String(kStyles[i].name))
            return i;
    return -1;
}

// Name and index are taken together or not at all: when either is NULL or the index is no number,
// both defaults stay. The pair is not compared with the table, so a caller gets it as stored.
Saved load(QSqlDatabase db)
{
    Saved s;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT Style_Name, Style_Index FROM tbl_Setting")) || !q.next())
        return s;
    const QVariant name = q.value(0), index = q.value(1);
    bool ok = false;
    const int i = index.toInt(&ok);
    if (name.isNull() || index.isNull() || !ok)
        return s;
    s.name = name.toString();
    s.index = i;
    return s;
}

// `index` should lie between 0 and count() - 1, since name() gives an empty text outside that
// range. The statement has no WHERE because the settings are kept as a single row.
bool save(QSqlDatabase db, int index)
{
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("UPDATE tbl_Setting SET Style_Name = ?, Style_Index = ?")))
        return false;
    q.addBindValue(name(index).trimmed());
    q.addBindValue(index);
    return q.exec();
}

} // namespace StyleList
