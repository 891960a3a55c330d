// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every JSON report a test makes is checked against the schema the guide
// gives to scripts (docs/report.schema.json), by Debian's python3-jsonschema.

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace TestSupport {

// The schema's complaints about a JSON report; empty when it matches.
inline QString reportSchemaFaults(const QByteArray &json)
{
    QProcess check;
    check.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(BALLOTINE_REPORT_SCHEMA_CHECK),
                                                     QStringLiteral(BALLOTINE_REPORT_SCHEMA)});
    if (!check.waitForStarted(60000))
        return QStringLiteral("the schema check did not start: ") + check.errorString();
    check.write(json);
    check.closeWriteChannel();
    if (!check.waitForFinished(120000))
        return QStringLiteral("the schema check did not end");
    const QString said =
        QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
    if (check.exitStatus() != QProcess::NormalExit || check.exitCode() != 0)
        return said.isEmpty() ? QStringLiteral("the schema check failed") : said;
    return QString();
}

} // namespace TestSupport

// Fails the test when the report does not match the schema.
#define VERIFY_REPORT_SCHEMA(json)                                                                 \
    do {                                                                                           \
        const QString faults_ = TestSupport::reportSchemaFaults(json);                             \
        QVERIFY2(faults_.isEmpty(), qPrintable(faults_));                                          \
    } while (false)
