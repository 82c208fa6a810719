// The insurers whose logo an office can show (numbers 1 to 27), the chosen number in the logo row,
// and the badge picture drawn for each from its name.
#pragma once

#include "common/database.h"

#include <QImage>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

class InsurerLogo
{
public:
    static constexpr int Count = 27;
    static bool isValid(int number) { return number >= 1 && number <= Count; }

    // The insurer's caption under its picture; empty for a number outside 1..27.
    static QString caption(int number);
    // The badge of the insurer, `size` pixels square on a transparent ground; a null image for a
    // number outside 1..27.
    static QImage picture(int number, int size = 64);

    // The stored number as it is (any value; only 1..27 choose a logo; 0 when there is no row);
    // nothing, with the failure in `error`, when it cannot be read.
    static std::optional<int> storedNumber(QSqlDatabase db = Db::connection(), QSqlError *error = nullptr);
    // The picture of the stored choice, or a null image when none is chosen; nothing when the
    // choice cannot be read.
    static std::optional<QImage> storedPicture(int size = 64, QSqlDatabase db = Db::connection(),
                                               QSqlError *error = nullptr);
    // Stores the choice in the logo row (adding the row when there is none).
    static bool store(int number, QSqlError *error = nullptr, QSqlDatabase db = Db::connection());

    // The numbers in reading order of the choice grid, seven to a row from the right.
    static QList<int> gridOrder();
};
