/*
 * Translates message text line by line through Qt's translator, including messages composed from
 * templates with %N parts. A line whose whole text has a translation takes it. Otherwise the first
 * template the line matches is translated and the line's parts are put back into it. Failing both,
 * the line stays as it is.
 */
#include "simulator/hosts/ui_text/message_text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace sim {
namespace {

// The composed message texts, each part a %N.
constexpr const char* kMessageTemplates[] = {
    "%1: cannot open the file",
    "Device: %1",
    "%1: cannot write the image",
    "%1 is a folder, not a project file",
    "%1 is not a regular file",
    "model %1 has no skin; the panel runs without one",
    "no project: found no Temp.dat in %1; start hmisim with --project FILE.pnl [--model N], or from the design tool",
};

// The parts of `line` by their number, when it matches `pattern` (a template); empty when not.
QStringList PartsOf(const QString& line, const QString& pattern) {
    static const QRegularExpression marker(QStringLiteral("%([1-9])"));
    QString expression;
    QList<int> numbers;
    qsizetype at = 0;
    for (auto it = marker.globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        // Literal text is escaped and each %N becomes a lazy, non-empty group, anchored to the
        // whole line: "Device: %1" against "Device: X200" gives part 1 "X200".
        expression += QRegularExpression::escape(pattern.mid(at, found.capturedStart() - at)) + QStringLiteral("(.+?)");
        numbers.append(found.captured(1).toInt());
        at = found.capturedEnd();
    }
    // A template without markers never matches, so plain lines rely on the whole-line translation
    // alone.
    if (numbers.isEmpty()) return {};
    expression += QRegularExpression::escape(pattern.mid(at));
    const QRegularExpressionMatch match =
        QRegularExpression(QRegularExpression::anchoredPattern(expression)).match(line);
    if (!match.hasMatch()) return {};
    // Nine slots indexed by marker number minus one, so parts land by number even when the
    // template orders its markers differently.
    QStringList parts(9);
    for (qsizetype k = 0; k < numbers.size(); ++k) parts[numbers[k] - 1] = match.captured(static_cast<int>(k + 1));
    return parts;
}

QString ShownLine(const char* context, const QString& line, std::span<const char* const> templates) {
    const QByteArray utf8 = line.toUtf8();
    const QString whole = QCoreApplication::translate(context, utf8.constData());
    // translate returns its source when it has no entry, so a different result means the whole
    // line is a known message.
    if (whole != line) return whole;
    for (const char* pattern : templates) {
        const QStringList parts = PartsOf(line, QString::fromUtf8(pattern));
        if (parts.isEmpty()) continue;
        QString shown = QCoreApplication::translate(context, pattern);
        for (int n = 9; n >= 1; --n) shown.replace(QStringLiteral("%") + QString::number(n), parts[n - 1]);
        return shown;
    }
    return line;
}

}  // namespace

std::string ShownText(const char* context, const std::string& text, std::span<const char* const> templates) {
    // Each line is translated on its own, so a message joining several composed lines still
    // matches each line's template.
    QStringList lines = QString::fromStdString(text).split(QLatin1Char('\n'));
    for (QString& line : lines) line = ShownLine(context, line, templates);
    return lines.join(QLatin1Char('\n')).toStdString();
}

std::string ShownMessage(const std::string& text) {
    return ShownText(kMessageBoxContext, text, kMessageTemplates);
}

std::string MessageBoxTitle() {
    return ShownMessage("Monitor");
}

}  // namespace sim
