#pragma once
// TfrmRipristina: "Ripristina". A backup chosen, what it holds shown before anything changes (the
// day of the copy, films, customers, slips per year, the letterhead), then restored by the
// companion's own restore: staged, journalled, every counter's locks taken; the archives it
// replaces are kept aside and the message says where.
#include "core/progress.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace filmeria {

struct Services;

class TfrmRipristina final : public QDialog {
public:
    TfrmRipristina(Services& services, QStringList companions);

    // Whether a restore replaced the data folder's archives.
    bool restored() const { return restored_; }

private:
    void choose();
    void restore();
    // Runs the companion with `arguments`; its exit code, or -1 when it could not run. Its
    // standard output and error are put in `out` and `err`.
    int runCompanion(const QStringList& arguments, QString& out, QString& err, Progress* progress = nullptr);

    Services& services_;
    QStringList companions_;
    QString backup_;
    QString madeOn_;
    bool restored_ = false;

    QLabel* lblCopia;
    QListWidget* lstContenuto;
    QPushButton* cmdScegli;
    QPushButton* cmdRipristina;
    QPushButton* cmdChiudi;
};

} // namespace filmeria
