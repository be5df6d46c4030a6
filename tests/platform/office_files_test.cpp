// The office files read back with independent readers: openpyxl for the spreadsheet,
// python-docx for the documents (Debian's python3, whatever else comes first on the PATH).
#include "fake_services.h"
#include "pdf_words.h"
#include "platform/office.h"
#include "platform/office_files.h"
#include "platform/office_writers.h"
#include "small_disk.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QFileInfo>

namespace filmeria {
namespace {

// Runs a Python script on a file and returns what it prints.
std::string python(const std::string& script, const std::string& file) {
    // The script is written beside the target file. stderr is merged into the output, so a Python
    // error shows in the failure text.
    std::ofstream(file + ".py") << script;
    return testing::outputOf("/usr/bin/python3 '" + file + ".py' '" + file + "' 2>&1");
}

TEST(OfficeFiles, TheSpreadsheetHoldsTextAmountsAndDatesWithTheBoldHeadingsAndA1Selected) {
    testing::TempFolder dir;
    Spreadsheet sheet;
    sheet.sheetName = "Clienti";
    // Row 0 holds the headings. The first column is a running count, and the two trailing empty
    // rows stand for a grid's unused rows.
    sheet.cells = {{"", "Nome", "CAP", "Data", "Prezzo"},
                   {"1", "Citt\xC3\xA0 Nicol\xC3\xB2", "00123", "05/03/2009", "12,50"},
                   {"2", "Rossi", "", "31/02/2009", "3,,50"}, // not a date, not an amount: text
                   {"3", "Bianchi", "", "", "1.234,00"},
                   {"", "", "", "", ""}, // a grid's empty rows: outside the filters
                   {"", "", "", "", ""}};
    sheet.columnKinds = {ColumnKind::Count, ColumnKind::Text, ColumnKind::Text, ColumnKind::Date,
                         ColumnKind::Amount};
    // Columns are counted from 1, so column A stays plain while B through G are bold. F and G hold
    // no data.
    sheet.boldFirstColumn = 2;
    sheet.boldLastColumn = 7; // beyond the data, as the caller asks
    // Only the first five columns are fitted; the script checks the widths of B and D.
    sheet.fittedColumns = 5;
    const std::string path = dir.file("c.xlsx");
    writeSpreadsheet(path, sheet);
    const std::string out = python(R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
print(wb.sheetnames, ws.max_row, ws.sheet_view.selection[-1].activeCell, ws.freeze_panes, ws.auto_filter.ref)
for row in ws.iter_rows(min_row=1, max_row=4, max_col=7):
    print([(c.value, c.data_type, c.font.b, c.number_format) for c in row])
print(round(ws.column_dimensions['B'].width), round(ws.column_dimensions['D'].width))
)",
                                   path);
    // max_row is 4 because the empty rows are not written. The pane is frozen below the headings,
    // and the filter spans the headings and the three data rows, A1:E4.
    EXPECT_NE(out.find("['Clienti'] 4 A1 A2 A1:E4"), std::string::npos) << out;
    // Although the count column is formatted '@', it is stored as the number 2.
    EXPECT_NE(out.find("[(2, 'n', False, '@'), ('Rossi'"), std::string::npos) << out; // N. sorts as a number
    EXPECT_NE(out.find("('Nome', 's', True, '@')"), std::string::npos) << out;
    EXPECT_NE(out.find("(None, 'n', False, '@'), ('Nome'"), std::string::npos) << out; // A1 stays plain
    // The bold reaches the empty cells in F and G, as boldLastColumn asked.
    EXPECT_NE(out.find("(None, 'n', True, '@'), (None, 'n', True, '@')]"), std::string::npos) << out;
    // Leading zeros stay; a valid date and a valid amount are a date and a number.
    EXPECT_NE(out.find("('00123', 's', False, '@'), (datetime.datetime(2009, 3, 5, 0, 0), 'd', False, "
                       "'dd/mm/yyyy'), (12.5, 'n', False, '#,##0.00')"),
              std::string::npos)
        << out;
    // An impossible date and a malformed amount are kept as the text the clerk saw, not dropped or
    // coerced.
    EXPECT_NE(out.find("('31/02/2009', 's', False, '@'), ('3,,50', 's', False, '@')"), std::string::npos)
        << out;
    // An amount with thousands dots stays text, since only comma-decimal amounts such as 12,50
    // become numbers.
    EXPECT_NE(out.find("('1.234,00', 's', False, '@')"), std::string::npos)
        << out;                                                                // the program writes no dots
    EXPECT_NE(out.find("('Data', 's', True, '@')"), std::string::npos) << out; // headings stay text
    EXPECT_NE(out.find("Citt\xC3\xA0 Nicol\xC3\xB2"), std::string::npos) << out;
    // The widths are rounded by the script; the value for B follows the accented name and the
    // value for D follows the date.
    EXPECT_NE(out.find("\n15 13\n"), std::string::npos) << out; // fitted to "Città Nicolò" and "05/03/2009"
    // Writing the same path again throws instead of replacing the first file.
    EXPECT_THROW(writeSpreadsheet(path, sheet), OfficeError);   // never over an existing file
}

TEST(OfficeFiles, ATableDocumentKeepsEveryCellAndFitsALandscapePageUnderItsTitle) {
    testing::TempFolder dir;
    const std::string path = dir.file("t.docx");
    writeTableDocument(
        path, {"Archivio clienti \u2013 Tutti i clienti (esportato il 10/12/2026 alle 16:50)",
               {{"", " Nome", " Note"}, {"1", "Rossi & figli", "riga uno\r\nriga due"}, {"", "", ""}}});
    // Dividing the EMU page measures by 635 gives twips, the same unit as the w:gridCol widths, so
    // the sum of the widths can be compared with the usable width.
    const std::string out = python(R"(
import sys, docx
d = docx.Document(sys.argv[1])
s = d.sections[0]
print(s.orientation, s.page_width > s.page_height, (s.page_width - s.left_margin - s.right_margin) // 635)
title = d.paragraphs[0]
print(title.text, all(r.bold for r in title.runs))
t = d.tables[0]
print(len(t.rows), len(t.columns))
for r in t.rows:
    print([c.text for c in r.cells])
heading = t.rows[0]._tr
print(len(heading.xpath('./w:trPr/w:tblHeader')), len(heading.xpath('./w:trPr/w:cantSplit')),
      all(r.bold for c in t.rows[0].cells for p in c.paragraphs for r in p.runs),
      not any(r.bold for c in t.rows[1].cells for p in c.paragraphs for r in p.runs),
      set(heading.xpath('./w:tc/w:tcPr/w:shd/@w:fill')))
widths = [int(w) for w in t._tbl.xpath('./w:tblGrid/w:gridCol/@w:w')]
print(t._tbl.xpath('./w:tblPr/w:tblLayout/@w:type'), sum(widths) <= (s.page_width - s.left_margin - s.right_margin) // 635)
)",
                                   path);
    // This expects a landscape page with 15398 twips of usable width and a bold title. All three
    // rows are kept, including the empty one, and the CR LF in a cell becomes one line break. The
    // heading row repeats on each page, cannot split, is bold on one shade, while the body is not
    // bold. The layout is fixed and the columns fit the page.
    EXPECT_NE(
        out.find("LANDSCAPE (1) True 15398\n"
                 "Archivio clienti \u2013 Tutti i clienti (esportato il 10/12/2026 alle 16:50) True\n"
                 "3 3\n['', ' Nome', ' Note']\n['1', 'Rossi & figli', 'riga uno\\nriga due']\n['', '', '']\n"
                 "1 1 True True {'D9E2F3'}\n['fixed'] True"),
        std::string::npos)
        << out;
}

TEST(OfficeFiles, TheCardDocumentEmbedsItsPictureUnderTheTitle) {
    testing::TempFolder dir;
    CardDocument card;
    card.title = "Scheda cliente";
    // The explicit 27 is the literal's whole length, so every byte, including the control bytes,
    // goes into the string.
    card.picture = std::string("\x89PNG\r\n\x1a\n fake picture bytes", 27);
    card.pictureExtension = "png";
    card.pictureWidth = 120;
    card.pictureHeight = 160;
    card.rows = {{"Nome", "Rossi"}, {"Note", "uno\r\ndue"}};
    const std::string path = dir.file("s.docx");
    writeCardDocument(path, card);
    // The check reads the expected bytes from a file beside the document.
    std::ofstream(path + ".picture", std::ios::binary) << card.picture;
    const std::string again = python(R"(
import sys, docx
d = docx.Document(sys.argv[1])
p = d.paragraphs[0]
print(repr(p.text), p.alignment, p.runs[0].bold, p.runs[0].font.name, p.runs[0].font.size.pt)
e = d.paragraphs[1]
mark = e._p.xpath('./w:pPr/w:rPr')[0]
print(repr(e.text), e.alignment, mark.xpath('./w:rFonts/@w:ascii'), len(mark.xpath('./w:b')),
      mark.xpath('./w:sz/@w:val'), len(d.inline_shapes))
blip = d.inline_shapes[0]._inline.graphic.graphicData.pic.blipFill.blip
print(d.part.related_parts[blip.embed].blob == open(sys.argv[1] + '.picture', 'rb').read())
print([[c.text for c in r.cells] for r in d.tables[0].rows], d.tables[0].rows[0].cells[0].paragraphs[0].alignment)
)",
                                     path);
    // The title is centred, bold Arial at 10 pt. The second paragraph is empty and centred, and
    // its mark is bold Arial with w:sz 20, which is in half-points, so 10 pt. It holds the one
    // inline picture, and the embedded bytes equal the card's.
    EXPECT_NE(
        again.find("'Scheda cliente' CENTER (1) True Arial 10.0\n'' CENTER (1) ['Arial'] 1 ['20'] 1\nTrue\n"),
        std::string::npos)
        << again;
    // Label and value rows keep their text, CR LF becomes a line break, and the first cell is
    // justified.
    EXPECT_NE(again.find("[['Nome', 'Rossi'], ['Note', 'uno\\ndue']] JUSTIFY (3)"), std::string::npos)
        << again;
}

TEST(DesktopOffice, NewNamedFilesInEsportazioniNeverOverAnotherAndOpened) {
    testing::TempFolder dir;
    testing::FakeClock clock;
    testing::FakeShell shell;
    DesktopOffice office(QString::fromStdString(dir.folder()), clock, shell);
    Spreadsheet sheet{"Clienti", {{"a"}}, 2, 2, 1};
    const ExportedFile first = office.spreadsheet(QStringLiteral("Clienti"), sheet);
    const ExportedFile second = office.spreadsheet(QStringLiteral("Clienti"), sheet);
    // The fake clock gives both calls the same second, so the second file gets " (2)" before the
    // extension instead of replacing the first.
    EXPECT_EQ(first.path, QString::fromStdString(dir.folder()) +
                              QStringLiteral("Esportazioni/Clienti 2009-02-28 17.42.10.xlsx"));
    EXPECT_EQ(second.path, QString::fromStdString(dir.folder()) +
                               QStringLiteral("Esportazioni/Clienti 2009-02-28 17.42.10 (2).xlsx"));
    EXPECT_TRUE(first.opened);
    // Each new file is handed to the shell in the order it was made.
    EXPECT_EQ(shell.opened, (QStringList{first.path, second.path}));
    CardDocument titleOnly;
    titleOnly.title = "T";
    const ExportedFile card = office.cardDocument(QStringLiteral("Scheda film - Tom/Jerry"), titleOnly);
    // The "/" in the name becomes "-", so the name stays a single file inside Esportazioni.
    EXPECT_TRUE(card.path.endsWith(QStringLiteral("Esportazioni/Scheda film - Tom-Jerry.docx")));
    shell.succeeds = false;
    // When the shell fails, the file is still written, but opened is false.
    EXPECT_FALSE(office.tableDocument(QStringLiteral("Noleggi 2009"), {"T", {{"x"}}}).opened);

    // A 300-character title, twice, and a 120-letter name of accented letters: names shortened
    // to what the file system holds, the extension and uniqueness kept.
    const QString longTitle = QStringLiteral("Scheda film - ") + QString(300, QLatin1Char('T'));
    // Each è takes two bytes in UTF-8, so this name is under 255 characters yet over 255 bytes;
    // the limit must be counted in bytes.
    const QString longName = QStringLiteral("Scheda cliente - ") + QString(120, QChar(0x00E8));
    QStringList names;
    for (const QString& name : {longTitle, longTitle, longName}) {
        const ExportedFile made = office.cardDocument(name, titleOnly);
        const QString fileName = QFileInfo(made.path).fileName();
        EXPECT_LE(fileName.toUtf8().size(), 255) << fileName.toStdString();
        EXPECT_TRUE(fileName.endsWith(QStringLiteral(".docx")));
        EXPECT_TRUE(QFileInfo::exists(made.path));
        names << fileName;
    }
    // The shortened twin titles still get distinct names.
    EXPECT_NE(names[0], names[1]);
    // Shortening cuts from the end, keeping the prefix and whole accented letters.
    EXPECT_TRUE(names[2].startsWith(QStringLiteral("Scheda cliente - ") + QChar(0x00E8)));
}

// A link planted at the name the next export takes, leading nowhere or to another file: the
// export takes the next free name and never writes through the link.
TEST(DesktopOffice, AnExportIsNeverWrittenThroughALinkPlantedAtItsName) {
    testing::TempFolder dir;
    testing::FakeClock clock;
    testing::FakeShell shell;
    DesktopOffice office(QString::fromStdString(dir.folder()), clock, shell);
    std::filesystem::create_directory(dir.file("Esportazioni"));
    const std::string planted = dir.file("Esportazioni/Film in noleggio 2009-02-28 17.42.10.xlsx");
    // The link is dangling: following it would create vittima.xlsx, which the test then checks
    // does not exist.
    std::filesystem::create_symlink(dir.file("vittima.xlsx"), planted);
    const ExportedFile made =
        office.spreadsheet(QStringLiteral("Film in noleggio"), Spreadsheet{"Film", {{"a"}}, 2, 2, 1});
    EXPECT_EQ(made.path.toStdString(),
              dir.file("Esportazioni/Film in noleggio 2009-02-28 17.42.10 (2).xlsx"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("vittima.xlsx")));
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
    // The export is a regular file under the next free name, and the planted link is left in
    // place.
    EXPECT_TRUE(std::filesystem::is_regular_file(made.path.toStdString()));
    // Nothing of the writing is left in the export folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.file("Esportazioni")))
        ++entries;
    // The folder holds only two entries, the link and the export, so no temporary writing file
    // remains.
    EXPECT_EQ(entries, 2);
}

// A file that cannot be made is told with its cause in the clerk's words.
TEST(DesktopOffice, AFileThatCannotBeMadeSaysWhy) {
    testing::TempFolder dir;
    testing::FakeClock clock;
    testing::FakeShell shell;
    DesktopOffice office(QString::fromStdString(dir.folder()), clock, shell);
    // A plain file takes the export folder's name, so the folder cannot be created.
    std::ofstream(dir.file("Esportazioni")) << "not a folder";
    try {
        office.spreadsheet(QStringLiteral("Clienti"), Spreadsheet{"Clienti", {{"a"}}, 2, 2, 1});
        // Reached only if no exception was thrown.
        ADD_FAILURE() << "written into a file";
    } catch (const ExportFolderError& e) {
        EXPECT_EQ(e.cause(), QString::fromUtf8("al posto della cartella c'è un file con lo stesso nome"));
    }
}

// A full disk under the export folder: the folder is named, and no partial file stays.
TEST(DesktopOffice, AFullDiskIsTheExportFoldersFailureAndLeavesNoFile) {
    testing::TempFolder dir;
    testing::SmallDisk disk(dir.file("disco"), 1);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (not root)";
    std::filesystem::create_directory(disk.folder() + "Esportazioni");
    // This fills all the space the small disk reports, so the export's first writes fail.
    std::ofstream(disk.folder() + "riempimento", std::ios::binary)
        << std::string(static_cast<std::size_t>(std::filesystem::space(disk.folder()).available), 'x');
    testing::FakeClock clock;
    testing::FakeShell shell;
    DesktopOffice office(QString::fromStdString(disk.folder()), clock, shell);
    const TableDocument table{"T", TextGrid(3, std::vector<std::string>(4, "cella"))};
    try {
        office.tableDocument(QStringLiteral("Clienti"), table);
        ADD_FAILURE() << "written on a full disk";
    } catch (const ExportFolderError& e) {
        // The error names the export folder, not the file that was being written.
        EXPECT_EQ(e.folder(), QString::fromStdString(disk.folder() + "Esportazioni"));
        EXPECT_EQ(e.cause(), QString::fromUtf8("spazio esaurito sul disco"));
    }
    // The partial file has been removed, and nothing was handed to the shell.
    EXPECT_TRUE(std::filesystem::is_empty(disk.folder() + "Esportazioni"));
    EXPECT_TRUE(shell.opened.isEmpty());
}

TEST(OfficeWritersModule, LoadsFromTheFirstPlaceThatHoldsItAndSaysWhatWentWrongElsewhere) {
    testing::TempFolder dir;
    const std::string missing = dir.folder() + kOfficeWritersModule;
    // The library loads as a shared object but fails the module's own check, which gives a second,
    // different reason.
    const std::string otherLibrary = "/lib/x86_64-linux-gnu/libz.so.1"; // loads, but is not ours
    try {
        OfficeWritersModule none({missing, otherLibrary});
        ADD_FAILURE() << "loaded from nowhere";
    } catch (const OfficeError& error) {
        const std::string what = error.what();
        // The message names every candidate path followed by its own reason, so both failures are
        // reported and not just the last.
        EXPECT_NE(what.find(missing + ": "), std::string::npos) << what;
        EXPECT_NE(what.find(otherLibrary + ": not the module of this build"), std::string::npos) << what;
    }
    // The program's own places: the build tree's lib/filmeria-pro/ is among them.
    OfficeWritersModule found(officeWritersCandidates());
    const std::string written = dir.folder() + "t.docx";
    // Here the writers report failure as returned text instead of an exception. An empty string
    // means the file was written, and a second call on the same path returns a message containing
    // "exists already".
    EXPECT_EQ(found.writers().tableDocument(written, {"T", {{"x"}}}), "");
    EXPECT_NE(found.writers().tableDocument(written, {"T", {{"x"}}}).find("exists already"),
              std::string::npos);
}

} // namespace
} // namespace filmeria
