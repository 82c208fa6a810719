// The lookup box of every form: a combo box filled from a list of `Choice` (key and text), each
// item carrying its key as its data, with an optional first "all" item carrying -1 for the filters
// of the lists and reports (a yes/no or key column never holds -1, so "all" never narrows a list).
#pragma once

#include "common/entrytypes.h"

#include <QComboBox>
#include <QList>
#include <QSqlError>

#include <optional>

class LookupCombo : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int AllId = -1;

    explicit LookupCombo(QWidget *parent = nullptr, const char *objectName = nullptr);

    // Fills the box (the old items go); `allText`, when not empty, is the first item and carries
    // -1. The first item is chosen; no change is signalled while the box is filled
    // (a form that reacts to the choice calls its handler itself).
    void setChoices(const QList<Choice> &choices, const QString &allText = QString());
    // Fills the box from a read that may have failed (a loader's answer and its error). On a
    // failed read the box keeps its items, the read's Persian message is shown over the box's
    // window and the answer is false.
    bool fill(const std::optional<QList<Choice>> &choices, const QSqlError &error,
              const QString &allText = QString());
    // The key of the chosen item: -1 for "all", 0 when nothing is chosen.
    int currentId() const;
    // Chooses the item of `id`; false (and the choice unchanged) when no item has it.
    bool selectId(int id);
};
