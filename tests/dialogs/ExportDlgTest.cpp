// SPDX-License-Identifier: MIT
// The Export dialog through its object: sheets in pixels, the window's aspect ratio kept, sizes
// refused beyond what an export draws, and the choices of vectors on paper.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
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
    void posterLineWidth_data();
    void posterLineWidth();
    void lineWidthForEveryPicture();
    void strokesOnlyAreBlackUnlessAsked();
    void everyFieldHasASpokenName();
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

void CExportDlgTest::posterLineWidth_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("scale");
    QTest::newRow("the window's size") << QSize(1600, 1000) << QSize(1600, 1000) << 1;
    QTest::newRow("smaller") << QSize(200, 100) << QSize(1600, 1000) << 1;
    QTest::newRow("half as large again") << QSize(2400, 1500) << QSize(1600, 1000) << 2;
    QTest::newRow("16384 square poster") << QSize(16384, 16384) << QSize(1600, 1000) << 10;
    QTest::newRow("A0 at 300 dpi") << QSize(9933, 14043) << QSize(1600, 1000) << 6;
    QTest::newRow("the largest") << QSize(131072, 131072) << QSize(100, 100) << 256;
}

// The default keeps the weight the curve has in the window when the picture is seen whole:
// the picture's scale over the window's, by the side the curve is fitted to.
void CExportDlgTest::posterLineWidth() {
    QFETCH(QSize, picture);
    QFETCH(QSize, window);
    QFETCH(int, scale);
    QCOMPARE(PosterPenScale(picture, window), scale);
}

// A line width for every picture: in pixels by size (for a PNG and for vectors alike), in
// millimetres on paper; each follows its default until the user changes it.
void CExportDlgTest::lineWidthForEveryPicture() {
    CExportDlg dlg(nullptr, QSize(400, 300), QStringLiteral("/tmp/x.png"), nullptr);
    QVERIFY(dlg.m_pLineWidth->isEnabled() && !dlg.m_pStrokeWidth->isEnabled());
    QCOMPARE(dlg.m_pLineWidth->text(), QStringLiteral("as in the window"));
    QCOMPARE(dlg.Choice().nPenScale, 1);
    dlg.m_pWidth->setValue(4000);
    QCOMPARE(dlg.m_pLineWidth->value(), 10);
    QCOMPARE(dlg.Choice().nPenScale, 10);
    dlg.m_pFormat->setCurrentIndex(int(EExportFormat::Svg));
    QVERIFY(dlg.m_pLineWidth->isEnabled());
    QCOMPARE(dlg.Choice().nPenScale, 10);
    dlg.m_pFormat->setCurrentIndex(int(EExportFormat::Png));

    // A PNG on paper: millimetres, the pixels at its resolution.
    dlg.m_pByPaper->setChecked(true);
    QVERIFY(!dlg.m_pLineWidth->isEnabled() && dlg.m_pStrokeWidth->isEnabled());
    QCOMPARE(dlg.Choice().nPenScale, 6); // A4 at 300 dpi: 2480 x 3508 pixels
    QCOMPARE(dlg.m_pStrokeWidth->value(), 0.51);
    dlg.m_pStrokeWidth->setValue(1.0);
    QCOMPARE(dlg.Choice().nPenScale, 12);
    dlg.m_pDpi->setValue(600);
    QCOMPARE(dlg.m_pStrokeWidth->value(), 1.0);
    QCOMPARE(dlg.Choice().nPenScale, 24);

    // Vectors on paper: every stroke the millimetres asked for, the pens the window's.
    CExportDlg vectors(nullptr, QSize(400, 300), QStringLiteral("/tmp/x.svg"), nullptr);
    vectors.m_pFormat->setCurrentIndex(int(EExportFormat::Pdf));
    vectors.m_pByPaper->setChecked(true);
    QCOMPARE(vectors.m_pStrokeWidth->value(), 0.3);
    QCOMPARE(vectors.Choice().fStrokeMm, 0.3);
    QCOMPARE(vectors.Choice().nPenScale, 1);

    // A width the user chose stays when the size changes.
    vectors.m_pBySize->setChecked(true);
    vectors.m_pLineWidth->setValue(3);
    vectors.m_pWidth->setValue(8000);
    QCOMPARE(vectors.m_pLineWidth->value(), 3);
    QCOMPARE(vectors.Choice().nPenScale, 3);
}

void CExportDlgTest::strokesOnlyAreBlackUnlessAsked() {
    CExportDlg dlg(nullptr, QSize(400, 300), QStringLiteral("/tmp/x.png"), nullptr);
    QVERIFY(!dlg.m_pStrokeColour->isEnabled());
    dlg.m_pFormat->setCurrentIndex(int(EExportFormat::Svg));
    QVERIFY(!dlg.m_pStrokeColour->isEnabled());
    dlg.m_pBackground->setChecked(false);
    QVERIFY(dlg.m_pStrokeColour->isEnabled());
    QCOMPARE(dlg.m_pStrokeColour->currentText(), QStringLiteral("Black"));
    QVERIFY(dlg.Choice().bBlackStrokes && !dlg.Choice().bBackground);
    dlg.m_pStrokeColour->setCurrentIndex(1);
    QVERIFY(!dlg.Choice().bBlackStrokes);
}

// What a screen reader hears, through Qt's accessibility interface: every field has a name that
// says what it is, and a box reads as its name and its value with the unit, never a bare number.
void CExportDlgTest::everyFieldHasASpokenName() {
    CExportDlg dlg(nullptr, QSize(400, 300), QStringLiteral("/tmp/x.png"), nullptr);
    int nFields = 0;
    for (QWidget* pWidget : dlg.findChildren<QWidget*>()) {
        const bool bField = qobject_cast<QAbstractSpinBox*>(pWidget) != nullptr ||
                            qobject_cast<QComboBox*>(pWidget) != nullptr ||
                            qobject_cast<QAbstractButton*>(pWidget) != nullptr ||
                            (qobject_cast<QLineEdit*>(pWidget) != nullptr &&
                             qobject_cast<QAbstractSpinBox*>(pWidget->parentWidget()) == nullptr);
        if (!bField) {
            continue;
        }
        QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pWidget);
        QVERIFY(pAccessible != nullptr);
        QString strName = pAccessible->text(QAccessible::Name);
        // A list box is named by its label (on Linux its own name is its current item).
        if (qobject_cast<QComboBox*>(pWidget) != nullptr) {
            const auto labels = pAccessible->relations(QAccessible::Label);
            QCOMPARE(labels.size(), qsizetype(1));
            strName = labels.front().first->text(QAccessible::Name);
        }
        QVERIFY2(strName.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}"))),
                 qPrintable(pWidget->metaObject()->className() + QStringLiteral(" named '") +
                            strName + QLatin1Char('\'')));
        ++nFields;
    }
    QVERIFY(nFields >= 20);
    QAccessibleInterface* pDpi = QAccessible::queryAccessibleInterface(dlg.m_pDpi);
    QCOMPARE(pDpi->text(QAccessible::Name), QStringLiteral("Resolution"));
    QCOMPARE(pDpi->text(QAccessible::Value), QStringLiteral("300 dpi"));
    QCOMPARE(QAccessible::queryAccessibleInterface(dlg.m_pWidth)->text(QAccessible::Name),
             QStringLiteral("Width in pixels"));
    QCOMPARE(QAccessible::queryAccessibleInterface(dlg.m_pPaper)
                 ->relations(QAccessible::Label)
                 .front()
                 .first->text(QAccessible::Name),
             QStringLiteral("Paper sheet"));
    QCOMPARE(QAccessible::queryAccessibleInterface(dlg.m_pFile)->text(QAccessible::Value),
             QStringLiteral("/tmp/x.png"));
}

QTEST_MAIN(CExportDlgTest)
#include "ExportDlgTest.moc"
