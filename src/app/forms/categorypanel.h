// The right-hand category panels of the main window (a bold header that folds its body away, and
// a column of buttons), the reminder panels of the alarm category, and a label that acts on a
// click (pictures and links of the bottom strip).
#pragma once

#include <QFrame>
#include <QLabel>

class QAction;
class QToolButton;
class QVBoxLayout;

class CategoryPanel : public QFrame
{
    Q_OBJECT
public:
    CategoryPanel(const QString &objectName, const QString &caption, QWidget *parent = nullptr);

    QToolButton *addButton(QAction *action);
    void addWidget(QWidget *w);
    void setCaption(const QString &caption);
    QString caption() const;
    bool isCollapsed() const;
    void setCollapsed(bool collapsed);
    QWidget *body() const { return m_body; }

signals:
    void collapsedChanged(bool collapsed);

private:
    QToolButton *m_header;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
};

// A label (picture or text) that runs a command when clicked.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// Whether white text reads better than black on `background` (by the two contrast ratios).
bool textOnDark(const QColor &background);

// The caption of a reminder panel, painted in the colour that reads on the panel and wrapped to
// the panel's width. A new caption or colour only repaints it: the panel's height is fixed, so
// nothing around it is laid out again (a recount and every blink change them all).
class SlotCaption : public QWidget
{
    Q_OBJECT
public:
    explicit SlotCaption(const QString &text, QWidget *parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_colour;
};

// One of the nine reminder panels: 42 pixels high, a picture and a caption; a click on it or on
// its picture runs its command.
class ReminderSlot : public QFrame
{
    Q_OBJECT
public:
    ReminderSlot(const QString &objectName, const QString &caption, int tag, const QIcon &picture,
                  QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    int tag() const { return m_tag; }
    // The panel's colour (blue-green-red value, as the reminder colours are kept).
    void setColour(unsigned bgr);
    unsigned colour() const { return m_colour; }
    ClickLabel *picture() const { return m_picture; }
    // The colour the caption is painted in on the panel's colour: white on a dark one, else black.
    QColor captionColour() const;
    // The panel keeps its height whatever its width.
    bool hasHeightForWidth() const override { return false; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    int m_tag;
    unsigned m_colour;
    ClickLabel *m_picture;
    SlotCaption *m_text;
};
