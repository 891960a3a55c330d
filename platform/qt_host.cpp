// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_host.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStyleHints>
#include <QThread>
#include <QTime>

#include <algorithm>
#include <utility>

namespace Platform {

// Works on a copy, so the caller's text keeps its own breaks. Only the pair CR LF is changed: a
// lone CR or LF passes through as it is.
QString displayText(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

QtHost::QtHost(QString guideFolder, QString language)
    : guideFolder(std::move(guideFolder)), language(std::move(language))
{
}

// Builds a list of page names from the most particular to the plain one and answers the first that
// exists: "fr_CA" tries guide.fr_CA.html, then guide.fr.html, then guide.html.
QString guideIn(const QString &folder, const QString &language)
{
    // QDir takes an empty path as the working directory, so without this check a guide.html that
    // happened to lie there would be found.
    if (folder.isEmpty())
        return QString();
    const QDir dir(folder);
    QStringList names;
    if (!language.isEmpty()) {
        names << QStringLiteral("guide.%1.html").arg(language);
        const QString base = language.section(QLatin1Char('_'), 0, 0);
        // "fr" has no part after an underscore, so its base is the same text and its page is
        // already in the list.
        if (base != language)
            names << QStringLiteral("guide.%1.html").arg(base);
    }
    names << QStringLiteral("guide.html");
    for (const QString &name : std::as_const(names)) {
        const QFileInfo page(dir.filePath(name));
        // A folder that bears the page's name is passed over, and the search goes on.
        if (page.isFile())
            return page.absoluteFilePath();
    }
    return QString();
}

Answer QtHost::messageBox(const QString &text, Buttons buttons, const QString &title)
{
    QMessageBox::StandardButtons standard = QMessageBox::Ok;
    if (buttons == Buttons::YesNo)
        standard = QMessageBox::Yes | QMessageBox::No;
    else if (buttons == Buttons::YesNoCancel)
        standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;

    QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? ApplicationTitle : title,
                    displayText(text), standard, QApplication::activeWindow());
    // Names typed by voters end up in these texts: never interpret them as markup.
    box.setTextFormat(Qt::PlainText);
    // A pressed Ok has no case of its own: it reaches the default branch along with Escape and
    // comes out as Answer::Ok, as that box offers neither Yes nor No.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        // Escape or the close button: the safest answer the box offers.
        if (buttons == Buttons::YesNo)
            return Answer::No;
        return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::Ok;
    }
}

QString QtHost::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title.isEmpty() ? ApplicationTitle : title);
    dialog.setLabelText(displayText(prompt));
    dialog.setTextValue(defaultText);
    dialog.setInputMode(QInputDialog::TextInput);
    // Cancel gives the same empty text as accepting a blank field, so a caller cannot tell the two
    // apart.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

void QtHost::beep()
{
    QApplication::beep();
}

float QtHost::secondsSinceMidnight()
{
    // Local wall-clock time: 01:02:03.500 gives 3723.5. It falls back to 0 at midnight, so a
    // difference taken across midnight is negative, and late in the day a float only resolves
    // steps of about 8 ms.
    return float(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

void QtHost::nap(int milliseconds)
{
    // Blocks the calling thread, which handles no events meanwhile. The count must not be
    // negative: as an unsigned number it would become an enormous wait.
    QThread::msleep(ulong(milliseconds));
}

int QtHost::inputGuardMilliseconds()
{
    // An interval of 400 ms gives 500, one of 700 gives 700, so the second click of a double-click
    // still falls within the guard.
    return std::max(QGuiApplication::styleHints()->mouseDoubleClickInterval(), 500);
}

QString QtHost::saveFileName(const QString &title, const QString &suggestedPath,
                             const QString &filters)
{
    QFileDialog dialog(QApplication::activeWindow(), title.isEmpty() ? ApplicationTitle : title,
                       suggestedPath, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets the suggested one, or that of
    // the filter chosen.
    dialog.setDefaultSuffix(QFileInfo(suggestedPath).suffix());
    // Takes the first pattern of the filter: "PDF document (*.pdf)" gives "pdf". A filter such as
    // "(*)" has no match and leaves the suffix as it was. The lambda may hold the dialog by
    // reference because the connection ends with it.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &f) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(f);
        if (m.hasMatch())
            dialog.setDefaultSuffix(m.captured(1));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString QtHost::guidePath()
{
    // Looked up afresh at each call. A host made by the default constructor has no folder and so
    // answers with an empty path.
    return guideIn(guideFolder, language);
}

bool QtHost::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace Platform
