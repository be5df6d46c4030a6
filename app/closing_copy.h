#pragma once
// The automatic copy started when the program closes: at most once a day, handed to the
// companion (`filmeria-archivi copia-automatica`), which runs on after the program has gone, so
// closing never waits for it and nothing it meets can hold the program open.
#include <QDate>
#include <QString>
#include <QStringList>

namespace filmeria {

// Starts the copy of `folder` when one is due on `today`. The companion is the first of
// `companions` that is there; none, or one that cannot be started, is recorded as the try's
// failure, which the main window tells at the next start.
void startAutomaticCopy(const QString& folder, const QDate& today, const QStringList& companions);

// Where the companion is looked for: beside the program, in the installed layout's private folder.
QStringList shippedCompanions();

} // namespace filmeria
