// A small office for the payment and receipt lists, around the window 1400/07/01 to 1400/07/30:
// instalment 1 is due before the window and paid 250,000 of 1,000,000 inside it; instalment 2 is
// due inside and open, paid 600,000 of 2,000,000 before the window (the receipt with a 100,000
// discount); instalment 3 is due inside, settled in full inside the window (800,000); a policy
// that was cancelled has a payment inside the window on an instalment due inside it; an
// instalment of amount 0 due inside has a payment of 0 inside.
#pragma once

#include <QString>

namespace ListFixture {

inline const QString From = QStringLiteral("1400/07/01");
inline const QString To = QStringLiteral("1400/07/30");

struct Office
{
    int idRev = -1;
    int payIds[3] = {-1, -1, -1};
    int recIds[3] = {-1, -1, -1};
};

Office make();

} // namespace ListFixture
