// Answers the modal windows of a widget test as they come up, in order: each step gets the window
// (a message box, a save dialog, ...) and closes it the way the test chooses. The object names of
// the windows seen are kept, so a test can check which boxes came and in what order.
// whenModal() instead waits for one window by its object name.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>

class ModalAnswers : public QObject
{
public:
    using Step = std::function<void(QWidget *)>;
    explicit ModalAnswers(QList<Step> steps) : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w == m_last || m_steps.isEmpty())
                return;
            m_last = w;
            m_seen.append(w->objectName());
            m_steps.takeFirst()(w);
        });
        m_timer.start(20);
    }
    QStringList seen() const { return m_seen; }
    bool done() const { return m_steps.isEmpty(); }

    static Step button(QMessageBox::StandardButton b)
    {
        return [b](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            box->button(b)->click();
        };
    }
    // Types `path` into a save dialog's name box and accepts it.
    // Chooses `path` in a save or open dialog; `proposed`, when given, receives the name the
    // dialog proposed before.
    static Step file(const QString &path, QString *proposed = nullptr)
    {
        return [path, proposed](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            if (proposed)
                *proposed = name->text();
            name->setText(path);
            QMetaObject::invokeMethod(dialog, "accept");
        };
    }
    static Step cancel()
    {
        return [](QWidget *w) { QMetaObject::invokeMethod(w, "reject"); };
    }

private:
    QList<Step> m_steps;
    QTimer m_timer;
    QPointer<QWidget> m_last;
    QStringList m_seen;
};

// Runs `step` on the next modal window named `objectName` once it is up (inside its event loop).
inline void whenModal(const QString &objectName, std::function<void(QWidget *)> step)
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, objectName, step] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w->objectName() != objectName || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        step(w);
    });
    timer->start(10);
}
