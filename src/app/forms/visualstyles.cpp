// Visual styles as Qt style and palettes.
#include "app/forms/visualstyles.h"

#include "app/stylelist.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

// Turns a style name into a look for the whole application. StyleList gives the name's position;
// position 0 takes the standard palette of the Fusion style, and the others take a row of
// kSchemes, which paletteOf expands into a full palette. The position is kept in one static value
// that apply writes and current reads. The order of kSchemes must therefore match the order of
// StyleList.
struct Scheme
{
    // Colours as #RRGGBB text, parsed by QColor when the palette is built.
    const char *window, *base, *altBase, *text, *button, *highlight;
    // Chooses in which direction and how far paletteOf shifts the derived colours; it must agree
    // with the window and text colours of the row.
    bool dark;
};

// One scheme per position after the system look (position 0).
const Scheme kSchemes[] = {
    {"#E6E1F0", "#FFFFFF", "#F1EDF7", "#1E1A28", "#DCD5EC", "#7B68B5", false}, // lavender
    {"#E4E9EE", "#FFFFFF", "#EEF2F5", "#1B2733", "#D5DEE6", "#3A8FB7", false}, // grey
    {"#2D2D30", "#1E1E1E", "#262629", "#E8E8E8", "#3A3A3D", "#B3202F", true},  // red night
    {"#EAF2F8", "#FFFFFF", "#F2F7FB", "#14283A", "#D6E6F2", "#4A90C2", false}, // iceberg
    {"#E6ECEA", "#FFFFFF", "#EEF3F1", "#15261F", "#D3E0DB", "#1E8C5A", false}, // emerald
    {"#F2E8E0", "#FFFFFF", "#F8F1EB", "#2A1C12", "#E9D6C6", "#D9731E", false}, // orange
    {"#1F2A30", "#172025", "#1B252B", "#E3F1F5", "#2A3A42", "#19A7C9", true},  // yalda night
    {"#2B2A26", "#1F1E1B", "#252420", "#F0E8D0", "#3A382F", "#C9A227", true},  // marsh night
    {"#2E3136", "#24272B", "#292C31", "#E6EAEE", "#3A3F45", "#2E9CCA", true},  // blue night
    {"#F7F7F7", "#FFFFFF", "#F3F6FA", "#1A1A1A", "#EFEFEF", "#2B78E4", false}, // tablet
    {"#263238", "#1C262B", "#212C31", "#E0F2F1", "#33444C", "#26A69A", true},  // turquoise night
    {"#EDE3DA", "#FFFFFF", "#F5EEE8", "#2B1E16", "#E0CFC0", "#A0522D", false}, // pottery
    {"#DADDE1", "#FFFFFF", "#E9EBEE", "#1C2228", "#C8CDD3", "#4D6378", false}, // slate
};

// Returns a reference, so apply can assign through it. It starts at 0, which current() reports
// until a style has been applied.
int &currentIndex()
{
    static int i = 0;
    return i;
}

// Builds a full palette from six colours and the dark flag. The remaining shades are derived by
// scaling brightness: with the button #3A3A3D of a dark scheme, lighter(150) raises its value from
// 61 to about 92 for the light edge.
QPalette paletteOf(const Scheme &s)
{
    const QColor window(QLatin1String(s.window)), base(QLatin1String(s.base)), text(QLatin1String(s.text)),
        button(QLatin1String(s.button)), highlight(QLatin1String(s.highlight));
    // This constructor derives a value for each role from the two colours, so roles not set below
    // still fit the scheme.
    QPalette p(button, window);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(QLatin1String(s.altBase)));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, s.dark ? button.lighter(130) : QColor(0xFF, 0xFF, 0xE1));
    p.setColor(QPalette::ToolTipText, s.dark ? text : QColor(Qt::black));
    p.setColor(QPalette::PlaceholderText, s.dark ? text.darker(160) : text.lighter(250));
    p.setColor(QPalette::Link, s.dark ? highlight.lighter(140) : highlight.darker(110));
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, s.dark ? button.lighter(150) : QColor(Qt::white));
    p.setColor(QPalette::Midlight, s.dark ? button.lighter(125) : button.lighter(110));
    p.setColor(QPalette::Mid, s.dark ? button.darker(130) : button.darker(120));
    p.setColor(QPalette::Dark, s.dark ? button.darker(170) : button.darker(150));
    p.setColor(QPalette::Shadow, Qt::black);
    // Disabled text moves towards the middle from either side: #E8E8E8 on dark drops from 232 to
    // about 129, and #1E1A28 on light rises from 40 to 120.
    const QColor disabled = s.dark ? text.darker(180) : text.lighter(300);
    // These must follow the calls above, since setColor without a group writes all groups and
    // would overwrite the disabled colours.
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    p.setColor(QPalette::Disabled, QPalette::Text, disabled);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    // A disabled field takes the window colour and so blends into its surroundings.
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    return p;
}

} // namespace

namespace VisualStyles {

int current() { return currentIndex(); }

int apply(const QString &styleName)
{
    int index = StyleList::indexOfName(styleName);
    if (index < 0)
        index = 0;
    // The style is replaced only when it is not Fusion yet, so switching between schemes changes
    // just the palette. It comes before the palette because position 0 asks the active style for
    // its standard one.
    if (!qApp->style() || qApp->style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        qApp->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Positions are shifted by one because the system look has no row: position 1 reads row 0
    // (lavender) and position 13 reads row 12 (slate), the last one.
    qApp->setPalette(index == 0 ? qApp->style()->standardPalette() : paletteOf(kSchemes[index - 1]));
    currentIndex() = index;
    return index;
}

} // namespace VisualStyles
