#pragma once

// The report in each of its formats. Pictures (.pdf, .svg, .png) show both
// processes side by side with their bars; .csv and .json carry the figures of
// every line for a spreadsheet or a script; .txt is the plain text that Copy
// Results also gives.

#include "report/report.h"

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

namespace Report {

enum class Format { Pdf, Svg, Png, Csv, Json, Txt };

// The format a file's extension names, letter case ignored.
std::optional<Format> formatOf(const QString &path);

// One row per name and process: process,rank,name,for,against,net,abstention.
QByteArray csv(const Results &results);
// The schema is in the README.
QByteArray json(const Results &results);
// Both processes one after the other, a tab-separated table each.
QString plainText(const Results &results);
QByteArray plainTextBytes(const Results &results);

// Where things go on the page of a picture, in pixels at 96 per inch (an A4
// page across).
struct PageLayout {
    static constexpr QSizeF page{1123, 794};
    static constexpr qreal margin = 40;
    static constexpr qreal gap = 40;
    static constexpr qreal firstRowTop = 196;
    static constexpr qreal rowHeight = 36;
    static constexpr qreal textHeight = 20;
    static constexpr qreal barHeight = 12;
    static constexpr qreal moreHeight = 24;

    static qreal columnWidth() { return (page.width() - 2 * margin - gap) / 2; }
    static qreal columnLeft(int side) { return margin + side * (columnWidth() + gap); }
    // How many lines of a process fit on the page.
    static int rowsShown(qsizetype lines);
    static QRectF textArea(int side, int row);
    static QRectF barArea(int side, int row);
};

void paintPage(QPainter &painter, const Results &results);

// Writes the report in the format the file's extension names, replacing the
// file whole or not at all. False, with the reason in *error, when the
// format is unknown, the file cannot be written, or it is one of the data
// files of `dataFolder`.
bool write(const Results &results, const QString &path, QString *error,
           const QString &dataFolder = QString());

} // namespace Report
