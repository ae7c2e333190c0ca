/*
 * Splits a caption into lines and draws them one below the other. wrappedLines breaks at line ends
 * and, with wrapping on, at the widget's width; visibleLines then drops the lines that do not fit,
 * if that option is set; paintEvent places the remaining block and draws it. The lines are not
 * cached, so each call uses the current size and font.
 */
#include "kit/controls/SimpleLabel.h"

#include "kit/controls/SystemColors.h"

// Qt
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

SimpleLabel::SimpleLabel(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SimpleLabel::setCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void SimpleLabel::setAlignment(Qt::Alignment alignment) { m_alignment = alignment; update(); }
void SimpleLabel::setWordWrap(bool on) { m_wordWrap = on; update(); }
void SimpleLabel::setHidePartialLines(bool on) { m_hidePartial = on; update(); }

void SimpleLabel::setSunken3D(bool on, int lightDepth)
{
    m_sunken = on;
    m_lightDepth = lightDepth;
    update();
}

QStringList SimpleLabel::wrappedLines() const
{
    // CR LF, lone CR and lone LF each end a line
    QString text = m_caption;
    // The pairs go first; otherwise CR LF would become two line ends and add a blank line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    if (!m_wordWrap)
        return paragraphs;

    QStringList lines;
    QTextOption option;
    // Breaks inside a word only when the word alone is wider than the label.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& para : paragraphs) {
        if (para.isEmpty()) {
            // Keeps a blank line in the caption as a line of its own, so it still takes up height.
            lines << QString();
            continue;
        }
        QTextLayout layout(para, font());
        layout.setTextOption(option);
        layout.beginLayout();
        // createLine returns an invalid line once the text is used up, which ends the loop.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text the line takes, so it must be set before start and
            // length are read.
            line.setLineWidth(width());
            // Trimming removes the space left at a break, but also any indent at the start of a
            // paragraph.
            lines << para.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

QStringList SimpleLabel::visibleLines() const
{
    QStringList lines = wrappedLines();
    if (m_hidePartial) {
        const int lineHeight = QFontMetrics(font()).height();
        // Rounds down to whole lines: height 50 with 16-pixel lines fits 3. A label lower than one
        // line shows nothing.
        const int fit = lineHeight > 0 ? height() / lineHeight : 0;
        if (lines.size() > fit)
            lines = lines.mid(0, fit);
    }
    return lines;
}

void SimpleLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    const QFontMetrics fm(font());
    const QStringList lines = visibleLines();
    const int lineHeight = fm.height();
    const int block = int(lines.size()) * lineHeight;

    int y = 0;
    // Bottom wins if both flags are set, and neither means top. When partial lines are not hidden,
    // a block taller than the label gets a negative start and loses its first lines.
    if (m_alignment & Qt::AlignBottom)
        y = height() - block;
    else if (m_alignment & Qt::AlignVCenter)
        y = (height() - block) / 2;
    if (m_hidePartial && y < 0)
        y = 0;

    const Qt::Alignment horizontal = m_alignment & Qt::AlignHorizontal_Mask;
    for (const QString& line : lines) {
        const QRect r(0, y, width(), lineHeight);
        // Light and shadow are drawn first so that the caption itself lies on top of them.
        if (m_sunken) {
            p.setPen(SystemColors::clBtnHighlight());
            p.drawText(r.translated(m_lightDepth, m_lightDepth), int(horizontal | Qt::AlignTop), line);
            p.setPen(SystemColors::clBtnShadow());
            p.drawText(r.translated(-1, -1), int(horizontal | Qt::AlignTop), line);
        }
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r, int(horizontal | Qt::AlignTop), line);
        y += lineHeight;
    }
}
