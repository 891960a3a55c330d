// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report in each of its formats. Pictures (.pdf, .svg, .png) show both
// processes side by side with their bars; .csv and .json carry the figures of
// every line for a spreadsheet or a script; .txt is the plain text that Copy
// Results also gives.

#include "report/report.h"
#include "storage/failure.h"

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

class QIODevice;
class QPainter;

namespace Report {

enum class Format { Pdf, Svg, Png, Csv, Json, Txt };

// Every format a report comes in, one row each in the order the save dialog
// offers them: the format, its extension and its writer. The file dialog's
// line, a text to translate, is Texts::dialogFilter's, by the extension. The
// command line's choice, its help, the save dialog and write() all read
// this table.
struct FormatEntry {
    Format format;
    const char *extension; // without the dot, lower case
    // Writes the report to the open file; false once a write failed.
    bool (*write)(const Results &results, QIODevice &file);
};
const std::vector<FormatEntry> &formats();
// ".pdf, .svg, .png, .csv, .json or .txt", in the language spoken.
QString extensionList();
// The save dialog's filters, one per format.
QString dialogFilters();

// The format a file's extension names, letter case ignored.
std::optional<Format> formatOf(const QString &path);

// One row per name and process: process,rank,name,for,against,net,abstention.
QByteArray csv(const Results &results);
// The schema is docs/report.schema.json.
QByteArray json(const Results &results);
// Both processes one after the other, a tab-separated table each.
QString plainText(const Results &results);
QByteArray plainTextBytes(const Results &results);

// Where things go on a page of a picture, in pixels at 96 per inch (an A4
// page across). The first page carries the title, what the report is of
// and the sentence; later pages of a PDF repeat the title and the headings.
struct PageLayout {
    static constexpr QSizeF page{1123, 794};
    static constexpr qreal margin = 40;
    static constexpr qreal gap = 40;
    static constexpr qreal firstRowTop = 292;
    static constexpr qreal laterRowTop = 150;
    static constexpr qreal rowHeight = 36;
    static constexpr qreal textHeight = 20;
    static constexpr qreal barHeight = 12;
    static constexpr qreal moreHeight = 24;
    static constexpr qreal rankWidth = 44;

    static qreal columnWidth() { return (page.width() - 2 * margin - gap) / 2; }
    static qreal columnLeft(int side) { return margin + side * (columnWidth() + gap); }
    // How many lines of a process fit on the first page, with room below
    // them to say how many more there are.
    static int rowsShown(qsizetype lines);
    // How many lines fit on a page.
    static int rowsOnPage(int page);
    // The first line of a process on a page.
    static qsizetype firstRowOf(int page);
    // The pages a report of every line takes.
    static int pagesFor(const Results &results);
    // Where row `row` of a page (0 its first on that page) has its text and
    // its bars.
    static QRectF textArea(int side, int row, int page = 0);
    static QRectF barArea(int side, int row, int page = 0);
};

// One page of the report. A picture of one page only (PNG, SVG) stops at
// the first page's lines and says how many more there are; a PDF gives
// every line, page after page.
enum class Overflow { SayHowMany, NextPage };
void paintPage(QPainter &painter, const Results &results, int page = 0,
               Overflow overflow = Overflow::SayHowMany);

// A name as a picture can draw it: characters no text format may hold
// (controls, lone surrogates, non-characters) shown as U+FFFD.
QString drawable(QStringView text);

// Writes the report in the format the file's extension names, replacing the
// file whole or not at all. The failure's reason is the whole sentence to
// show: the format is unknown, the file cannot be written, or it is one of
// the data files of `dataFolder`.
File::Failure write(const Results &results, const QString &path,
                    const QString &dataFolder = QString());
// The same, `path` as the system's bytes, without the data folder check.
File::Failure write(const Results &results, const QByteArray &path);

} // namespace Report
