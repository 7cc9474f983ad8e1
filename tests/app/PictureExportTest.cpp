// SPDX-License-Identifier: MIT
// Save: the proposed name and folder, a PNG of exactly the window's pixels, an SVG of the same
// drawing calls, and failures that show a message and leave no file behind.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QtTest>

#include "app/NimbrelApp.h"
#include "app/PictureExport.h"
#include "hosting/ViewWindow.h"
#include "platform/gdi/PngFile.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/gdi/SvgWriter.h"
#include "resources/Resource.h"
#include "settings/ProgramSettings.h"
#include "support/GuiTestSupport.h"

// Qt Test fixture for the Save command. Each test starts a fresh application through Start and
// scripts the save dialog through Answer. It then routes ID_FILE_SAVE to the main frame and checks
// three things: the files in a temporary folder, the output window's lines, and the message boxes
// captured by the GUI test environment.
class CPictureExportTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test. It installs a chooser that answers with an empty name, which counts
    // as a cancel, so a test that saves without calling Answer writes nothing.
    void init();
    // Restores the chooser that was in place before the test and the default recording limit. It
    // then destroys the application, folder and environment in the reverse order of their
    // creation.
    void cleanup();

    void proposesTheCurveNameInTheLastFolder_data();
    void proposesTheCurveNameInTheLastFolder();
    void pngHoldsExactlyTheWindowsPixels();
    void svgIsTheWriterOutputForTheSameCalls();
    void formatFollowsTheNameOrTheChosenFilter_data();
    void formatFollowsTheNameOrTheChosenFilter();
    void cancelWritesNothing();
    void failureShowsTheMessageAndLeavesNoFile_data();
    void failureShowsTheMessageAndLeavesNoFile();
    void aDrawingTooLargeForMemoryIsRefusedBeforeAnythingIsWritten();
    void failureSaysWhatToDoAndOffersTheDialogAgain();

private:
    // Returns null when InitInstance fails or the frame is never exposed, so each test's QVERIFY
    // on it stops the test before any command is routed.
    CMainFrame* Start();
    CMainFrame* Frame() const { return m_pApp->GetMainFrame(); }
    // Answers the save dialog with this name (relative names in the test's folder).
    void Answer(const QString& strName, const QString& strFilter = QString());
    // Returns the name joined to the test's folder, as typed. For a bare name this is not the file
    // written: "d" with the PNG filter returns .../d while the file is d.png. An absolute name
    // comes back unchanged, because QDir::filePath keeps absolute paths.
    QString Save(const QString& strName, const QString& strFilter = QString());
    // Counts the output lines that contain "Picture saved to " anywhere. A test can then check
    // that a failed save logged nothing, whatever lines the application wrote at start.
    int SavedLines() const;

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<CNimbrelApp> m_pApp;
    std::unique_ptr<QTemporaryDir> m_pDir;
    // The proposed path passed to the most recent chooser call, compared by the name-proposal
    // test.
    QString m_strProposed;
    // The chooser that was in place before this test's first Answer, put back by cleanup.
    CSaveFileChooser m_previous;
};

void CPictureExportTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    m_pDir = std::make_unique<QTemporaryDir>();
    m_strProposed.clear();
    Answer(QString());
}

void CPictureExportTest::cleanup() {
    SetSaveFileChooser(std::move(m_previous));
    SetPictureRecordingLimit(kPictureRecordingBytes);
    m_pApp.reset();
    m_pDir.reset();
    m_pEnvironment.reset();
}

CMainFrame* CPictureExportTest::Start() {
    m_pApp = std::make_unique<CNimbrelApp>();
    if (!m_pApp->InitInstance()) {
        return nullptr;
    }
    if (!QTest::qWaitForWindowExposed(Frame())) {
        return nullptr;
    }
    return Frame();
}

void CPictureExportTest::Answer(const QString& strName, const QString& strFilter) {
    // Relative names go into the temporary folder. Absolute names such as /sys/koch.png and the
    // empty name pass through unchanged, and the empty name makes the chooser cancel.
    const QString strPath = strName.isEmpty() || strName.startsWith(QLatin1Char('/'))
                                ? strName
                                : m_pDir->filePath(strName);
    // SetSaveFileChooser hands back the chooser it replaces. Only the first replacement in a test
    // is kept, in the check further down.
    CSaveFileChooser previous = SetSaveFileChooser(
        [this, strPath, strFilter](QWidget*, const QString& strProposed, const QString& strFilters,
                                   QString* pSelectedFilter) {
            m_strProposed = strProposed;
            // Both formats are offered, PNG first.
            if (!strFilters.startsWith(QStringLiteral("PNG")) ||
                !strFilters.contains(QStringLiteral("*.svg"))) {
                // An empty answer is a cancel, so a filter list without PNG first or without *.svg
                // shows up as no file at all rather than a file in the wrong format.
                return QString();
            }
            // Only a given filter is written back as the user's choice. Otherwise the selected
            // filter stays as the code under test set it.
            if (!strFilter.isEmpty()) {
                *pSelectedFilter = strFilter;
            }
            return strPath;
        });
    // Without this check, a second Answer in the same test would store this fixture's own chooser,
    // and cleanup would restore that instead of the original.
    if (!m_previous) {
        m_previous = std::move(previous);
    }
}

QString CPictureExportTest::Save(const QString& strName, const QString& strFilter) {
    Answer(strName, strFilter);
    Frame()->RouteCommand(ID_FILE_SAVE);
    return m_pDir->filePath(strName);
}

int CPictureExportTest::SavedLines() const {
    int nLines = 0;
    for (int i = 0; i < Frame()->GetOutputWnd().GetLineCount(); ++i) {
        // One match per line at most, whatever else the line holds, such as its time stamp.
        nLines += Frame()->GetOutputWnd().GetLine(i).find("Picture saved to ") != std::string::npos
                      ? 1
                      : 0;
    }
    return nLines;
}

// Each row gives a position in the fractal list and the file name that saving it should propose.
void CPictureExportTest::proposesTheCurveNameInTheLastFolder_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::newRow("Von Koch") << 0 << "koch.png";
    QTest::newRow("Hilbert") << 2 << "hilbert.png";
    QTest::newRow("Heighway") << 9 << "heighway.png";
}

void CPictureExportTest::proposesTheCurveNameInTheLastFolder() {
    QFETCH(int, position);
    QFETCH(QString, name);
    QVERIFY(Start() != nullptr);
    QVERIFY(Frame()->SwitchToFractal(position));
    // Nothing stored yet: the home folder.
    Frame()->RouteCommand(ID_FILE_SAVE);
    // Nothing has been saved yet in this test, so the proposal is the curve's name in the home
    // folder.
    QCOMPARE(m_strProposed, QDir(QDir::homePath()).filePath(name));

    QVERIFY(QDir(m_pDir->path()).mkpath(QStringLiteral("pictures")));
    const QString strSaved = Save(QStringLiteral("pictures/first.png"));
    QVERIFY(QFile::exists(strSaved));
    // A successful save stores the folder it wrote into, and the next proposal uses that folder
    // with the curve's name rather than the last file's name.
    QCOMPARE(ReadLastSaveFolder().value_or(""),
             m_pDir->filePath(QStringLiteral("pictures")).toStdString());
    Frame()->RouteCommand(ID_FILE_SAVE);
    QCOMPARE(m_strProposed, QDir(m_pDir->filePath(QStringLiteral("pictures"))).filePath(name));

    // A stored folder that has gone away gives home again.
    WriteLastSaveFolder(m_pDir->filePath(QStringLiteral("gone")).toStdString());
    // The stored folder names a path that does not exist, so the proposal falls back to home.
    Frame()->RouteCommand(ID_FILE_SAVE);
    QCOMPARE(m_strProposed, QDir(QDir::homePath()).filePath(name));
}

void CPictureExportTest::pngHoldsExactlyTheWindowsPixels() {
    QVERIFY(Start() != nullptr);
    // Three curves in one application, so each save is checked against the window as it shows that
    // curve.
    for (int nPosition : {0, 5, 9}) {
        QVERIFY(Frame()->SwitchToFractal(nPosition));
        CViewWindow* pWindow = Frame()->GetActiveViewWindow();
        QVERIFY(pWindow != nullptr);
        const QString strPath = Save(QStringLiteral("view%1.png").arg(nPosition));
        const CPngReadResult read = ReadPngFile(strPath.toStdString());
        QVERIFY2(read.image.has_value(), read.strError.c_str());
        // What the window puts on the screen.
        const QImage shown =
            pWindow->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Width and height must match before the pixel loop, or At and pixel could read outside
        // either image.
        QCOMPARE(read.image->nWidth, shown.width());
        QCOMPARE(read.image->nHeight, shown.height());
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // The grab is converted to RGB32, whose pixels carry 0xFF in the top byte. Masking
                // leaves the 24 bits of colour that the PNG's pixel is compared against.
                if (read.image->At(x, y) != (shown.pixel(x, y) & 0x00FFFFFFu)) {
                    QFAIL(qPrintable(QStringLiteral("view %1: pixel %2,%3 differs")
                                         .arg(nPosition)
                                         .arg(x)
                                         .arg(y)));
                }
            }
        }
        // The log line, after its time stamp.
        const std::string line =
            Frame()->GetOutputWnd().GetLine(Frame()->GetOutputWnd().GetLineCount() - 1);
        // The newest output line must end with the exact path written, so a line logged before the
        // save cannot pass.
        QVERIFY2(line.ends_with(": Picture saved to " + strPath.toStdString()), line.c_str());
    }
    // None of the three saves raised a message box.
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
}

void CPictureExportTest::svgIsTheWriterOutputForTheSameCalls() {
    QVERIFY(Start() != nullptr);
    for (int nPosition : {0, 3, 6}) {
        QVERIFY(Frame()->SwitchToFractal(nPosition));
        CViewWindow* pWindow = Frame()->GetActiveViewWindow();
        // One clock for the saved drawing and the one made here.
        Frame()->GetView(nPosition)->SetClock([] { return std::int64_t(7); });
        const QString strPath = Save(QStringLiteral("view%1.svg").arg(nPosition));
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();

        const QSize size = pWindow->viewport()->size();
        // The same viewport size and background colour as the window. PaintHostedView records the
        // calls that the saved SVG was built from.
        CRecordingDC dc(size.width(), size.height(), kWindowColour);
        PaintHostedView(*pWindow->GetView(), dc);
        // With the window's recipe as its metadata.
        const std::string expected = WriteSvg(dc.Recording(), pWindow->PictureNote());
        QVERIFY(pWindow->PictureNote().starts_with("Nimbrel recipe\n"));
        // A non-empty recording keeps the comparison from passing on two empty drawings.
        QVERIFY(!dc.Calls().empty());
        // Byte-for-byte equality, which the fixed clock makes possible for drawings that depend on
        // time.
        QCOMPARE(written.toStdString(), expected);
    }
}

void CPictureExportTest::formatFollowsTheNameOrTheChosenFilter_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("svg");
    // An extension in the name decides the format even against the filter, and is matched without
    // regard to case (b.SVG). A bare name takes its extension and format from the chosen filter.
    QTest::newRow("png name") << "a.png"
                              << ""
                              << "a.png" << false;
    QTest::newRow("svg name, png filter") << "b.SVG"
                                          << "PNG picture (*.png)"
                                          << "b.SVG" << true;
    QTest::newRow("png name, svg filter") << "c.png"
                                          << "SVG picture (*.svg)"
                                          << "c.png" << false;
    QTest::newRow("bare name, png filter") << "d"
                                           << "PNG picture (*.png)"
                                           << "d.png" << false;
    QTest::newRow("bare name, svg filter") << "e"
                                           << "SVG picture (*.svg)"
                                           << "e.svg" << true;
}

void CPictureExportTest::formatFollowsTheNameOrTheChosenFilter() {
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, file);
    QFETCH(bool, svg);
    QVERIFY(Start() != nullptr);
    Save(name, filter);
    QFile saved(m_pDir->filePath(file));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray head = saved.read(8);
    // The first bytes tell the format: an SVG document starts with "<svg", and a PNG with its
    // signature byte 0x89 followed by "PNG".
    QCOMPARE(head.startsWith("<svg"), svg);
    QCOMPARE(head.startsWith("\x89PNG"), !svg);
    // Exactly one file means no second copy under another extension and no temporary left beside
    // it.
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::Files).size(), 1);
}

void CPictureExportTest::cancelWritesNothing() {
    QVERIFY(Start() != nullptr);
    // The line count before the command, so that the cancelled save can be shown to log nothing.
    const int nLines = Frame()->GetOutputWnd().GetLineCount();
    Answer(QString());
    Frame()->RouteCommand(ID_FILE_SAVE);
    QCOMPARE(Frame()->GetOutputWnd().GetLineCount(), nLines);
    // A cancel stores no folder, so the next proposal stays in the home folder.
    QVERIFY(!ReadLastSaveFolder().has_value());
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
}

void CPictureExportTest::failureShowsTheMessageAndLeavesNoFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("needsPermissions");
    // Each row makes the save fail in its own way: a parent that is a plain file, a name taken by
    // a folder, a missing folder, a folder without write permission, and a name holding U+FFFD.
    QTest::newRow("under a regular file") << "file.txt/sub.png" << false;
    QTest::newRow("svg under a regular file") << "file.txt/sub.svg" << false;
    QTest::newRow("a folder's name") << "folder" << false;
    QTest::newRow("a folder's name, svg") << "folder.svg" << false;
    QTest::newRow("a missing folder") << "missing/sub.png" << false;
    QTest::newRow("read-only folder") << "locked/sub.png" << true;
    QTest::newRow("read-only folder, svg") << "locked/sub.svg" << true;
    // Bytes that were not UTF-8 come out of the dialog as U+FFFD and cannot be given back.
    QTest::newRow("a name Qt cannot carry") << "bad\xEF\xBF\xBD.png" << false;
}

void CPictureExportTest::failureShowsTheMessageAndLeavesNoFile() {
    QFETCH(QString, name);
    QFETCH(bool, needsPermissions);
    // The superuser writes into folders whatever their permissions, so these rows would not fail.
    if (needsPermissions && geteuid() == 0) {
        QSKIP("folder permissions do not stop the superuser");
    }
    QVERIFY(Start() != nullptr);
    QDir dir(m_pDir->path());
    QFile text(dir.filePath(QStringLiteral("file.txt")));
    // file.txt must exist with its four bytes so that file.txt/sub.png names a path under a plain
    // file.
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("text") == 4);
    text.close();
    QVERIFY(dir.mkdir(QStringLiteral("folder")) && dir.mkdir(QStringLiteral("folder.svg")));
    QVERIFY(dir.mkdir(QStringLiteral("locked")));
    // Read and execute only: locked can be listed, but no file can be created in it.
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Hidden entries are included so that a dot-named temporary left by a failed write is caught.
    const QStringList before =
        dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    Save(name);
    // Exactly one message box per failed save.
    QCOMPARE(m_pEnvironment->messages.m_texts.size(), std::size_t(1));
    const std::string& message = m_pEnvironment->messages.m_texts.front();
    QVERIFY2(message.starts_with("The picture could not be saved.\n"), message.c_str());
    // The message names the full path the user chose.
    QVERIFY2(message.find(dir.filePath(name).toStdString()) != std::string::npos, message.c_str());
    // Only the icon bits are compared, whatever buttons the box offers.
    QCOMPARE(m_pEnvironment->messages.m_types.front() & MB_ICONMASK, UINT(MB_ICONERROR));

    // Nothing new anywhere, no temporary left, nothing logged, the folder not remembered.
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    for (const QString& strSub :
         {QStringLiteral("folder"), QStringLiteral("folder.svg"), QStringLiteral("locked")}) {
        QVERIFY(QDir(dir.filePath(strSub))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .isEmpty());
    }
    QCOMPARE(SavedLines(), 0);
    QVERIFY(!ReadLastSaveFolder().has_value());
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void CPictureExportTest::aDrawingTooLargeForMemoryIsRefusedBeforeAnythingIsWritten() {
    QVERIFY(Start() != nullptr);
    // A limit the Von Koch snowflake's few hundred calls already pass.
    SetPictureRecordingLimit(4096);
    // The recording exceeds the 4096-byte limit, so the SVG save is refused.
    Save(QStringLiteral("koch.svg"));
    QCOMPARE(m_pEnvironment->messages.m_texts.size(), std::size_t(1));
    const std::string& message = m_pEnvironment->messages.m_texts.front();
    QVERIFY2(message.starts_with("The picture could not be saved.\n"), message.c_str());
    QVERIFY2(message.find(kPictureTooDetailed) != std::string::npos, message.c_str());
    // The message points to PNG, which the second save below shows still works under the same
    // limit.
    QVERIFY2(message.find("Save it as PNG") != std::string::npos, message.c_str());
    // Refused before writing: the folder holds no file at all, not even a temporary.
    QVERIFY(QDir(m_pDir->path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                .isEmpty());
    QCOMPARE(SavedLines(), 0);
    // The window's pixels need no recording: PNG is still saved.
    const QString strPng = Save(QStringLiteral("koch.png"));
    QVERIFY(QFile::exists(strPng));
    // Still one message, so the PNG save under the same limit raised none.
    QCOMPARE(m_pEnvironment->messages.m_texts.size(), std::size_t(1));
}

// Saving into a folder that takes no file (the kernel's /sys, for anyone): the message says
// why and what to do; Retry opens the dialog again on the name chosen, and the next folder
// takes the picture.
void CPictureExportTest::failureSaysWhatToDoAndOffersTheDialogAgain() {
    QVERIFY(Start() != nullptr);
    QStringList proposals;
    // The first answer is a folder that takes no file; the second is the test's folder.
    const QStringList answers = {QStringLiteral("/sys/koch.png"), m_pDir->filePath("koch.png")};
    SetSaveFileChooser([&](QWidget*, const QString& strProposed, const QString&, QString*) {
        proposals << strProposed;
        // The chooser answers in turn and cancels from the third call on, so if Retry kept failing
        // the test would still end.
        return proposals.size() <= answers.size() ? answers[proposals.size() - 1] : QString();
    });
    // Every message box answers Retry, which sends the save back to the dialog.
    m_pEnvironment->messages.m_fnAnswer = [] { return int(IDRETRY); };
    Frame()->RouteCommand(ID_FILE_SAVE);

    const std::vector<std::string>& texts = m_pEnvironment->messages.m_texts;
    // A single message means the retried save into the test's folder succeeded without a second
    // one.
    QCOMPARE(texts.size(), std::size_t(1));
    QVERIFY2(texts[0].starts_with("The picture could not be saved.\n"), texts[0].c_str());
    QVERIFY2(texts[0].find("/sys/koch.png") != std::string::npos, texts[0].c_str());
    QVERIFY2(texts[0].find("\nThe folder is read-only. Choose another folder.") !=
                 std::string::npos,
             texts[0].c_str());
    QCOMPARE(m_pEnvironment->messages.m_types[0] & MB_TYPEMASK, UINT(MB_RETRYCANCEL));
    QCOMPARE(proposals.size(), 2);
    // The retried dialog proposes the path chosen before, not the curve's default name.
    QCOMPARE(proposals[1], QStringLiteral("/sys/koch.png"));
    QVERIFY(QFile::exists(m_pDir->filePath("koch.png")));
    // Only the successful second attempt is logged.
    QCOMPARE(SavedLines(), 1);
}

// QTEST_MAIN creates the application object and runs every private slot, with init before and
// cleanup after each test.
QTEST_MAIN(CPictureExportTest)
#include "PictureExportTest.moc"
