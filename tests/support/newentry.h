// What New leaves in an entry form: after New every input box of the form is empty or holds the
// default the form gives a new row, so that nothing of the row shown before is saved with the new
// one. fillInputs() first puts a value into every input (as a shown row does, and more: boxes that
// the row left empty too); leftAfterNew() then names every input whose value is neither empty nor
// its default.
//
//     fillInputs(form.pnl_View);
//     form.cmd_New->click();
//     QCOMPARE(leftAfterNew(form.pnl_View, {{"txt_Issue_Date", today}, {"chk_DontRepeat", "1"}}), {});
//
// Values: the text of a line box (a masked box with nothing typed counts as empty), of an editable
// list and of a text area; "1" or "0" for a check box or a radio button; the current text of a
// fixed list, which is checked only when the defaults name it (a fixed list always shows a choice).
#pragma once

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

namespace NewEntry {

inline QString nameOf(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    // A box inside a named widget (a date box of the form kit) goes by its holder's name.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            return p->objectName() + QStringLiteral("/") + QString::fromLatin1(w->metaObject()->className());
    return QString::fromLatin1(w->metaObject()->className());
}

// A line box that belongs to a list or a spin box is that widget's, not an input of its own.
inline bool ownedBox(const QLineEdit *e)
{
    const QWidget *p = e->parentWidget();
    return qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p);
}

inline QString lineValue(const QLineEdit *e)
{
    if (e->inputMask().isEmpty())
        return e->text();
    // "9999/99/99" with nothing typed reads "//".
    QString t = e->text();
    t.remove(QLatin1Char('/')).remove(QLatin1Char(':')).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    return t.isEmpty() ? QString() : e->text();
}

// Puts a value into every input of `panel`: a date into masked boxes, a number into the others,
// an entry into editable lists, every check box ticked.
inline void fillInputs(QWidget *panel)
{
    for (QWidget *w : panel->findChildren<QWidget *>()) {
        if (auto *cb = qobject_cast<QComboBox *>(w)) {
            if (cb->isEditable())
                cb->setEditText(QStringLiteral("مانده از ردیف قبلی"));
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (ownedBox(e))
                continue;
            if (!e->inputMask().isEmpty())
                e->setText(QStringLiteral("1390/01/01"));
            else if (e->text().isEmpty())
                e->setText(e->maxLength() < 4 ? QStringLiteral("7") : QStringLiteral("7777"));
        } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
            t->setPlainText(QStringLiteral("مانده از ردیف قبلی"));
        } else if (auto *t = qobject_cast<QPlainTextEdit *>(w)) {
            t->setPlainText(QStringLiteral("مانده از ردیف قبلی"));
        } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
            c->setChecked(true);
        }
    }
}

// The inputs of `panel` whose value is neither empty nor their default, as "name: 'value'".
inline QStringList leftAfterNew(QWidget *panel, const QHash<QString, QString> &defaults = {})
{
    QStringList left;
    auto check = [&](const QWidget *w, const QString &value, const QString &none) {
        const QString name = nameOf(w);
        const QString expected = defaults.value(name, none);
        if (value != expected)
            left << name + QStringLiteral(": '") + value + QStringLiteral("' (expected '") + expected +
                        QStringLiteral("')");
    };
    for (QWidget *w : panel->findChildren<QWidget *>()) {
        if (auto *cb = qobject_cast<QComboBox *>(w)) {
            if (cb->isEditable() || defaults.contains(nameOf(cb)))
                check(cb, cb->currentText(), QString());
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (!ownedBox(e))
                check(e, lineValue(e), QString());
        } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
            check(t, t->toPlainText(), QString());
        } else if (auto *t = qobject_cast<QPlainTextEdit *>(w)) {
            check(t, t->toPlainText(), QString());
        } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
            check(c, c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("0"));
        } else if (auto *r = qobject_cast<QRadioButton *>(w)) {
            if (defaults.contains(nameOf(r)))
                check(r, r->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("0"));
        } else if (auto *s = qobject_cast<QAbstractSpinBox *>(w)) {
            if (defaults.contains(nameOf(s)))
                check(s, s->text(), QString());
        }
    }
    return left;
}

} // namespace NewEntry
