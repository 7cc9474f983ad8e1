// SPDX-License-Identifier: MIT
// The Export dialog through its object: sheets in pixels, the window's aspect ratio kept, sizes
// refused beyond what an export draws, and the choices of vectors on paper.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include "dialogs/ExportDlg.h"

class CExportDlgTest : public QObject {
    Q_OBJECT

private slots:
    void paperSizesInPixels_data();
    void paperSizesInPixels();
    void dialogKeepsTheRatioAndRefusesTooLarge();
    void vectorChoicesInTheDialog();
};

void CExportDlgTest::paperSizesInPixels_data() {
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("A4 at 300") << int(EPaper::A4) << 300 << false << QSize(2480, 3508);
    QTest::newRow("A4 landscape") << int(EPaper::A4) << 300 << true << QSize(3508, 2480);
    QTest::newRow("A0 at 600") << int(EPaper::A0) << 600 << false << QSize(19866, 28087);
    QTest::newRow("Letter at 300") << int(EPaper::Letter) << 300 << false << QSize(2550, 3300);
    QTest::newRow("Tabloid at 100") << int(EPaper::Tabloid) << 100 << false << QSize(1100, 1700);
    QTest::newRow("custom at 254") << int(EPaper::Custom) << 254 << false << QSize(5000, 7000);
}

void CExportDlgTest::paperSizesInPixels() {
    QFETCH(int, paper);
    QFETCH(int, dpi);
    QFETCH(bool, landscape);
    QFETCH(QSize, pixels);
    QCOMPARE(PaperPixels(EPaper(paper), dpi, landscape, QSizeF(500, 700)), pixels);
}

void CExportDlgTest::dialogKeepsTheRatioAndRefusesTooLarge() {
    CExportDlg dlg(nullptr, QSize(400, 300), QStringLiteral("/tmp/x.png"), nullptr);
    // The two pairs of choices are apart: pixels and the whole picture to begin with.
    QVERIFY(dlg.m_pBySize->isChecked() && dlg.m_pWhole->isChecked());
    QVERIFY(dlg.m_pWidth->isEnabled() && !dlg.m_pPaper->isEnabled());
    dlg.m_pWidth->setValue(800);
    QCOMPARE(dlg.m_pHeight->value(), 600);
    dlg.m_pHeight->setValue(131072);
    QCOMPARE(dlg.m_pWidth->value(), 131072); // held at the largest side
    QVERIFY(dlg.CanExport());
    QVERIFY(dlg.Summary().startsWith(QStringLiteral("131072 x 131072 pixels")));

    dlg.m_pByPaper->setChecked(true);
    dlg.m_pPaper->setCurrentIndex(int(EPaper::A0));
    dlg.m_pDpi->setValue(4800);
    QVERIFY(!dlg.CanExport());
    QVERIFY2(dlg.Summary().contains(QStringLiteral("too large")), qPrintable(dlg.Summary()));
    dlg.m_pDpi->setValue(300);
    QVERIFY(dlg.CanExport());
    QCOMPARE(dlg.Choice().nWidth, 9933);
    dlg.m_pFile->clear();
    QVERIFY(!dlg.CanExport());
}

void CExportDlgTest::vectorChoicesInTheDialog() {
    CExportDlg dlg(nullptr, QSize(400, 300), QStringLiteral("/tmp/x.png"), nullptr);
    QVERIFY(!dlg.m_pMargin->isEnabled() && !dlg.m_pBackground->isEnabled());
    dlg.m_pFormat->setCurrentIndex(int(EExportFormat::Svg));
    QCOMPARE(dlg.m_pFile->text(), QStringLiteral("/tmp/x.svg"));
    dlg.m_pByPaper->setChecked(true);
    // A sheet of vectors has no resolution, but margins and a stroke width.
    QVERIFY(!dlg.m_pDpi->isEnabled() && dlg.m_pMargin->isEnabled() &&
            dlg.m_pStrokeWidth->isEnabled() && dlg.m_pBackground->isEnabled());
    dlg.m_pOrientation->setCurrentIndex(1);
    QCOMPARE(dlg.Summary(), QStringLiteral("297.0 x 210.0 mm sheet, the picture 277.0 x 190.0 mm, "
                                           "drawn to 0.02 mm"));
    const CExportChoice choice = dlg.Choice();
    QVERIFY(choice.bPaper && choice.bBackground && choice.format == EExportFormat::Svg);
    QCOMPARE(choice.sheetMm, QSizeF(297, 210));
    dlg.m_pMargin->setValue(105);
    QVERIFY(!dlg.CanExport());
    QVERIFY2(dlg.Summary().startsWith(QStringLiteral("The sheet is too small")),
             qPrintable(dlg.Summary()));
    dlg.m_pFormat->setCurrentIndex(int(EExportFormat::Pdf));
    QCOMPARE(dlg.m_pFile->text(), QStringLiteral("/tmp/x.pdf"));
    dlg.m_pFormat->setCurrentIndex(int(EExportFormat::Png));
    QVERIFY(dlg.m_pDpi->isEnabled() && !dlg.m_pMargin->isEnabled() && dlg.CanExport());
    QVERIFY(!dlg.Choice().bPaper && dlg.Choice().bBackground);
}

QTEST_MAIN(CExportDlgTest)
#include "ExportDlgTest.moc"
