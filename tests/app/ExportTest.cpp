// SPDX-License-Identifier: MIT
// The Export command: the whole picture and the window's part written as the view draws them,
// vector pictures on paper and in pixels, one export at a time, and Cancel that leaves no file
// behind. The dialog's own choices are tested with the dialogs (tests/dialogs/ExportDlgTest).
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "app/ExportRun.h"
#include "app/NimbrelApp.h"
#include "dialogs/ExportDlg.h"
#include "explore/RecipeFile.h"
#include "hosting/ViewWindow.h"
#include "platform/gdi/PngFile.h"
#include "resources/Resource.h"
#include "settings/ProgramSettings.h"
#include "support/CurvePictures.h"
#include "support/GuiTestSupport.h"
#include "support/ProgramOutput.h"

class CExportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wholePictureIsTheViewsPicture();
    void windowPartIsWhatTheWindowShows();
    void cancelLeavesNoFileAndOneExportRunsAtATime();
    void unwritableFolderIsRefusedBeforeDrawing();
    void vectorPicturesOnPaperAndInPixels();
    void aPosterKeepsTheWindowsLineWeight();
    void proposedNameReplacesNothing();
    void existingFileIsReplacedOnlyWhenTheUserSaysSo();
    void failureSaysWhatToDoAndBringsTheDialogBackAsLeft();
    void exportDrawsThePictureAsChosen();

private:
    CMainFrame* Start();
    CMainFrame* Frame() const { return m_pApp->GetMainFrame(); }
    // Answers the dialog: the size (the ratio kept unless bFree), the window's part or the
    // whole picture, the file in the test's folder.
    void Answer(int nWidth, int nHeight, bool bWindowPart, const QString& strName);
    QString Export(int nWidth, int nHeight, bool bWindowPart, const QString& strName);
    QImage ReadBack(const QString& strPath) const;

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<CNimbrelApp> m_pApp;
    std::unique_ptr<QTemporaryDir> m_pDir;
    CExportDialogRunner m_previous;
    bool m_bInstalled = false;
};

void CExportTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    m_pDir = std::make_unique<QTemporaryDir>();
}

void CExportTest::cleanup() {
    if (m_bInstalled) {
        SetExportDialogRunner(std::move(m_previous));
        m_bInstalled = false;
    }
    m_pApp.reset();
    m_pDir.reset();
    m_pEnvironment.reset();
}

CMainFrame* CExportTest::Start() {
    m_pApp = std::make_unique<CNimbrelApp>();
    if (!m_pApp->InitInstance() || !QTest::qWaitForWindowExposed(Frame())) {
        return nullptr;
    }
    return Frame();
}

void CExportTest::Answer(int nWidth, int nHeight, bool bWindowPart, const QString& strName) {
    const QString strPath = m_pDir->filePath(strName);
    CExportDialogRunner previous = SetExportDialogRunner([=](CExportDlg& dlg) {
        dlg.m_pKeepRatio->setChecked(false);
        dlg.m_pWidth->setValue(nWidth);
        dlg.m_pHeight->setValue(nHeight);
        (bWindowPart ? dlg.m_pWindowPart : dlg.m_pWhole)->setChecked(true);
        dlg.m_pFile->setText(strPath);
        return true;
    });
    if (!m_bInstalled) {
        m_previous = std::move(previous);
        m_bInstalled = true;
    }
}

QString CExportTest::Export(int nWidth, int nHeight, bool bWindowPart, const QString& strName) {
    Answer(nWidth, nHeight, bWindowPart, strName);
    Frame()->RouteCommand(ID_FILE_EXPORT);
    return m_pDir->filePath(strName);
}

QImage CExportTest::ReadBack(const QString& strPath) const {
    const CPngReadResult read = ReadPngFile(strPath.toStdString());
    if (!read.image) {
        return {};
    }
    QImage image(read.image->nWidth, read.image->nHeight, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, 0xFF000000u | read.image->At(x, y));
        }
    }
    return image;
}

void CExportTest::wholePictureIsTheViewsPicture() {
    QVERIFY(Start() != nullptr);
    for (const auto& [nPosition, pszCurve] : {std::pair(0, "koch"), std::pair(3, "cesaro")}) {
        QVERIFY(Frame()->SwitchToFractal(nPosition));
        const QString strPath = Export(531, 377, false, QStringLiteral("%1.png").arg(pszCurve));
        QTRY_VERIFY_WITH_TIMEOUT(!CExportRun::Of(*Frame()).IsRunning(), 60000);
        const QString strDifference =
            FirstDifference(ReadBack(strPath), CurvePicture(pszCurve, QSize(531, 377)));
        QVERIFY2(strDifference.isEmpty(), qPrintable(strDifference));
        const std::string line =
            Frame()->GetOutputWnd().GetLine(Frame()->GetOutputWnd().GetLineCount() - 1);
        QVERIFY2(line.ends_with(": Picture exported to " + strPath.toStdString()), line.c_str());
    }
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
}

void CExportTest::windowPartIsWhatTheWindowShows() {
    QVERIFY(Start() != nullptr);
    QVERIFY(Frame()->SwitchToFractal(4));
    CViewWindow* pWindow = Frame()->GetActiveViewWindow();
    pWindow->ZoomBy(
        4, QPointF(pWindow->viewport()->width() / 3.0, pWindow->viewport()->height() / 2.0));
    QCOMPARE(pWindow->GetZoom(), 4);
    const QSize shown = pWindow->ShownSize();
    const QString strPath = Export(shown.width(), shown.height(), true, QStringLiteral("part.png"));
    QTRY_VERIFY_WITH_TIMEOUT(!CExportRun::Of(*Frame()).IsRunning(), 60000);
    QImage expected = pWindow->ShownImage().convertToFormat(QImage::Format_RGB32);
    expected.setDevicePixelRatio(1);
    const QString strDifference = FirstDifference(ReadBack(strPath), expected);
    QVERIFY2(strDifference.isEmpty(), qPrintable(strDifference));
}

void CExportTest::cancelLeavesNoFileAndOneExportRunsAtATime() {
    QVERIFY(Start() != nullptr);
    QVERIFY(Frame()->SwitchToFractal(0));
    const QString strPath = m_pDir->filePath(QStringLiteral("big.png"));
    QFile previous(strPath);
    QVERIFY(previous.open(QIODevice::WriteOnly) && previous.write("previous") == 8);
    previous.close();
    const int nLines = Frame()->GetOutputWnd().GetLineCount();

    // The user says to replace it.
    m_pEnvironment->messages.m_fnAnswer = [] { return int(IDYES); };
    Export(30000, 30000, false, QStringLiteral("big.png"));
    CExportRun& run = CExportRun::Of(*Frame());
    QVERIFY(run.IsRunning());
    QVERIFY(run.GetProgressDialog() != nullptr);
    // A second export waits for the first.
    Frame()->RouteCommand(ID_FILE_EXPORT);
    QCOMPARE(m_pEnvironment->messages.m_texts.size(), std::size_t(2));
    QVERIFY(m_pEnvironment->messages.m_texts.back().starts_with("An export is running"));

    // The window keeps answering: the events of a few ticks go round.
    QTest::qWait(300);
    auto* pCancel = run.GetProgressDialog()->findChild<QPushButton*>();
    QVERIFY(pCancel != nullptr);
    pCancel->click();
    QVERIFY(run.GetProgressDialog() == nullptr);
    QFile kept(strPath);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("previous"));
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("big.png")});
    QTRY_VERIFY_WITH_TIMEOUT(!run.IsRunning(), 60000);
    QCOMPARE(Frame()->GetOutputWnd().GetLineCount(), nLines);
    QCOMPARE(m_pEnvironment->messages.m_texts.size(), std::size_t(2));
}

void CExportTest::unwritableFolderIsRefusedBeforeDrawing() {
    QVERIFY(Start() != nullptr);
    Export(100000, 100000, false, QStringLiteral("missing/x.png"));
    QVERIFY(!CExportRun::Of(*Frame()).IsRunning());
    QCOMPARE(m_pEnvironment->messages.m_texts.size(), std::size_t(1));
    const std::string& message = m_pEnvironment->messages.m_texts.front();
    QVERIFY2(message.starts_with("The picture could not be exported.\n"), message.c_str());
    QVERIFY2(message.find("missing") != std::string::npos, message.c_str());
}

// The Export command writes an SVG on a sheet (strokes only, for a plotter) and a PDF of
// pixels, both drawn as vectors, and logs them as it does a PNG.
void CExportTest::vectorPicturesOnPaperAndInPixels() {
    QVERIFY(Start() != nullptr);
    QVERIFY(Frame()->SwitchToFractal(0));
    const QString strSvg = m_pDir->filePath(QStringLiteral("koch.svg"));
    const QString strPdf = m_pDir->filePath(QStringLiteral("koch.pdf"));
    CExportDialogRunner previous = SetExportDialogRunner([=](CExportDlg& dlg) {
        dlg.m_pFormat->setCurrentIndex(int(EExportFormat::Svg));
        dlg.m_pByPaper->setChecked(true);
        dlg.m_pPaper->setCurrentIndex(int(EPaper::A4));
        dlg.m_pBackground->setChecked(false);
        dlg.m_pFile->setText(strSvg);
        return true;
    });
    m_previous = std::move(previous);
    m_bInstalled = true;
    Frame()->RouteCommand(ID_FILE_EXPORT);
    QTRY_VERIFY_WITH_TIMEOUT(!CExportRun::Of(*Frame()).IsRunning(), 60000);
    SetExportDialogRunner([=](CExportDlg& dlg) {
        dlg.m_pFormat->setCurrentIndex(int(EExportFormat::Pdf));
        dlg.m_pKeepRatio->setChecked(false);
        dlg.m_pWidth->setValue(400);
        dlg.m_pHeight->setValue(300);
        dlg.m_pFile->setText(strPdf);
        return true;
    });
    Frame()->RouteCommand(ID_FILE_EXPORT);
    QTRY_VERIFY_WITH_TIMEOUT(!CExportRun::Of(*Frame()).IsRunning(), 60000);
    QVERIFY(m_pEnvironment->messages.m_texts.empty());

    QFile svg(strSvg);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray svgText = svg.readAll();
    QVERIFY(svgText.contains(R"(width="210mm" height="297mm" viewBox="-0.5 -0.5 10500 14850")"));
    QVERIFY(svgText.contains("<path d=\"M"));
    QVERIFY(!svgText.contains("<rect") && !svgText.contains("Gradient"));
    // For a plotter's pen on white paper: black, not the snowflake's yellow.
    QVERIFY(svgText.contains("stroke=\"#000000\""));
    QVERIFY(!svgText.contains("#ffff00"));
    // It carries the recipe of the picture on its grid.
    const CRecipeResult read = ReadRecipeFile(strSvg.toStdString());
    QVERIFY2(read.recipe.has_value(), read.strError.c_str());
    QCOMPARE(read.recipe->picture.nCurve, 0);
    QVERIFY(read.recipe->picture.nWidth > 0 && read.recipe->picture.nWidth <= 10500 - 2 * 500);
    QFile pdf(strPdf);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().startsWith("%PDF-"));
    // Its title is the curve's name, as a printed page's (poppler-utils' pdfinfo reads it).
    const std::optional<std::string> info = ProgramOutput({"pdfinfo", strPdf.toStdString()});
    QVERIFY2(info && QString::fromStdString(*info).contains(
                         QRegularExpression(QStringLiteral("(^|\n)Title: +koch\n"))),
             "pdfinfo (scripts/install-deps.sh installs poppler-utils)");
    const std::string line =
        Frame()->GetOutputWnd().GetLine(Frame()->GetOutputWnd().GetLineCount() - 1);
    QVERIFY2(line.ends_with(": Picture exported to " + strPdf.toStdString()), line.c_str());
}

// A PNG three times the window's size draws its lines three pixels wide, as its recipe says,
// so that it looks as the window does; "as in the window" draws them one pixel wide.
void CExportTest::aPosterKeepsTheWindowsLineWeight() {
    QVERIFY(Start() != nullptr);
    QVERIFY(Frame()->SwitchToFractal(2));
    const QSize window = Frame()->GetActiveViewWindow()->ShownSize();
    const QSize poster = window * 3;
    const QString strPath = m_pDir->filePath(QStringLiteral("poster.png"));
    int nLineWidth = 0;
    m_previous = SetExportDialogRunner([&](CExportDlg& dlg) {
        dlg.m_pWidth->setValue(poster.width());
        nLineWidth = dlg.m_pLineWidth->value();
        dlg.m_pFile->setText(strPath);
        return true;
    });
    m_bInstalled = true;
    Frame()->RouteCommand(ID_FILE_EXPORT);
    QTRY_VERIFY_WITH_TIMEOUT(!CExportRun::Of(*Frame()).IsRunning(), 60000);
    QCOMPARE(nLineWidth, 3);
    const CRecipeResult read = ReadRecipeFile(strPath.toStdString());
    QVERIFY2(read.recipe.has_value(), read.strError.c_str());
    QCOMPARE(read.recipe->picture.nPenScale, 3);
    const QString strDifference =
        FirstDifference(ReadBack(strPath), CurvePicture("hilbert pen=3", poster));
    QVERIFY2(strDifference.isEmpty(), qPrintable(strDifference));
}

// The name proposed is one no file has: the curve's, then with -2, -3 and so on.
void CExportTest::proposedNameReplacesNothing() {
    QVERIFY(Start() != nullptr);
    QVERIFY(Frame()->SwitchToFractal(2));
    WriteLastSaveFolder(m_pDir->path().toStdString());
    QStringList proposals;
    m_previous = SetExportDialogRunner([&proposals](CExportDlg& dlg) {
        proposals << dlg.m_pFile->text();
        return false;
    });
    m_bInstalled = true;
    Frame()->RouteCommand(ID_FILE_EXPORT);
    for (const char* pszName : {"hilbert.png", "hilbert-2.png"}) {
        QFile file(m_pDir->filePath(QString::fromLatin1(pszName)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        Frame()->RouteCommand(ID_FILE_EXPORT);
    }
    QCOMPARE(proposals, (QStringList{m_pDir->filePath(QStringLiteral("hilbert.png")),
                                     m_pDir->filePath(QStringLiteral("hilbert-2.png")),
                                     m_pDir->filePath(QStringLiteral("hilbert-3.png"))}));
}

// A file of the chosen name is replaced only after the question the file dialog asks, with No
// the default; No brings the dialog back and leaves the file as it was.
void CExportTest::existingFileIsReplacedOnlyWhenTheUserSaysSo() {
    QVERIFY(Start() != nullptr);
    QVERIFY(Frame()->SwitchToFractal(0));
    const QString strPath = m_pDir->filePath(QStringLiteral("poster.png"));
    QFile previous(strPath);
    QVERIFY(previous.open(QIODevice::WriteOnly) && previous.write("poster") == 6);
    previous.close();
    int nAsked = 0;
    m_previous = SetExportDialogRunner([&](CExportDlg& dlg) {
        dlg.m_pKeepRatio->setChecked(false);
        dlg.m_pWidth->setValue(40);
        dlg.m_pHeight->setValue(30);
        dlg.m_pFile->setText(strPath);
        return ++nAsked <= 2;
    });
    m_bInstalled = true;
    Frame()->RouteCommand(ID_FILE_EXPORT);
    QCOMPARE(nAsked, 3);
    const std::vector<std::string>& texts = m_pEnvironment->messages.m_texts;
    QCOMPARE(texts, (std::vector<std::string>(
                        2, "poster.png already exists.\nDo you want to replace it?")));
    QCOMPARE(m_pEnvironment->messages.m_captions[0], std::string("Export Picture"));
    QCOMPARE(m_pEnvironment->messages.m_types[0], UINT(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
    QVERIFY(!CExportRun::Of(*Frame()).IsRunning());
    QFile kept(strPath);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("poster"));
    kept.close();

    // Yes replaces it.
    nAsked = 0;
    m_pEnvironment->messages.m_fnAnswer = [] { return int(IDYES); };
    Frame()->RouteCommand(ID_FILE_EXPORT);
    QTRY_VERIFY_WITH_TIMEOUT(!CExportRun::Of(*Frame()).IsRunning(), 60000);
    QCOMPARE(nAsked, 1);
    QCOMPARE(ReadBack(strPath).size(), QSize(40, 30));
}

// A failure before drawing (a missing folder) and one while writing (the folder removed under
// the export) each say what to do about it; Retry brings the dialog back with every field as
// the user left it.
void CExportTest::failureSaysWhatToDoAndBringsTheDialogBackAsLeft() {
    QVERIFY(Start() != nullptr);
    QVERIFY(Frame()->SwitchToFractal(3));
    QDir dir(m_pDir->path());
    QVERIFY(dir.mkdir(QStringLiteral("vanishing")));
    const QString strMissing = dir.filePath(QStringLiteral("missing/cesaro.png"));
    const QString strVanishing = dir.filePath(QStringLiteral("vanishing/cesaro.png"));
    QStringList seen;
    int nAsked = 0;
    m_previous = SetExportDialogRunner([&](CExportDlg& dlg) {
        seen << QStringLiteral("%1 x %2 %3 %4 %5 %6")
                    .arg(dlg.m_pWidth->value())
                    .arg(dlg.m_pHeight->value())
                    .arg(dlg.m_pKeepRatio->isChecked())
                    .arg(dlg.m_pWindowPart->isChecked())
                    .arg(dlg.m_pFormat->currentIndex())
                    .arg(dlg.m_pFile->text());
        switch (++nAsked) {
        case 1:
            dlg.m_pKeepRatio->setChecked(false);
            dlg.m_pWidth->setValue(4000);
            dlg.m_pHeight->setValue(3000);
            dlg.m_pWindowPart->setChecked(true);
            dlg.m_pFile->setText(strMissing);
            return true;
        case 2:
            dlg.m_pFile->setText(strVanishing);
            return true;
        default:
            return false;
        }
    });
    m_bInstalled = true;
    m_pEnvironment->messages.m_fnAnswer = [] { return int(IDRETRY); };
    Frame()->RouteCommand(ID_FILE_EXPORT);
    // The second answer started the export; its folder goes while it draws.
    QCOMPARE(nAsked, 2);
    QVERIFY(CExportRun::Of(*Frame()).IsRunning());
    QVERIFY(QDir(dir.filePath(QStringLiteral("vanishing"))).removeRecursively());
    QTRY_COMPARE_WITH_TIMEOUT(nAsked, 3, 60000);

    QCOMPARE(seen[1], QStringLiteral("4000 x 3000 0 1 0 ") + strMissing);
    QCOMPARE(seen[2], QStringLiteral("4000 x 3000 0 1 0 ") + strVanishing);
    const std::vector<std::string>& texts = m_pEnvironment->messages.m_texts;
    QCOMPARE(texts.size(), std::size_t(2));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QVERIFY2(texts[i].starts_with("The picture could not be exported.\n"), texts[i].c_str());
        QVERIFY2(texts[i].find("\nThe folder does not exist. Choose another folder.\n\nRetry "
                               "opens the Export dialog again.") != std::string::npos,
                 texts[i].c_str());
        QCOMPARE(m_pEnvironment->messages.m_types[i], UINT(MB_RETRYCANCEL | MB_ICONERROR));
    }
    QVERIFY(texts[0].find(strMissing.toStdString()) != std::string::npos);
    QVERIFY(texts[1].find(strVanishing.toStdString()) != std::string::npos);
    QVERIFY(!CExportRun::Of(*Frame()).IsRunning());
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// An export draws the picture as it was when Export was chosen, whatever the window does while
// the export runs: the file is the one an unchanged window gives. (The vector exports read the
// record from the window's live view on their own thread, a wrong picture and a data race.)
void CExportTest::exportDrawsThePictureAsChosen() {
    QVERIFY(Start() != nullptr);
    QVERIFY(Frame()->SwitchToFractal(2));
    CNimbrelBaseView* pView = Frame()->GetView(2);
    QByteArray files[2];
    for (const bool bChanged : {false, true}) {
        const QString strSvg = m_pDir->filePath(bChanged ? QStringLiteral("changed.svg")
                                                         : QStringLiteral("steady.svg"));
        CExportDialogRunner previous = SetExportDialogRunner([=](CExportDlg& dlg) {
            dlg.m_pFormat->setCurrentIndex(int(EExportFormat::Svg));
            dlg.m_pKeepRatio->setChecked(false);
            dlg.m_pWidth->setValue(400);
            dlg.m_pHeight->setValue(300);
            dlg.m_pFile->setText(strSvg);
            return true;
        });
        if (!m_bInstalled) {
            m_previous = std::move(previous);
            m_bInstalled = true;
        }
        const int nLevel = pView->m_nLevel;
        Frame()->RouteCommand(ID_FILE_EXPORT);
        if (bChanged) {
            // Another level, and back, while the export runs.
            for (int i = 0; i < 200 && CExportRun::Of(*Frame()).IsRunning(); ++i) {
                pView->m_nLevel = nLevel + 1 + i % 3;
                pView->Invalidate();
                QCoreApplication::processEvents();
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(!CExportRun::Of(*Frame()).IsRunning(), 60000);
        pView->m_nLevel = nLevel;
        QFile svg(strSvg);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        files[bChanged ? 1 : 0] = svg.readAll();
    }
    QVERIFY(!files[0].isEmpty());
    QCOMPARE(files[1], files[0]);
}

QTEST_MAIN(CExportTest)
#include "ExportTest.moc"
