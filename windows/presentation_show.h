// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The results laid out for a room: both processes side by side in type sized
// to the screen, revealed part by part. No widgets: what a screen of a given
// size shows (presentation_painting.h paints it).

#include "report/report.h"
#include "windows/presentation_frame.h"

#include <QFont>
#include <QSizeF>
#include <QString>

#include <array>
#include <vector>

namespace Windows::Presentation {

// The presentation of one election: which parts are revealed and which page
// of a long tally is shown. Space, Right and PageDown step forward through
// process 1, process 2, the sentence, what the votes against did and then
// the pages; Left and PageUp back.
class Show {
public:
    explicit Show(Report::Results results);

    const Report::Results &results() const { return all; }

    // 0 nothing yet, 1 process 1, 2 both processes, 3 the sentence too, 4
    // what the votes against did.
    int revealed() const { return parts; }
    static constexpr int SentencePart = 3;
    static constexpr int AllParts = 4;
    // The last part there is: the sentence alone while a process has no
    // votes, as there is nothing to explain yet.
    int lastPart() const { return explained.isEmpty() ? SentencePart : AllParts; }
    int page() const { return pageIndex; }
    // One step forward or back; false at either end.
    bool next();
    bool previous();
    // Everything, from the first page.
    void showAll();

    // The current page laid out on a screen of that size (logical pixels).
    Frame frame(const QSizeF &size);

    // A line's name as the room reads it, and whether it leads its process
    // (every line tied with the top does).
    QString name(int side, qsizetype line) const;
    bool leads(int side, qsizetype line) const;
    // The report's sentence on whether the processes agree, and its line on
    // a process's leader, with the names as the room reads them.
    QString sentence() const;
    QString leaderText(int side) const;
    // What the votes against did, as the report says it.
    const QString &explanation() const { return explained; }

private:
    // The steps of laying out one page (presentation_show.cpp).
    class PageLayout;
    // With `estimate`, names are measured from their width in one large type.
    // `stacked` puts every name on a line of its own above its bars.
    Frame layOut(const QSizeF &size, qreal typeSize, qsizetype first, bool stacked,
                 bool estimate = false) const;
    qreal estimatedWidth(int side, qsizetype line, bool bold, qreal type) const;
    void adopt(const QSizeF &size);

    Report::Results all;
    QString explained;
    int parts = 0;
    int pageIndex = 0;
    QSizeF laidOutFor;
    qreal typeSize = 0;
    bool stacked = false;
    std::vector<qsizetype> pageStarts{0};
    // Per process, per line: its name's width in plain and in bold type.
    mutable std::vector<std::array<qreal, 2>> referenceWidths[Model::ProcessCount];
};

// The family the screen is set in, found on every system the program runs on.
QFont screenFont(qreal pixels, bool bold = false);

} // namespace Windows::Presentation
