// SPDX-License-Identifier: MIT
// The Animate command and its dialog: the ready animation of the window's picture, the preview
// drawing the frames an export writes and playing them, the keyframes added from the window,
// reordered and removed, and Export writing what the renderer's encoders write, one export at
// a time, a file replaced only when the user says so and Cancel leaving nothing behind.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include "animation/AnimationText.h"
#include "animation/Frames.h"
#include "animation/Templates.h"
#include "animation/Timeline.h"
#include "app/AnimateCommand.h"
#include "app/AnimationExport.h"
#include "app/ExportRun.h"
#include "app/NimbrelApp.h"
#include "app/PictureExport.h"
#include "dialogs/AnimateDlg.h"
#include "dialogs/AnimationPreview.h"
#include "encoders/ApngSink.h"
#include "encoders/PngSequenceSink.h"
#include "hosting/ViewWindow.h"
#include "picture/ViewExport.h"
#include "platform/fs/OutputTarget.h"
#include "platform/gdi/PngFile.h"
#include "resources/Resource.h"
#include "support/GuiTestSupport.h"

class CAnimateDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandOpensTheDialogWithTheShownPicturesAnimation();
    void previewFrameIsTheStillOfItsDescription_data();
    void previewFrameIsTheStillOfItsDescription();
    void playAdvancesFramesAndPauseStops();
    void keyframesAreAddedReorderedAndRemoved();
    void exportWritesTheEncodersFrames_data();
    void exportWritesTheEncodersFrames();
    void existingFileIsReplacedOnlyWhenTheUserSaysSo();
    void cancelLeavesNothingBehind_data();
    void cancelLeavesNothingBehind();

private:
    CMainFrame* Start();
    CMainFrame* Frame() const { return m_pApp->GetMainFrame(); }
    // The dialog the command opens on the curve of nPosition, its frames of that size.
    CAnimateDlg* Open(int nPosition, QSize size = QSize(96, 72));
    // Answers the save dialog with strName in the test's folder under the filter of output n.
    void Choose(const QString& strName, int nFilter);

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<CNimbrelApp> m_pApp;
    std::unique_ptr<QTemporaryDir> m_pDir;
    CSaveFileChooser m_previous;
    bool m_bChooser = false;
};

namespace {

// The still a frame's description draws, as Export writes it, read back.
QImage StillOf(const CPictureDescription& picture, const QString& strPath) {
    std::string strError;
    const std::unique_ptr<CStripExportJob> pJob =
        MakePngExport(picture, {}, ResolveOutputTarget(strPath.toStdString()), 2, &strError);
    if (!pJob) {
        return {};
    }
    pJob->Run();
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

QByteArray Bytes(const QString& strPath) {
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QStringList Entries(const QString& strFolder) {
    return QDir(strFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                     QDir::Name);
}

// The sequence of every frame of the animation, with its text, as the renderer writes it.
std::shared_ptr<CFrameSequence> EveryFrame(const CAnimation& animation) {
    auto pFrames = std::make_shared<CFrameSequence>();
    pFrames->animation = animation;
    for (std::int64_t n = 0; n < FrameCount(animation); ++n) {
        pFrames->frames.push_back(n);
    }
    pFrames->strText = FormatAnimation(animation);
    return pFrames;
}

} // namespace

void CAnimateDialogTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    m_pDir = std::make_unique<QTemporaryDir>();
}

void CAnimateDialogTest::cleanup() {
    if (m_bChooser) {
        SetSaveFileChooser(std::move(m_previous));
        m_bChooser = false;
    }
    m_pApp.reset();
    m_pDir.reset();
    m_pEnvironment.reset();
}

CMainFrame* CAnimateDialogTest::Start() {
    m_pApp = std::make_unique<CNimbrelApp>();
    if (!m_pApp->InitInstance() || !QTest::qWaitForWindowExposed(Frame())) {
        return nullptr;
    }
    return Frame();
}

CAnimateDlg* CAnimateDialogTest::Open(int nPosition, QSize size) {
    if (Start() == nullptr || !Frame()->SwitchToFractal(nPosition)) {
        return nullptr;
    }
    Frame()->RouteCommand(ID_FILE_ANIMATE);
    CAnimateDlg* pDialog = AnimateDialogOf(*Frame());
    if (pDialog != nullptr) {
        pDialog->m_pWidth->setValue(size.width());
        pDialog->m_pHeight->setValue(size.height());
    }
    return pDialog;
}

void CAnimateDialogTest::Choose(const QString& strName, int nFilter) {
    const QString strPath = m_pDir->filePath(strName);
    CSaveFileChooser previous = SetSaveFileChooser(
        [strPath, nFilter](QWidget*, const QString&, const QString& strFilters, QString* pFilter) {
            *pFilter = strFilters.split(QStringLiteral(";;")).at(nFilter);
            return strPath;
        });
    if (!m_bChooser) {
        m_previous = std::move(previous);
        m_bChooser = true;
    }
}

// The command (and its key, in the application menu) opens the dialog beside the window with
// the ready animation of the picture shown, at its size: its growth, or a zoom into a zoomed
// window's part; once open, the command raises it.
void CAnimateDialogTest::commandOpensTheDialogWithTheShownPicturesAnimation() {
    QVERIFY(Start() != nullptr);
    QVERIFY(Frame()->SwitchToFractal(0));
    CViewWindow* pWindow = Frame()->GetActiveViewWindow();
    for (const bool bZoomed : {false, true}) {
        if (bZoomed) {
            pWindow->ZoomBy(4, QPointF(pWindow->viewport()->width() / 3.0,
                                       pWindow->viewport()->height() / 2.0));
        }
        CPictureDescription shown = *DescribeWindowPicture(*pWindow);
        Frame()->RouteCommand(ID_FILE_ANIMATE);
        CAnimateDlg* pDialog = AnimateDialogOf(*Frame());
        QVERIFY(pDialog != nullptr && pDialog->isVisible() && !pDialog->isModal());
        const char* pszTemplate = bZoomed ? "zoom" : "growth";
        QCOMPARE(pDialog->TemplateName(), QString::fromLatin1(pszTemplate));
        // The clock the picture was described by: the same second as the dialog's.
        shown.nSeed = pDialog->Animation().keyframes.back().picture.nSeed;
        QVERIFY(pDialog->Animation() == *AnimationTemplate(pszTemplate, shown, 30));
        QCOMPARE(QSize(pDialog->Animation().nWidth, pDialog->Animation().nHeight),
                 pWindow->ShownSize());
        QCOMPARE(pDialog->m_pKeyframes->count(), int(pDialog->Animation().keyframes.size()));
        Frame()->RouteCommand(ID_FILE_ANIMATE);
        QCOMPARE(Frame()->findChildren<CAnimateDlg*>().size(), 1);
        pDialog->close();
        QTRY_VERIFY(AnimateDialogOf(*Frame()) == nullptr);
    }
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
}

void CAnimateDialogTest::previewFrameIsTheStillOfItsDescription_data() {
    QTest::addColumn<int>("nTemplate");
    QTest::addColumn<int>("nCurve");
    QTest::newRow("growth of the snowflake") << 0 << 0;
    QTest::newRow("draw-on of the Hilbert curve") << 1 << 2;
    QTest::newRow("zoom into the Cesaro curve") << 2 << 3;
    QTest::newRow("morph of the dragon") << 3 << 9;
}

// A frame the slider shows is drawn ahead on the pool and is the still its description draws,
// pixel for pixel: the preview plays what an export writes.
void CAnimateDialogTest::previewFrameIsTheStillOfItsDescription() {
    QFETCH(int, nTemplate);
    QFETCH(int, nCurve);
    CAnimateDlg* pDialog = Open(nCurve, QSize(120, 90));
    QVERIFY(pDialog != nullptr);
    pDialog->m_pTemplate->setCurrentIndex(nTemplate);
    CAnimationPreview& preview = pDialog->Preview();
    const std::int64_t nFrame = preview.FrameCount() / 2 + 1;
    pDialog->m_pSlider->setValue(int(nFrame));
    QCOMPARE(preview.CurrentFrame(), nFrame);
    QTRY_VERIFY_WITH_TIMEOUT(!preview.Frame(nFrame).isNull(), 60000);
    QTRY_VERIFY(pDialog->m_pFrameText->text() ==
                QStringLiteral("Frame %1 of %2").arg(nFrame + 1).arg(preview.FrameCount()));
    const QImage still = StillOf(DescribeFrame(pDialog->Animation(), nFrame),
                                 m_pDir->filePath(QStringLiteral("still.png")));
    QVERIFY(!still.isNull());
    QVERIFY(preview.Frame(nFrame) == still);
    QVERIFY(!pDialog->m_pPicture->pixmap().isNull());
}

// Play shows frame after frame, the slider following; Pause holds the frame shown.
void CAnimateDialogTest::playAdvancesFramesAndPauseStops() {
    CAnimateDlg* pDialog = Open(0, QSize(64, 48));
    QVERIFY(pDialog != nullptr);
    CAnimationPreview& preview = pDialog->Preview();
    QVERIFY(preview.FrameCount() > 10);
    QCOMPARE(preview.CurrentFrame(), 0);
    QVERIFY(pDialog->m_pPlay->isEnabled() && !pDialog->m_pPause->isEnabled());
    pDialog->m_pPlay->click();
    QVERIFY(preview.IsPlaying() && !pDialog->m_pPlay->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(preview.CurrentFrame() >= 5, 60000);
    pDialog->m_pPause->click();
    QVERIFY(!preview.IsPlaying());
    const std::int64_t nPaused = preview.CurrentFrame();
    QCOMPARE(pDialog->m_pSlider->value(), int(nPaused));
    QTest::qWait(300);
    QCOMPARE(preview.CurrentFrame(), nPaused);
}

// "Add Shown Picture" takes the window's picture as it is then (another curve here), Move Up
// and Move Down reorder the pictures, Remove takes one out: each changes the animation the
// preview plays and the list shows.
void CAnimateDialogTest::keyframesAreAddedReorderedAndRemoved() {
    CAnimateDlg* pDialog = Open(0);
    QVERIFY(pDialog != nullptr);
    const CAnimation growth = pDialog->Animation();
    QCOMPARE(growth.keyframes.size(), std::size_t(2));
    QVERIFY(Frame()->SwitchToFractal(3));
    pDialog->m_pAddShown->click();
    const auto curves = [pDialog] {
        std::vector<int> curves;
        for (const CKeyframe& key : pDialog->Animation().keyframes) {
            curves.push_back(key.picture.nCurve);
        }
        return curves;
    };
    QCOMPARE(curves(), (std::vector<int>{0, 0, 3}));
    QCOMPARE(pDialog->m_pKeyframes->count(), 3);
    QCOMPARE(pDialog->m_pKeyframes->currentRow(), 2);
    QVERIFY(pDialog->m_pKeyframes->item(2)->text().startsWith(QStringLiteral("3. Cesaro")));
    QVERIFY(FrameCount(pDialog->Animation()) > FrameCount(growth));
    // At the animation's size, as the keyframes before it.
    const CPictureDescription& added = pDialog->Animation().keyframes[2].picture;
    QCOMPARE(QSize(added.nWidth, added.nHeight), QSize(96, 72));

    QVERIFY(!pDialog->m_pMoveDown->isEnabled());
    pDialog->m_pMoveUp->click();
    QCOMPARE(curves(), (std::vector<int>{0, 3, 0}));
    QCOMPARE(pDialog->m_pKeyframes->currentRow(), 1);
    pDialog->m_pMoveUp->click();
    QCOMPARE(curves(), (std::vector<int>{3, 0, 0}));
    QVERIFY(!pDialog->m_pMoveUp->isEnabled());
    pDialog->m_pMoveDown->click();
    QCOMPARE(curves(), (std::vector<int>{0, 3, 0}));
    QVERIFY(pDialog->Preview().Animation() == pDialog->Animation());

    pDialog->m_pRemove->click();
    QCOMPARE(curves(), (std::vector<int>{0, 0}));
    QVERIFY(pDialog->Animation().keyframes[0].picture == growth.keyframes[0].picture);
    QVERIFY(pDialog->Animation().keyframes[1].picture == growth.keyframes[1].picture);
    QVERIFY(pDialog->Preview().Animation() == pDialog->Animation());
    // The last keyframe stays.
    pDialog->m_pRemove->click();
    QVERIFY(!pDialog->m_pRemove->isEnabled());
    pDialog->m_pRemove->click();
    QCOMPARE(curves(), (std::vector<int>{0}));
}

void CAnimateDialogTest::exportWritesTheEncodersFrames_data() {
    QTest::addColumn<QString>("strName");
    QTest::addColumn<int>("nFilter");
    QTest::newRow("APNG") << QStringLiteral("koch.apng") << 1;
    QTest::newRow("APNG, the filter's ending added") << QStringLiteral("koch") << 1;
    QTest::newRow("folder of PNG files") << QStringLiteral("frames") << 0;
}

// Export writes the file the encoders write of the same animation, byte for byte (the folder:
// every frame's file and the animation's text), and logs it.
void CAnimateDialogTest::exportWritesTheEncodersFrames() {
    QFETCH(QString, strName);
    QFETCH(int, nFilter);
    CAnimateDlg* pDialog = Open(0);
    QVERIFY(pDialog != nullptr);
    pDialog->m_pFps->setValue(6);
    Choose(strName, nFilter);
    pDialog->m_pExport->click();
    CExportRun& run = CExportRun::Of(*Frame());
    QTRY_VERIFY_WITH_TIMEOUT(!run.IsRunning(), 60000);
    QVERIFY(m_pEnvironment->messages.m_texts.empty());

    const QString strWritten =
        m_pDir->filePath(nFilter == 0 || strName.contains(u'.') ? strName : strName + ".apng");
    const std::string line =
        Frame()->GetOutputWnd().GetLine(Frame()->GetOutputWnd().GetLineCount() - 1);
    QVERIFY2(line.ends_with(": Animation exported to " + strWritten.toStdString()), line.c_str());
    const std::shared_ptr<CFrameSequence> pFrames = EveryFrame(pDialog->Animation());
    QTemporaryDir expected;
    if (nFilter == 0) {
        QDir().mkpath(expected.filePath(QStringLiteral("frames")));
        const QString strFolder = expected.filePath(QStringLiteral("frames"));
        MakeFrameJob(pFrames, std::make_unique<CPngSequenceSink>(pFrames, strFolder.toStdString()),
                     2)
            ->Run();
        QStringList names = Entries(strFolder) << QString::fromLatin1(kAnimationFileName);
        QFile text(QDir(strFolder).filePath(QString::fromLatin1(kAnimationFileName)));
        QVERIFY(text.open(QIODevice::WriteOnly) &&
                text.write(pFrames->strText.c_str()) == qint64(pFrames->strText.size()));
        text.close();
        names.sort();
        QCOMPARE(Entries(strWritten), names);
        QCOMPARE(names.size(), int(pFrames->frames.size()) + 1);
        for (const QString& strFile : names) {
            QVERIFY2(Bytes(QDir(strWritten).filePath(strFile)) ==
                         Bytes(QDir(strFolder).filePath(strFile)),
                     qPrintable(strFile));
        }
        // Nothing else beside it: the hidden folder it was drawn in is gone.
        QCOMPARE(Entries(m_pDir->path()), QStringList{strName});
        return;
    }
    const QString strApng = expected.filePath(QStringLiteral("koch.apng"));
    auto pSink = std::make_unique<CApngSink>(pFrames);
    QVERIFY(pSink->Open(ResolveOutputTarget(strApng.toStdString())).empty());
    MakeFrameJob(pFrames, std::move(pSink), 2)->Run();
    QVERIFY(Bytes(strWritten) == Bytes(strApng));
}

// A name that a file has: No keeps the file and starts nothing, Yes replaces it.
void CAnimateDialogTest::existingFileIsReplacedOnlyWhenTheUserSaysSo() {
    CAnimateDlg* pDialog = Open(0, QSize(48, 36));
    QVERIFY(pDialog != nullptr);
    const QString strPath = m_pDir->filePath(QStringLiteral("koch.gif"));
    QFile previous(strPath);
    QVERIFY(previous.open(QIODevice::WriteOnly) && previous.write("previous") == 8);
    previous.close();
    Choose(QStringLiteral("koch.gif"), 3);
    pDialog->m_pExport->click();
    QCOMPARE(m_pEnvironment->messages.m_texts,
             std::vector<std::string>{"koch.gif already exists.\nDo you want to replace it?"});
    QVERIFY(!CExportRun::Of(*Frame()).IsRunning());
    QCOMPARE(Bytes(strPath), QByteArray("previous"));

    m_pEnvironment->messages.m_fnAnswer = [] { return int(IDYES); };
    pDialog->m_pExport->click();
    QTRY_VERIFY_WITH_TIMEOUT(!CExportRun::Of(*Frame()).IsRunning(), 60000);
    QCOMPARE(m_pEnvironment->messages.m_texts.size(), std::size_t(2));
    QVERIFY(Bytes(strPath).startsWith("GIF89a"));
}

void CAnimateDialogTest::cancelLeavesNothingBehind_data() {
    QTest::addColumn<QString>("strName");
    QTest::addColumn<int>("nFilter");
    QTest::newRow("APNG") << QStringLiteral("big.apng") << 1;
    QTest::newRow("folder of PNG files") << QStringLiteral("frames") << 0;
}

// Cancel in the progress dialog leaves no file, no folder and nothing hidden; while the
// export runs, another waits for it.
void CAnimateDialogTest::cancelLeavesNothingBehind() {
    QFETCH(QString, strName);
    QFETCH(int, nFilter);
    CAnimateDlg* pDialog = Open(0, QSize(2000, 1500));
    QVERIFY(pDialog != nullptr);
    pDialog->Preview().Pause();
    const int nLines = Frame()->GetOutputWnd().GetLineCount();
    Choose(strName, nFilter);
    pDialog->m_pExport->click();
    CExportRun& run = CExportRun::Of(*Frame());
    QVERIFY(run.IsRunning());
    QVERIFY(run.GetProgressDialog() != nullptr);
    QCOMPARE(run.GetProgressDialog()->windowTitle(), QStringLiteral("Export Animation"));
    pDialog->m_pExport->click();
    QCOMPARE(m_pEnvironment->messages.m_texts.size(), std::size_t(1));
    QVERIFY(m_pEnvironment->messages.m_texts.back().starts_with("An export is running"));

    QTest::qWait(200);
    auto* pCancel = run.GetProgressDialog()->findChild<QPushButton*>();
    QVERIFY(pCancel != nullptr);
    pCancel->click();
    QVERIFY(run.GetProgressDialog() == nullptr);
    QVERIFY(!Entries(m_pDir->path()).contains(strName));
    QTRY_VERIFY_WITH_TIMEOUT(!run.IsRunning(), 60000);
    QCOMPARE(Entries(m_pDir->path()), QStringList());
    QCOMPARE(Frame()->GetOutputWnd().GetLineCount(), nLines);
    QCOMPARE(m_pEnvironment->messages.m_texts.size(), std::size_t(1));
}

QTEST_MAIN(CAnimateDialogTest)
#include "AnimateDialogTest.moc"
