// The main window's ribbon: a row of tabs, each with groups of large buttons captioned below
// their icons and a group title under each group. Like the rest of the window it runs right to
// left: the first tab and the first group stand at the right edge.
#pragma once

#include <QFrame>
#include <QToolButton>

class QAction;
class QHBoxLayout;
class QStackedWidget;
class QTabBar;

class RibbonButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonButton(QAction *action, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;
};

class RibbonGroup : public QFrame
{
    Q_OBJECT
public:
    RibbonGroup(const QString &caption, QWidget *parent = nullptr);
    RibbonButton *addButton(QAction *action);

private:
    QHBoxLayout *m_buttons;
};

class Ribbon : public QFrame
{
    Q_OBJECT
public:
    explicit Ribbon(QWidget *parent = nullptr);

    // A new tab; its page carries `objectName` (the tab's name in the program).
    int addTab(const QString &objectName, const QString &caption);
    RibbonGroup *addGroup(int tab, const QString &caption);
    void setTabVisible(int tab, bool visible);
    bool isTabVisible(int tab) const;
    void setCurrentTab(int tab);
    int currentTab() const;
    int indexOfTab(const QString &objectName) const;
    QString tabCaption(int tab) const;
    // The button at the far end of the tab row (help).
    void setCornerAction(QAction *action);

private:
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    QHBoxLayout *m_tabRow;
};
