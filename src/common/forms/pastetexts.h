// The messages of a paste or a drop that a box does not take whole (the one rule of the line
// boxes, in the form conventions).
#pragma once

#include <QString>

namespace PasteTexts {

// a paste or a drop into a number box (a code, a count, a telephone) that holds more than the box
// takes, with what it keeps of its text: nothing of it goes in; %1 is the box's limit
inline const QString TooLongForNumber =
    QStringLiteral("متن چسبانده شده در این خانه جا نمی گیرد (حداکثر %1 رقم)؛ چیزی از آن وارد نشد.");
// a paste into a number box with no figure in it (blanks or direction marks only)
inline const QString HasNoNumber = QStringLiteral("در متن چسبانده شده عددی نیست؛ چیزی از آن وارد نشد.");
// a paste into a text box longer than the box takes: its start went in; %1 is how many characters
inline const QString CutToLimit =
    QStringLiteral("متن چسبانده شده بلندتر از این خانه بود؛ فقط %1 نویسه اول آن وارد شد.");
// a paste into a text box that is already full: nothing went in; %1 is the box's limit
inline const QString BoxFull = QStringLiteral("این خانه پر است (حداکثر %1 نویسه)؛ چیزی از متن چسبانده شده وارد نشد.");

} // namespace PasteTexts
