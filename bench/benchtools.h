#pragma once

// What the benchmark programs share: reading their options, the median of
// their runs, and the memory figures the system keeps for a process. Each
// program says who it is when it fails, in its own Fail.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

[[noreturn]] void Fail(const QString &message);

// The value given after `name` on the command line, or `fallback` when the
// option is not given at all.
inline QString Option(const QStringList &arguments, const QString &name, const QString &fallback)
{
    const qsizetype at = arguments.indexOf(name);
    if (at < 0)
        return fallback;
    if (at + 1 >= arguments.size())
        Fail(QStringLiteral("%1 needs a value").arg(name));
    return arguments.at(at + 1);
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A memory figure of /proc/<process>/status ("VmRSS", "VmHWM"), in MiB;
// nothing when it cannot be read.
inline std::optional<double> StatusFieldMiB(const QString &process, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field + ':')) {
            // "VmHWM:	   51234 kB"
            const QList<QByteArray> parts = line.mid(field.size() + 1).simplified().split(' ');
            return parts.value(0).toDouble() / 1024.0;
        }
    return std::nullopt;
}

} // namespace
