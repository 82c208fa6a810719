// Report text drawing. Qt writes the text of a PDF with a map from each glyph back to the letter it
// came from, built from the font's character table. Some faces draw a letter in a contextual shape
// that the table does not reach (the final yeh after lam, noon or kaf in the Vazir faces); such a
// glyph would come out of the PDF as nothing, so a copied or searched name would lose a letter. Each
// such glyph is drawn as the letter's regular contextual form instead, which the table does reach.
#include "platform/output/reporttext.h"

#include "common/globals.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>

namespace {

QString g_folder;
QString g_family;
bool g_loaded = false;
QMutex g_mutex;

// Glyphs that the character table of a face reaches, per face.
struct FaceTables
{
    QSet<quint32> mapped;
    QHash<quint32, quint32> formGlyph; // (letter << 2 | form) -> glyph
};

QHash<QString, FaceTables> &faceTables()
{
    static QHash<QString, FaceTables> t;
    return t;
}

QString faceKey(const QRawFont &f) { return f.familyName() + u'|' + f.styleName(); }

FaceTables &tablesFor(const QRawFont &raw)
{
    auto &all = faceTables();
    const QString key = faceKey(raw);
    auto it = all.find(key);
    if (it != all.end())
        return *it;
    FaceTables t;
    QList<QChar> chars;
    chars.reserve(0x10000);
    for (uint u = 1; u < 0x10000; ++u)
        if (!QChar::isSurrogate(u))
            chars.append(QChar(u));
    QList<quint32> glyphs(chars.size());
    int n = int(glyphs.size());
    if (raw.glyphIndexesForChars(chars.constData(), int(chars.size()), glyphs.data(), &n)) {
        for (int i = 0; i < n; ++i)
            if (glyphs.at(i))
                t.mapped.insert(glyphs.at(i));
    }
    return *all.insert(key, t);
}

bool joinsForward(QChar::JoiningType t) { return t == QChar::Joining_Dual || t == QChar::Joining_Causing; }
bool joinsBackward(QChar::JoiningType t)
{
    return t == QChar::Joining_Dual || t == QChar::Joining_Right || t == QChar::Joining_Causing;
}

enum Form { Isolated = 0, Final = 1, Initial = 2, Medial = 3 };

// The contextual form of the letter at `i` by the joining rules of the Arabic script.
Form formAt(const QString &s, int i)
{
    auto type = [&](int k) { return s.at(k).joiningType(); };
    int prev = i - 1;
    while (prev >= 0 && type(prev) == QChar::Joining_Transparent)
        --prev;
    int next = i + 1;
    while (next < s.size() && type(next) == QChar::Joining_Transparent)
        ++next;
    const bool back = prev >= 0 && joinsForward(type(prev)) && joinsBackward(type(i));
    const bool fwd = next < s.size() && joinsForward(type(i)) && joinsBackward(type(next));
    return back && fwd ? Medial : back ? Final : fwd ? Initial : Isolated;
}

// The glyph of a letter in one form, shaped between joiners so that no neighbour changes it.
quint32 regularFormGlyph(FaceTables &t, const QRawFont &raw, const QFont &font, QChar letter, Form form)
{
    const quint32 key = (quint32(letter.unicode()) << 2) | quint32(form);
    auto it = t.formGlyph.constFind(key);
    if (it != t.formGlyph.constEnd())
        return *it;
    const QChar zwj(0x200D);
    QString s;
    int at = 0;
    switch (form) {
    case Isolated: s = QString(letter); break;
    case Final: s = QString(zwj) + letter; at = 1; break;
    case Initial: s = QString(letter) + zwj; break;
    case Medial: s = QString(zwj) + letter + zwj; at = 1; break;
    }
    quint32 glyph = 0;
    QTextLayout layout(s, font, ReportText::referenceDevice());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns(at, 1);
    for (const QGlyphRun &run : runs) {
        if (faceKey(run.rawFont()) != faceKey(raw))
            continue;
        for (quint32 g : run.glyphIndexes())
            if (t.mapped.contains(g)) {
                glyph = g;
                break;
            }
    }
    t.formGlyph.insert(key, glyph);
    return glyph;
}

// Replaces the unreachable glyphs of one laid-out line and shifts what stands to their left.
void mendLine(QList<QGlyphRun> &runs, const QTextLine &line, const QString &text, const QFont &font)
{
    struct Fix
    {
        int run, glyph, letter;
    };
    QList<Fix> fixes;
    for (int r = 0; r < runs.size(); ++r) {
        FaceTables &t = tablesFor(runs.at(r).rawFont());
        const QList<quint32> ids = runs.at(r).glyphIndexes();
        const QList<QPointF> pos = runs.at(r).positions();
        for (int k = 0; k < ids.size(); ++k) {
            if (t.mapped.contains(ids.at(k)))
                continue;
            int owner = -1;
            const int end = line.textStart() + line.textLength();
            for (int i = line.textStart(); i < end && owner < 0; ++i) {
                if (text.at(i).joiningType() == QChar::Joining_None && text.at(i).script() != QChar::Script_Arabic)
                    continue;
                for (const QGlyphRun &one : line.glyphRuns(i, 1)) {
                    const QList<quint32> oi = one.glyphIndexes();
                    const QList<QPointF> op = one.positions();
                    for (int m = 0; m < oi.size(); ++m)
                        if (oi.at(m) == ids.at(k) && qAbs(op.at(m).x() - pos.at(k).x()) < 0.01)
                            owner = i;
                }
            }
            if (owner >= 0)
                fixes.append({r, k, owner});
        }
    }
    for (const Fix &f : fixes) {
        QGlyphRun &run = runs[f.run];
        const QRawFont raw = run.rawFont();
        FaceTables &t = tablesFor(raw);
        const quint32 glyph = regularFormGlyph(t, raw, font, text.at(f.letter), formAt(text, f.letter));
        if (!glyph)
            continue;
        QList<quint32> ids = run.glyphIndexes();
        const qreal oldAdvance = raw.advancesForGlyphIndexes(QList<quint32>{ids.at(f.glyph)}).value(0).x();
        const qreal newAdvance = raw.advancesForGlyphIndexes(QList<quint32>{glyph}).value(0).x();
        const qreal shift = newAdvance - oldAdvance;
        const qreal x = run.positions().at(f.glyph).x();
        ids[f.glyph] = glyph;
        run.setGlyphIndexes(ids);
        for (int r = 0; r < runs.size(); ++r) {
            QList<QPointF> pos = runs.at(r).positions();
            for (QPointF &p : pos)
                if (p.x() < x - 0.001)
                    p.setX(p.x() - shift);
            if (r == f.run)
                pos[f.glyph].setX(x - shift);
            runs[r].setPositions(pos);
        }
    }
}

bool needsMending(const QList<QGlyphRun> &runs)
{
    for (const QGlyphRun &run : runs) {
        const FaceTables &t = tablesFor(run.rawFont());
        for (quint32 g : run.glyphIndexes())
            if (!t.mapped.contains(g))
                return true;
    }
    return false;
}

// Line spacing of printed text, in ems.
constexpr qreal LineSpacing = 1.35;

// The text as drawn: Persian letter shapes, and each "\n" a break of the line inside the same
// paragraph (a plain line feed would be drawn as nothing and join the lines).
QString shownText(const QString &text)
{
    QString s = ReportText::displayForm(text);
    s.replace(u'\n', QChar(QChar::LineSeparator));
    return s;
}

QTextOption optionFor(Qt::Alignment align, ReportText::Flags flags)
{
    QTextOption o(Qt::AlignAbsolute | (align & Qt::AlignHorizontal_Mask));
    o.setTextDirection(flags.testFlag(ReportText::LeftToRight) ? Qt::LeftToRight : Qt::RightToLeft);
    o.setWrapMode(flags.testFlag(ReportText::Wrap) ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                    : QTextOption::NoWrap);
    return o;
}

} // namespace

void ReportText::setFontFolder(const QString &folder)
{
    QMutexLocker lock(&g_mutex);
    g_folder = folder;
    g_loaded = false;
}

QString ReportText::family()
{
    QMutexLocker lock(&g_mutex);
    if (g_loaded)
        return g_family;
    g_loaded = true;
    QString folder = g_folder.isEmpty() ? Vars().AppPath + QStringLiteral("Fonts/") : g_folder;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    QString family;
    for (const char *file : {"Vazir-Regular.ttf", "Vazir-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(folder + QLatin1String(file));
        if (id >= 0 && family.isEmpty())
            family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    if (family.isEmpty()) {
        // Without the program's faces: a system face that has Arabic letters.
        for (const QString &f : {QStringLiteral("Vazir"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Arabic")})
            if (QFontDatabase::hasFamily(f)) {
                family = f;
                break;
            }
        if (family.isEmpty())
            family = QGuiApplication::font().family();
    }
    g_family = family;
    return g_family;
}

QFont ReportText::font(qreal points, bool bold)
{
    QFont f(family());
    f.setPointSizeF(points);
    f.setBold(bold);
    // Unhinted outlines: the same advances on the screen, in the PDF and on paper.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

QString ReportText::displayForm(const QString &text)
{
    QString s = text;
    for (QChar &c : s) {
        if (c.unicode() == 0x0643)
            c = QChar(0x06A9);
        else if (c.unicode() == 0x064A)
            c = QChar(0x06CC);
    }
    return s;
}

const QPaintDevice *ReportText::referenceDevice()
{
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(72.0 / 0.0254);
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    return &device;
}

qreal ReportText::width(const QString &text, const QFont &font)
{
    // As a right-to-left paragraph draws it: a mirrored bracket may be wider than the one typed.
    QTextLayout layout(shownText(text), font, referenceDevice());
    QTextOption option = optionFor(Qt::AlignRight, NoFlags);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal w = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(1e6);
        w = qMax(w, line.naturalTextWidth());
    }
    layout.endLayout();
    return w;
}

qreal ReportText::lineHeight(const QFont &font)
{
    const QFontMetricsF fm(font, referenceDevice());
    return qMin(fm.height(), LineSpacing * font.pointSizeF());
}

int ReportText::lineCount(const QString &text, const QFont &font, qreal width)
{
    if (text.isEmpty())
        return 1;
    if (ReportText::width(text, font) <= width)
        return int(text.count(u'\n')) + 1;
    QTextLayout layout(shownText(text), font, referenceDevice());
    layout.setTextOption(optionFor(Qt::AlignRight, Wrap));
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return qMax(1, lines);
}

void ReportText::draw(QPainter *painter, const QRectF &rect, const QString &text, const QFont &font,
                      Qt::Alignment align, Flags flags)
{
    if (text.isEmpty() || rect.width() <= 0)
        return;
    QString shown = shownText(text);
    if (!flags.testFlag(Wrap) && flags.testFlag(Elide)) {
        const QFontMetricsF fm(font, referenceDevice());
        if (fm.horizontalAdvance(shown) > rect.width())
            shown = fm.elidedText(shown, Qt::ElideRight, rect.width());
    }
    QTextLayout layout(shown, font, referenceDevice());
    layout.setTextOption(optionFor(align, flags));
    layout.beginLayout();
    // Lines stand lineHeight() apart, each drawn in the middle of its own room.
    const qreal step = lineHeight(font);
    const qreal lift = (QFontMetricsF(font, referenceDevice()).height() - step) / 2;
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, y - lift));
        y += step;
    }
    layout.endLayout();

    qreal top = rect.top();
    if (align & Qt::AlignVCenter)
        top += (rect.height() - y) / 2;
    else if (align & Qt::AlignBottom)
        top += rect.height() - y;

    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        QList<QGlyphRun> runs = line.glyphRuns();
        if (needsMending(runs))
            mendLine(runs, line, shown, font);
        for (const QGlyphRun &run : runs)
            painter->drawGlyphRun(QPointF(rect.left(), top), run);
    }
}
