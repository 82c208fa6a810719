// The batch's states: waiting for an answer, pausing between rows, done.
#include "sms/smsbatch.h"

#include "platform/listmodel.h"
#include "sms/smstexts.h"

#include <QSqlError>
#include <QSqlQuery>

// Turns list rows into ready texts and sends them one after another. The static prepare() reads
// the rows into recipients, which the caller then passes to this constructor. start() enters
// next(), which sends one text and returns; the answer comes back through answered(), which either
// finishes or starts the pause timer that leads to next() again. All paths end in finish(), which
// emits the summary once, and a batch object serves a single run.
SmsBatch::SmsBatch(SmsServiceClient *client, const QString &apiKey, const QString &sender, QList<Recipient> rows,
                   QObject *parent)
    : QObject(parent), m_client(client), m_key(apiKey), m_sender(sender), m_rows(std::move(rows))
{
    m_pause.setSingleShot(true);
    m_pause.setTimerType(Qt::PreciseTimer); // never shorter than the pause
    m_pause.setInterval(RowPauseMs);
    // The state is tested as well, so a timeout that arrives after the batch has ended sends
    // nothing.
    connect(&m_pause, &QTimer::timeout, this, [this] {
        if (m_state == State::Pausing)
            next();
    });
    m_summary.total = int(m_rows.size());
}

bool SmsBatch::prepare(const ListModel &list, const Source &source, const QString &tmpl,
                       QList<Recipient> *out, QSqlError *error)
{
    // Only the fields the texts and numbers need are read, over the list's own statement (its
    // condition and its order).
    QStringList fields;
    // Skips empty names, names the list has no column for and names already taken in any letter
    // case, and stores the list's own spelling. A field used both as family name and as a
    // placeholder is thus read once.
    const auto need = [&](const QString &field) {
        if (!field.isEmpty() && ColumnIndex(list.columns(), field) >= 0 && !fields.contains(field, Qt::CaseInsensitive))
            fields << list.columns().at(ColumnIndex(list.columns(), field)).field;
    };
    need(source.mobileField);
    need(source.fallbackField);
    need(source.familyField);
    need(source.nameField);
    for (const SmsMessage::Fill &f : SmsMessage::fillsOf(source.fills))
        need(f.field);
    const auto at = [&](const QString &field) { return field.isEmpty() ? -1 : int(fields.indexOf(field)); };
    const int mobile = at(source.mobileField);
    const int fallback = at(source.fallbackField);
    const int family = at(source.familyField);
    const int name = at(source.nameField);

    // The list's own rows, only the needed fields turned into values.
    const std::unique_ptr<ListRows> q = list.readRows(fields);
    bool missing = false;
    for (int i = 0; i < fields.size(); ++i)
        missing = missing || !q->holds(i);
    // The list's own error text wins over the generic one. On this return `out` is still
    // untouched, whereas a failure after the loop leaves the rows read so far in it, so callers
    // must go by the return value.
    if (!q->errorText().isEmpty() || missing) {
        if (error)
            *error = QSqlError(QString(), q->errorText().isEmpty() ? QStringLiteral("missing column") : q->errorText(),
                               QSqlError::StatementError);
        return false;
    }
    const SmsMessage::Builder builder(source.fills, fields);
    const QString trimmed = tmpl.trimmed();
    out->clear();
    if (list.knownRows() > 0)
        out->reserve(list.knownRows());
    // One buffer reused for each row. Its values stand in the order of `fields`, the same list the
    // builder was given, so positions match on both sides.
    QVariantList row(fields.size());
    while (q->next()) {
        for (int i = 0; i < fields.size(); ++i)
            row[i] = q->value(i);
        Recipient r;
        r.number = mobile >= 0 ? SmsMessage::numberOf(row.at(mobile).toString()) : QString();
        // The other mobile is tried only when the chosen one yields no number. If both are empty
        // the recipient is still kept, so it can be counted and reported later.
        if (r.number.isEmpty() && fallback >= 0)
            r.number = SmsMessage::numberOf(row.at(fallback).toString());
        r.family = family >= 0 ? row.at(family).toString() : QString();
        r.name = name >= 0 ? row.at(name).toString() : QString();
        r.text = builder.buildTrimmed(trimmed, row);
        out->append(std::move(r));
    }
    // next() returns false at the end of the rows and on an error alike; only the error text tells
    // a complete list from a broken one.
    if (!q->errorText().isEmpty()) {
        if (error)
            *error = QSqlError(QString(), q->errorText(), QSqlError::StatementError);
        return false;
    }
    return true;
}

// Works from Idle only: a second call, or a call after stop() has already ended the batch, does
// nothing. The row is set to -1 because next() increments before it reads.
void SmsBatch::start()
{
    if (m_state != State::Idle)
        return;
    m_row = -1;
    next();
}

// While an answer is pending only the flag is set, and answered() ends the batch once that text's
// outcome is counted.
void SmsBatch::stop()
{
    m_stopAsked = true;
    if (m_state == State::Pausing || m_state == State::Idle) {
        m_pause.stop();
        finish();
    }
}

void SmsBatch::next()
{
    if (m_stopAsked) {
        finish();
        return;
    }
    // Rows without a number are dealt with inside the loop, with no pause between them. The first
    // row with a number leaves the function, and the loop resumes from m_row after its answer and
    // the pause.
    while (++m_row < m_rows.size()) {
        const Recipient &r = m_rows.at(m_row);
        emit rowStarted(m_row);
        m_summary.lastRow = m_row;
        if (r.number.isEmpty()) {
            // Nothing to send it to: the service is not asked.
            ++m_summary.noNumber;
            ++m_handled;
            emit rowDone(m_row, RowResult::NoNumber, SmsResult());
            // A slot on rowDone may have called stop(), so the flag is read again before moving
            // on; finish() ignores a repeated call.
            if (m_stopAsked) {
                finish();
                return;
            }
            continue;
        }
        // The pointer becomes null when the client is destroyed. The row is then reported as a
        // lost connection, which ends the batch.
        if (!m_client) {
            SmsResult gone;
            gone.outcome = SmsResult::Outcome::NoConnection;
            answered(m_row, gone);
            return;
        }
        // Set before the call, so that an answer delivered during the call itself can move the
        // state on without being overwritten here.
        m_state = State::Waiting;
        const int row = m_row;
        m_client->sendSimple(m_key, m_sender, r.text, {r.number},
                             [this, row](const SmsResult &answer) { answered(row, answer); });
        return;
    }
    finish();
}

// Counts the outcome of one row and decides what follows. Sent and refused rows go on to the
// pause; any other outcome is kept as the failure and ends the batch. An answer arriving after the
// end is ignored, since the summary has already been emitted.
void SmsBatch::answered(int row, const SmsResult &r)
{
    if (m_state == State::Done)
        return;
    ++m_handled;
    if (r.ok()) {
        ++m_summary.sent;
        emit rowDone(row, RowResult::Sent, r);
    } else if (r.outcome == SmsResult::Outcome::Refused) {
        ++m_summary.refused;
        emit rowDone(row, RowResult::Refused, r);
    } else {
        m_summary.failed = true;
        m_summary.failure = r;
        emit rowDone(row, RowResult::Failed, r);
        finish();
        return;
    }
    // No pause follows the last row: with 3 rows, the answer for row 2 gives 3 >= 3 and the batch
    // finishes at once.
    if (m_stopAsked || row + 1 >= m_rows.size()) {
        finish();
        return;
    }
    m_state = State::Pausing;
    m_pause.start();
}

void SmsBatch::finish()
{
    if (m_state == State::Done)
        return;
    // Changed before the signal goes out, so a slot that calls stop() cannot cause a second
    // summary.
    m_state = State::Done;
    m_pause.stop();
    // A failed row counts as handled. With 10 rows, four sent and the fifth failing, m_handled is
    // 5 and notTried is 5. When a failure and a stop request coincide, the failure is what gets
    // reported.
    m_summary.notTried = int(m_rows.size()) - m_handled;
    m_summary.stopped = m_stopAsked && !m_summary.failed;
    emit finished(m_summary);
}

QString SmsBatch::rowHeading(const Recipient &r)
{
    return SmsTexts::SendingTo + u'\n' + r.number + SmsTexts::Receiver + r.family + QStringLiteral(" , ") + r.name;
}

QString SmsBatch::rowResultText(RowResult result, const SmsResult &answer)
{
    switch (result) {
    case RowResult::Sent:
        return answer.logLine();
    case RowResult::Refused:
        return SmsTexts::RowRefused + answer.message();
    case RowResult::NoNumber:
        return SmsTexts::RowNoNumber;
    case RowResult::Failed:
        return SmsTexts::RowFailed + answer.message();
    }
    return QString();
}

// The failed row itself is in none of the counts, so they add up to one less than the total, and
// its reason is appended at the end. An empty list is not a success either, because allSent()
// needs at least one row.
QString SmsBatch::summaryText(const Summary &s)
{
    if (s.allSent())
        return SmsTexts::Sent;
    QString text = SmsTexts::ListNotSent + QStringLiteral("\r\r") + SmsTexts::CountSent + QString::number(s.sent) +
                   u'\r' + SmsTexts::CountRefused + QString::number(s.refused);
    if (s.noNumber > 0)
        text += u'\r' + SmsTexts::CountNoNumber + QString::number(s.noNumber);
    text += u'\r' + SmsTexts::CountNotTried + QString::number(s.notTried);
    if (s.failed)
        text += QStringLiteral("\r\r") + SmsTexts::CheckCredit + u'\r' + s.failure.message();
    return text;
}
