// Keeping typed digits in ASCII.
#include "ui/typedinput.h"

#include "common/forms/formconventions.h"
#include "common/textutil.h"

#include <QLineEdit>

namespace TypedInput {

void keepAsciiDigits(QLineEdit *box, bool decimal)
{
    setInputKind(box, InputKind::Number);
    box->setLayoutDirection(Qt::LeftToRight);
    QObject::connect(box, &QLineEdit::textChanged, box, [box, decimal] {
        // A masked box keeps its blanks in the displayed text only; map that, so that the digits
        // stay in their places.
        const QString shown = box->inputMask().isEmpty() ? box->text() : box->displayText();
        QString mapped = NormalizeDigits(shown);
        if (decimal)
            mapped.replace(QChar(0x066B), u'.');
        if (mapped == shown)
            return;
        const int cursor = box->cursorPosition();
        box->setText(mapped);
        box->setCursorPosition(cursor);
    });
}

} // namespace TypedInput
