#include "platform/office.h"

#include "platform/file_moment.h"
#include "platform/office_files.h"
#include "platform/services.h"

#include "core/posix_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace filmeria {

DesktopOffice::DesktopOffice(QString folder, const Clock& clock, Shell& shell)
    : folder_(std::move(folder))
    , clock_(clock)
    , shell_(shell) {}

namespace {

// The clerk's words for a system error number.
QString causeOf(int error) {
    return QString::fromStdString(systemErrorText(error));
}

// `text` cut to at most `bytes` bytes of UTF-8, never inside a character.
QString cutToBytes(const QString& text, qsizetype bytes) {
    QString cut = text;
    while (cut.toUtf8().size() > bytes)
        cut.chop(cut.size() >= 2 && cut.at(cut.size() - 1).isLowSurrogate() ? 2 : 1);
    return cut.trimmed();
}

// Whether anything holds the name: a file, a folder, a link even when it leads nowhere.
bool nameTaken(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Gives the finished file its name only while nothing holds the name: a link planted there
// meanwhile is never written through. False when the name was taken.
bool nameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot rename so: a second name fails as well when the name is taken.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

// A folder of the export folder's own, readable by this user only, where a file is written
// before it takes its name; removed with whatever is left in it.
class WritingFolder {
public:
    explicit WritingFolder(const QString& exports) {
        std::string pattern = QFile::encodeName(exports).toStdString() + "/.filmeria-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw ExportFolderError(exports, "cannot create a folder in '" + exports.toStdString() + "'",
                                    causeOf(errno));
        path_ = pattern;
    }
    ~WritingFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    WritingFolder(const WritingFolder&) = delete;
    WritingFolder& operator=(const WritingFolder&) = delete;
    std::string fileFor(const QString& path) const {
        return path_ + "/" + QFile::encodeName(QFileInfo(path).fileName()).toStdString();
    }

private:
    std::string path_;
};

} // namespace

QString DesktopOffice::newPath(const QString& name, const QString& extension, bool stamped) const {
    const QString folder = folder_ + QStringLiteral("Esportazioni");
    if (!QDir().mkpath(folder)) {
        const QFileInfo there(folder);
        throw ExportFolderError(
            folder, "cannot create the folder '" + folder.toStdString() + "'",
            there.exists() && !there.isDir()
                ? QString::fromUtf8("al posto della cartella c'è un file con lo stesso nome")
                : QString());
    }
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        throw ExportFolderError(folder, "the folder '" + folder.toStdString() + "' cannot be written",
                                causeOf(errno));
    QString base = name;
    base.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1F]")), QStringLiteral("-"));
    // A name is at most NAME_MAX bytes: a long title is shortened, leaving room for the moment,
    // a number that keeps it unique, the extension and the suffix of the writers' temporary
    // file beside it.
    const QString moment = stamped ? QLatin1Char(' ') + momentInFileName(clock_.now()) : QString();
    constexpr qsizetype kTemporarySuffix = 16;
    const qsizetype room = NAME_MAX - kTemporarySuffix - QStringLiteral(" (99999).").size() -
                           extension.toUtf8().size() - moment.toUtf8().size();
    base = cutToBytes(base.trimmed(), room) + moment;
    QString path = folder + QLatin1Char('/') + base + QLatin1Char('.') + extension;
    for (int n = 2; nameTaken(path); ++n)
        path = folder + QLatin1Char('/') + base + QStringLiteral(" (%1).").arg(n) + extension;
    return path;
}

ExportedFile DesktopOffice::write(const QString& name, const QString& extension, bool stamped,
                                  const Writer& writer) {
    loadOfficeWriters(); // a program that cannot write such files at all is not the folder's fault
    QString path = newPath(name, extension, stamped);
    const QString folder = QFileInfo(path).absolutePath();
    const WritingFolder writing(folder);
    const std::string written = writing.fileFor(path);
    // The file is made here first, so that a failure says why in the system's own terms.
    const int probe = ::open(written.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (probe < 0)
        throw ExportFolderError(folder, "cannot create '" + path.toStdString() + "'", causeOf(errno));
    ::close(probe);
    ::unlink(written.c_str()); // the writers never write over a file
    try {
        writer(written);
    } catch (const OfficeError& e) {
        struct statvfs disk {};
        const bool full = ::statvfs(QFile::encodeName(folder).constData(), &disk) == 0 &&
                          static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < (1u << 20);
        throw ExportFolderError(folder, e.what(), full ? causeOf(ENOSPC) : QString());
    }
    for (int attempt = 0; !nameWithoutReplacing(written, QFile::encodeName(path).toStdString()); ++attempt) {
        if (errno != EEXIST || attempt == 100)
            throw ExportFolderError(folder, "cannot name '" + path.toStdString() + "'", causeOf(errno));
        path = newPath(name, extension, stamped); // taken meanwhile: the next free name
    }
    return {path, shell_.open(path, ShellVerb::Open)};
}

ExportedFile DesktopOffice::spreadsheet(const QString& name, const Spreadsheet& sheet) {
    return write(name, QStringLiteral("xlsx"), true,
                 [&](const std::string& path) { writeSpreadsheet(path, sheet); });
}

ExportedFile DesktopOffice::workbook(const QString& name, const Workbook& book) {
    return write(name, QStringLiteral("xlsx"), true,
                 [&](const std::string& path) { writeWorkbook(path, book); });
}

ExportedFile DesktopOffice::tableDocument(const QString& name, const TableDocument& table) {
    return write(name, QStringLiteral("docx"), true,
                 [&](const std::string& path) { writeTableDocument(path, table); });
}

ExportedFile DesktopOffice::cardDocument(const QString& name, const CardDocument& card) {
    return write(name, QStringLiteral("docx"), false,
                 [&](const std::string& path) { writeCardDocument(path, card); });
}

} // namespace filmeria
