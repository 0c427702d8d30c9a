#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Runs xdotool, which reaches the X display through XTEST as a person's
// keyboard and mouse do: its output, or nothing when it fails (with a warning,
// except for a search that finds nothing, which is asked again).
std::optional<QString> XDoTool(const QStringList &arguments);
