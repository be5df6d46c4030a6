#pragma once
// TfrmCopia: "Copia di sicurezza". A copy of the data folder made now, into a folder the owner
// picks (the last one used, the automatic copies' folder, a USB stick under /media), by the
// companion's own backup, with its progress and Annulla; and the automatic copy at closing, turned
// on or off, its folder and the number of copies kept.
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace filmeria {

struct Services;

class TfrmCopia final : public QDialog {
public:
    // `companions`: where the companion may be, the first one there is used.
    TfrmCopia(Services& services, QStringList companions);
    ~TfrmCopia() override;

    // The copy written by the last Copia adesso; empty when none was.
    const QString& lastCopy() const { return lastCopy_; }
    bool copying() const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void copyNow();
    void cancel();
    void copyEnded(int exitCode, QProcess::ExitStatus status);
    void readProgress();
    void keepChoices();
    void removePartial();

    Services& services_;
    QStringList companions_;
    QProcess* process_ = nullptr;
    QString target_; // the copy being written
    QElapsedTimer copyClock_;
    QString lastCopy_;
    QString errors_; // what the companion said on its error output

    QComboBox* cboCartella;
    QPushButton* cmdCopia;
    QPushButton* cmdAnnulla;
    QProgressBar* prgCopia;
    QLabel* lblStato;
    QCheckBox* chkAutomatica;
    QLineEdit* txtCartellaAutomatica;
    QSpinBox* spnCopie;
    QLabel* lblUltima;
    QPushButton* cmdSalva;
    QPushButton* cmdRipristina;
    QPushButton* cmdVerifica;
    QPushButton* cmdChiudi;
};

} // namespace filmeria
