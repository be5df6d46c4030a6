// Builds Guida.pdf: the chapters' text with pictures of the program's own screens, taken on a
// folder of archives (the demo folder when the guide is built).
#include "tools/guide.h"

#include "app/CambiaPassword.h"
#include "app/Copia.h"
#include "app/Filmeria.h"
#include "app/Password.h"
#include "app/closing_copy.h"
#include "app/screen_set.h"
#include "core/posix_file.h"
#include "core/text_rules.h"
#include "customers/Avanzate.h"
#include "customers/Clienti.h"
#include "customers/CodFisc.h"
#include "customers/Tessera.h"
#include "customers/customer_file.h"
#include "films/ExpContatti.h"
#include "films/Films.h"
#include "films/ImportaFilm.h"
#include "films/RicercaFilm.h"
#include "history/MaiNoleggiati.h"
#include "history/StoricoCliente.h"
#include "history/StoricoFilm.h"
#include "platform/office.h"
#include "platform/printing.h"
#include "platform/qt_text.h"
#include "platform/services.h"
#include "rentals/CercaNoleggio.h"
#include "rentals/Noleggi.h"
#include "rentals/StampaNoleggio.h"
#include "rentals/rental_file.h"
#include "reports/letterhead.h"
#include "returns/Rientri.h"
#include "returns/Solleciti.h"
#include "statistics/Riepilogo.h"
#include "statistics/Statistiche.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>

namespace filmeria {
namespace {

// A job nobody watches.
class Unwatched final : public Progress {
public:
    // Reports nothing and answers true at every step, whatever the counts.
    bool advance(std::uint64_t, std::uint64_t) override { return true; }
};

// The screens are only drawn, never answered: no box waits for the operator.
class SilentDialogs final : public Dialogs {
public:
    void information(QWidget*, const QString&) override {}
    // Any question asked while a screen is drawn is answered no, so the screen takes its negative
    // branch.
    bool confirm(QWidget*, const QString&, const QString&) override { return false; }
    void refusal(QWidget*, const QString&) override {}
    void errorReport(QWidget*, const QString&) override {}
    // Each modal dialog counts as rejected without being shown, so taking a picture never blocks.
    int exec(QDialog&) override { return QDialog::Rejected; }
    // An empty name, as when the operator cancels the choice of a file.
    QString openFile(QWidget*, const QString&, const QString&) override { return {}; }
    std::unique_ptr<Progress> progress(QWidget*, const QString&, bool) override {
        return std::make_unique<Unwatched>();
    }
};

class NoShell final : public Shell {
public:
    // Nothing is handed to the operating system while pictures are taken; each request reports
    // failure.
    bool open(const QString&, ShellVerb) override { return false; }
};

class TodayClock final : public Clock {
public:
    // The real date, so the screens and the year chosen in ScreenPictures follow the day the guide
    // is built.
    QDate today() const override { return QDate::currentDate(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// What a left click leaves behind on a picture button: its release.
void release(QWidget* widget) {
    // The release goes to the widget's centre, given both in widget and in global coordinates.
    // sendEvent delivers it at once, so the button's handler has run when release returns.
    const QPointF centre = widget->rect().center();
    QMouseEvent event(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Finds a child by its object name; the result is null when no child of that type has that name.
template <typename T> T* part(QWidget& screen, const char* name) {
    return screen.findChild<T*>(QLatin1String(name));
}

QImage picture(QWidget& screen) {
    // Showing the screen and processing events lets layout and pending paints finish before the
    // grab. Hiding it afterwards leaves a shared screen closed for the next key.
    screen.show();
    QApplication::processEvents();
    // A work window's picture is its container, without the patterned desktop around it.
    QWidget* container = screen.findChild<QWidget*>(QStringLiteral("grpContainer"));
    QImage image = (container ? container : &screen)->grab().toImage();
    screen.hide();
    return image;
}

class ScreenPictures {
public:
    explicit ScreenPictures(const QString& folder)
        : printing_(folder, clock_)
        , office_(folder, clock_, shell_)
        , services_{dialogs_, shell_, clock_, printing_, office_, folder, [] {}}
        , screens_(services_)
        , folder_(folder.toStdString())
        , year_(QString::number(QDate::currentDate().year())) {}

    // The picture of one screen, in the state a clerk would see it at work.
    QImage take(const QString& key) {
        // Each key sets up one screen in a chosen state, and an unknown key gives a null image.
        // Screens from screens_ are kept and reused between keys, while the dialogs built here
        // live only for their one picture.
        if (key == QLatin1String("main"))
            return picture(screens_.filmeria());
        if (key == QLatin1String("login"))
            return picture(screens_.password());
        if (key == QLatin1String("cambiaPassword"))
            return picture(screens_.cambiaPassword());
        if (key == QLatin1String("clienti"))
            return firstRecord(screens_.clienti());
        if (key == QLatin1String("films"))
            return firstRecord(screens_.films());
        if (key == QLatin1String("noleggi"))
            return firstSlip();
        if (key == QLatin1String("codFisc"))
            return fiscalCodeCheck();
        if (key == QLatin1String("avanzate"))
            return listed(screens_.avanzate(), "txtCognome", "a", "cmdTrova");
        if (key == QLatin1String("cercaNoleggio")) {
            // The search works on one year's archive, so it is set to the current year before
            // searching.
            screens_.cercaNoleggio().setYear(year_);
            return listed(screens_.cercaNoleggio(), "txtCognome", "a", "cmdTrova");
        }
        // Each search screen gets a short criterion, then its search button is clicked so the list
        // shows results.
        if (key == QLatin1String("ricercaFilm"))
            return listed(screens_.ricercaFilm(), "txtCriterio", " ", "btnPopola");
        if (key == QLatin1String("importaFilm"))
            return listed(screens_.importaFilm(), "txtCriterio", " ", "btnPopola");
        if (key == QLatin1String("tessera"))
            return membershipCard();
        if (key == QLatin1String("stampaNoleggio"))
            return slipPrinting();
        if (key == QLatin1String("expContatti"))
            return picture(screens_.expContatti());
        if (key == QLatin1String("rientri")) {
            TfrmRientri desk(services_);
            return picture(desk);
        }
        if (key == QLatin1String("statistiche")) {
            TfrmStatistiche statistics(services_);
            return picture(statistics);
        }
        if (key == QLatin1String("sintesi"))
            return slipWithCustomerLine();
        if (key == QLatin1String("storicoCliente")) {
            const RentalRecord slip = firstSlipRecord();
            TfrmStoricoCliente history(services_);
            // Card number and name come from the first slip of the current year, trimmed and
            // converted from CP1252. With no slips the record is empty.
            history.setCustomer(fromCp1252(trimmed(slip[SlipField::Tessera])),
                                fromCp1252(trimmed(slip[SlipField::Cliente])));
            return picture(history);
        }
        if (key == QLatin1String("storicoFilm")) {
            const RentalRecord slip = firstSlipRecord();
            TfrmStoricoFilm history(services_);
            // The film shown is row 1 of that same first slip, its code and title.
            history.setFilm(fromCp1252(trimmed(slip.at(RowField::Codice, 1))),
                            fromCp1252(trimmed(slip.at(RowField::Titolo, 1))));
            return picture(history);
        }
        if (key == QLatin1String("maiNoleggiati")) {
            TfrmMaiNoleggiati idle(services_);
            return picture(idle);
        }
        if (key == QLatin1String("solleciti")) {
            const QDate today = clock_.today();
            // The reminders come from the folder's returns as of the clock's today, with the
            // late-days setting stored in that folder.
            const ReturnsDesk desk =
                returnsDesk(folder_, {today.year(), today.month(), today.day()}, lateDaysSetting(folder_));
            TfrmSolleciti reminders(services_, desk);
            return picture(reminders);
        }
        if (key == QLatin1String("copia")) {
            TfrmCopia copy(services_, shippedCompanions());
            return picture(copy);
        }
        if (key == QLatin1String("riepilogo")) {
            TfrmRiepilogo day(services_);
            return picture(day);
        }
        return {};
    }

private:
    // The release on imgPrimo moves the screen to its first record before the picture is taken.
    QImage firstRecord(QWidget& screen) {
        screen.show();
        release(part<QWidget>(screen, "imgPrimo"));
        return picture(screen);
    }
    // The year's slips are opened by typing the year in txtAnno and clicking cmdApri; then the
    // first slip is shown.
    QImage firstSlip() {
        QWidget& screen = screens_.noleggi();
        screen.show();
        part<QLineEdit>(screen, "txtAnno")->setText(year_);
        part<QPushButton>(screen, "cmdApri")->click();
        release(part<QWidget>(screen, "imgPrimo"));
        return picture(screen);
    }
    QImage fiscalCodeCheck() {
        QWidget& screen = screens_.codFisc();
        screen.show();
        part<QLineEdit>(screen, "txtCodice")
            ->setText(QString::fromStdString(firstCustomer()[CustomerField::CodFisc]));
        return picture(screen);
    }
    QImage listed(QWidget& screen, const char* field, const char* key, const char* button) {
        screen.show();
        part<QLineEdit>(screen, field)->setText(QString::fromLatin1(key));
        part<QPushButton>(screen, button)->click();
        // The first row is selected only when the list exists and has rows, so an empty search
        // still gives a picture.
        if (auto* list = part<QListWidget>(screen, "lstRecords"); list && list->count() > 0)
            list->setCurrentRow(0);
        return picture(screen);
    }
    QImage membershipCard() {
        // The card shows customer 1 of the folder, under the letterhead stored in the same folder.
        const CustomerRecord customer = firstCustomer();
        MembershipCard card;
        card.letterhead = readLetterhead(folder_);
        card.name = customer[CustomerField::Nome];
        card.address = customer[CustomerField::Indirizzo];
        card.postalCode = customer[CustomerField::Cap];
        card.town = customer[CustomerField::Citta];
        card.province = customer[CustomerField::Prov];
        card.card = customer[CustomerField::Tessera];
        card.enrolment = customer[CustomerField::Iscrizione];
        TfrmTessera screen(services_, card);
        return picture(screen);
    }
    QImage slipPrinting() {
        const RentalArchive slips = yearArchive(folder_, year_.toStdString());
        // Archives count from 1, so readAt(1) is the first slip. An empty archive gives a default
        // RentalRecord.
        TfrmStampaNoleggio screen(services_, slips.count() > 0 ? slips.readAt(1) : RentalRecord());
        return picture(screen);
    }
    // The slip screen on the first slip of the year with its customer line under it.
    QImage slipWithCustomerLine() {
        QWidget& screen = screens_.noleggi();
        screen.show();
        part<QLineEdit>(screen, "txtAnno")->setText(year_);
        part<QPushButton>(screen, "cmdApri")->click();
        release(part<QWidget>(screen, "imgPrimo"));
        QApplication::processEvents();
        QWidget* container = part<QWidget>(screen, "grpContainer");
        QWidget* line = part<QWidget>(screen, "cmdSintesi");
        // The grab takes the union of the container's rectangle and cmdSintesi's, so the picture
        // holds the work area and the line below it but not the desktop around them.
        QImage image = screen.grab(container->geometry().united(line->geometry())).toImage();
        screen.hide();
        return image;
    }
    RentalRecord firstSlipRecord() const {
        const RentalArchive slips = yearArchive(folder_, year_.toStdString());
        // The first slip of the current year, or an empty record when the year has none.
        return slips.count() > 0 ? slips.readAt(1) : RentalRecord();
    }
    CustomerRecord firstCustomer() const {
        const CustomerArchive customers = customerArchive(folder_);
        return customers.count() > 0 ? customers.readAt(1) : CustomerRecord();
    }

    // Members are built in declaration order. printing_ and office_ take clock_ and shell_,
    // services_ takes all five before it, and screens_ takes services_, so this order must be
    // kept.
    SilentDialogs dialogs_;
    NoShell shell_;
    TodayClock clock_;
    SystemPrinting printing_;
    DesktopOffice office_;
    Services services_;
    ScreenSet screens_;
    std::string folder_;
    // The current year as text, naming the slip archive that several pictures open.
    QString year_;
};

// The text is escaped, so markup characters in a chapter show as written.
QString paragraph(const QString& text) {
    return QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

// Lays the document out as QTextDocument::print lays out a document without pages of its own:
// on the printer, A4 page by page, with margins of 2 cm.
void layOutAsPrinted(QTextDocument& document, QPagedPaintDevice& printer) {
    // Margins are in logical screen pixels: 2 cm is 2 / 2.54 inches times the dpi. At 96 dpi that
    // is about 75.6, truncated to 75. With no screen, 96 is used.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpiX = screen ? qRound(screen->logicalDotsPerInchX()) : 96;
    const qreal dpiY = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    // With the printer as paint device, text and pictures are measured at the printer's
    // resolution. The page is the printer's full width and height.
    document.documentLayout()->setPaintDevice(&printer);
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setLeftMargin(static_cast<int>(2 / 2.54 * dpiX));
    frame.setRightMargin(static_cast<int>(2 / 2.54 * dpiX));
    frame.setTopMargin(static_cast<int>(2 / 2.54 * dpiY));
    frame.setBottomMargin(static_cast<int>(2 / 2.54 * dpiY));
    document.rootFrame()->setFrameFormat(frame);
    document.setPageSize(QSizeF(printer.width(), printer.height()));
}

// A block counts as a figure when any of its fragments is an image.
bool isFigure(const QTextBlock& block) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
        if (fragment.fragment().charFormat().isImageFormat())
            return true;
    return false;
}

// A figure (a picture and its caption, one paragraph) that would run from one page onto the
// next starts a new page, so no picture is cut and no caption is parted from its picture.
void keepFiguresWhole(QTextDocument& document, QPagedPaintDevice& printer) {
    // The loop runs until a whole pass adds no break. Each pass adds at most one break and then
    // starts over, because a break moves every block after it.
    for (bool moved = true; moved;) {
        moved = false;
        // A child of the document, as the printout's copy is, so it finds the pictures.
        const std::unique_ptr<QTextDocument> trial(document.clone(&document));
        layOutAsPrinted(*trial, printer);
        const qreal pageHeight = trial->pageSize().height();
        (void)trial->pageCount(); // lays the whole document out
        // Trial and original are walked together; as clones, the nth block of one matches the nth
        // of the other, so the break found on the trial is set on the original.
        for (QTextBlock block = trial->firstBlock(), original = document.firstBlock();
             block.isValid() && original.isValid(); block = block.next(), original = original.next()) {
            const QTextLayout* lines = block.layout();
            if (!isFigure(block) || lines->lineCount() == 0)
                continue;
            // A page index is the absolute y divided by the page height. With pages 1000 high, a
            // figure from 950 to 1100 runs over pages 0 and 1 and is moved. The -1 keeps a figure
            // ending exactly at a page's bottom on that page.
            const qreal top = trial->documentLayout()->blockBoundingRect(block).top();
            const QTextLine first = lines->lineAt(0);
            const QTextLine last = lines->lineAt(lines->lineCount() - 1);
            const auto pageOf = [pageHeight](qreal y) { return static_cast<int>(y / pageHeight); };
            // A figure that already starts a page is left alone even if it is taller than a page,
            // so the same break is not added again and the loop ends.
            if (pageOf(top + first.y()) == pageOf(top + last.y() + last.height() - 1) ||
                original.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            QTextBlockFormat breakBefore;
            breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(original).mergeBlockFormat(breakBefore);
            moved = true; // the pages after it have changed: lay out again
            break;
        }
    }
}

} // namespace

bool writeGuide(const QString& pdfPath, const QString& folder) {
    ScreenPictures screens(folder);
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    QString html = QStringLiteral("<h1 style='color:#14214b'>Filmeria Pro &ndash; Guida per il banco</h1>");
    int chapterNumber = 0;
    int figure = 0;
    // Chapters count from 1; figures count across the whole guide.
    for (const GuideChapter& chapter : guideChapters()) {
        html += QStringLiteral("<h2 style='color:#14214b'>%1. %2</h2>")
                    .arg(++chapterNumber)
                    .arg(chapter.title.toHtmlEscaped());
        for (const QString& text : chapter.paragraphs)
            html += paragraph(text);
        if (!chapter.keys.empty()) {
            html += QStringLiteral("<table border='1' cellspacing='0' cellpadding='4' width='100%'>"
                                   "<tr><th align='left'>Tasto</th><th align='left'>Comando</th></tr>");
            for (const auto& [key, command] : chapter.keys)
                html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                            .arg(key.toHtmlEscaped(), command.toHtmlEscaped());
            html += QStringLiteral("</table>");
        }
        for (const GuidePicture& shown : chapter.pictures) {
            const QImage image = screens.take(shown.screen);
            // A null picture is left out with its caption and takes no figure number.
            if (image.isNull())
                continue;
            const QString name = QStringLiteral("guide://") + shown.screen;
            document.addResource(QTextDocument::ImageResource, QUrl(name), image);
            // Wide screens fill the text width; small dialogs keep their own size.
            const int width = std::min(image.width(), 640);
            html += QStringLiteral(
                        "<p align='center'><img src='%1' width='%2'><br><i>Figura %3 &ndash; %4</i></p>")
                        .arg(name)
                        .arg(width)
                        .arg(++figure)
                        .arg(shown.caption.toHtmlEscaped());
        }
        for (const auto& [title, steps] : chapter.tasks) {
            html += QStringLiteral("<h3 style='color:#14214b'>") + title.toHtmlEscaped() +
                    QStringLiteral("</h3><ol>");
            for (const QString& step : steps)
                html += QStringLiteral("<li>") + step.toHtmlEscaped() + QStringLiteral("</li>");
            html += QStringLiteral("</ol>");
        }
    }
    document.setHtml(html);

    {
        // The writer lives in its own scope, so the file is finished before its size is checked.
        QPdfWriter pdf(pdfPath);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setTitle(QStringLiteral("Filmeria Pro - Guida"));
        // The page size that layOutAsPrinted reads from the writer depends on this resolution, so
        // it is set before the breaks are worked out.
        pdf.setResolution(150);
        // The breaks go into the document before print, so the copy that print lays out carries
        // them.
        keepFiguresWhole(document, pdf);
        document.print(&pdf);
    }
    return QFileInfo(pdfPath).size() > 0;
}

} // namespace filmeria
