// The program's lookup box.
#include "ui/lookupcombo.h"

#include "common/database.h"
#include "common/forms/messages.h"

#include <QSignalBlocker>

// Keeps each choice's key as its item's data, so callers work with keys rather than positions.
// fill() checks a loader's result and hands a good one to setChoices(); currentId() and selectId()
// then translate between the chosen item and its key.
LookupCombo::LookupCombo(QWidget *parent, const char *objectName) : QComboBox(parent)
{
    if (objectName)
        setObjectName(QLatin1String(objectName));
}

void LookupCombo::setChoices(const QList<Choice> &choices, const QString &allText)
{
    const QSignalBlocker quiet(this);
    clear();
    if (!allText.isEmpty())
        addItem(allText, AllId);
    for (const Choice &c : choices)
        addItem(c.text, c.id);
    // An empty list leaves the index at -1, which currentId() reports as 0.
    setCurrentIndex(count() > 0 ? 0 : -1);
}

bool LookupCombo::fill(const std::optional<QList<Choice>> &choices, const QSqlError &error, const QString &allText)
{
    // Only a missing list counts as failure; an empty one is a good read and clears the box.
    if (!choices) {
        Msg::error(window(), dbReadErrorMessage(error));
        return false;
    }
    setChoices(*choices, allText);
    return true;
}

int LookupCombo::currentId() const
{
    return currentIndex() < 0 ? 0 : currentData().toInt();
}

bool LookupCombo::selectId(int id)
{
    const int at = findData(id);
    if (at < 0)
        return false;
    setCurrentIndex(at);
    return true;
}
